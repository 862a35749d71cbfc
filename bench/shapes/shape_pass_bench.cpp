// How fast the shape pass sends a sheet's drawing layer: a worksheet built in memory with
// 1,000 objects (rectangles, ovals and rounded rectangles with text, text boxes of three
// paragraphs, lines, connectors, groups, 50 pictures and 10 charts) imported through the
// add-in into a counting receiver window of this process; then the charts exported to PNG
// alone. Pictures and charts are written to a temporary pictures folder.
//
// Usage: shape_pass_bench [--shapes N] [--repeat R]. Every figure is the fastest of R runs.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/import/in_process_import.h"
#include "options/settings_store.h"
#include "platform/base/utf.h"
#include "platform/excel/application.h"
#include "spreadsheet/model/builder.h"
#include "spreadsheet/om/host.h"

namespace {

using namespace vx;
namespace fs = std::filesystem;
namespace model = vx::spreadsheet::model;

// A small PNG (8 x 8, one colour), as pictures in worksheets often are: small and many.
std::vector<std::uint8_t> SamplePng() {
  return {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
          0x52, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x02, 0x00, 0x00, 0x00, 0x4B,
          0x6D, 0x29, 0xDC, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60,
          0xF8, 0xCF, 0x80, 0x0B, 0x30, 0x31, 0x8C, 0x2A, 0x00, 0x00, 0x2F, 0x39, 0x01, 0x7F, 0xBF,
          0x47, 0x5C, 0xB9, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
}

model::Chart SampleChart(std::size_t index) {
  model::Chart chart;
  chart.kind = index % 2 == 0 ? model::ChartKind::Column : model::ChartKind::Pie;
  chart.title = u"Chart " + Utf8ToUtf16(std::to_string(index));
  chart.legend = model::LegendPosition::Right;
  for (int s = 0; s < (chart.kind == model::ChartKind::Pie ? 1 : 3); ++s) {
    model::ChartSeries series;
    series.kind = chart.kind;
    series.name = u"Series " + Utf8ToUtf16(std::to_string(s + 1));
    for (int p = 0; p < 12; ++p) {
      series.categories.push_back(u"M" + Utf8ToUtf16(std::to_string(p + 1)));
      series.values.push_back(10.0 + (p * 7 + s * 13) % 40);
    }
    chart.series.push_back(std::move(series));
  }
  return chart;
}

struct SheetCounts {
  std::size_t objects = 0;  // top-level objects
  std::size_t records = 0;  // object records the pass should send
  std::size_t pictures = 0;
  std::size_t charts = 0;
};

std::unique_ptr<model::Workbook> BuildSheet(std::size_t count, SheetCounts& counts) {
  model::WorkbookBuilder book(u"Shapes.xlsx", u"/tmp");
  book.AddWorksheet(u"Sheet1");
  for (int row = 1; row <= 20; ++row) {
    for (char16_t column = u'A'; column <= u'E'; ++column) {
      book.Number(std::u16string(1, column) + Utf8ToUtf16(std::to_string(row)),
                  row * (column - u'A' + 1));
    }
  }
  const auto png = SamplePng();
  const std::size_t pictureEvery = std::max<std::size_t>(1, count / 50);
  const std::size_t chartEvery = std::max<std::size_t>(1, count / 10);
  for (std::size_t i = 0; i < count; ++i) {
    const double left = 10.0 * (i % 60);
    const double top = 12.0 * (i / 60) + 0.5 * (i % 7);
    const model::Rect box{left, top, 48.0 + i % 5, 24.0 + i % 3};
    const std::u16string name = u"Object " + Utf8ToUtf16(std::to_string(i + 1));
    ++counts.objects;
    if (i % chartEvery == chartEvery / 2) {
      book.AddChart(name, {left, top, 240, 160}, SampleChart(i));
      ++counts.charts;
      ++counts.records;
    } else if (i % pictureEvery == 0) {
      book.AddPicture(name, box, png);
      ++counts.pictures;
      ++counts.records;
    } else {
      switch (i % 8) {
        case 0:
        case 1:
          book.AddShape("rect", name, box).text =
              model::ShapeText{{model::MakeParagraph(u"Box " + Utf8ToUtf16(std::to_string(i)))}};
          break;
        case 2:
          book.AddShape("ellipse", name, box);
          break;
        case 3:
          book.AddShape("roundRect", name, box);
          break;
        case 4:
          book.AddTextBox(
              name, box,
              {model::MakeParagraph(u"First line of the note"),
               model::MakeParagraph(u"Second line"), model::MakeParagraph(u"Third line")});
          break;
        case 5:
          book.AddLine(name, box);
          break;
        case 6:
          book.AddLine(name, box, "bentConnector3");
          break;
        default: {
          std::vector<model::DrawingObject> members;
          for (int m = 0; m < 3; ++m) {
            members.push_back(
                model::MakeShape("rect", name + u" member", {left + 20.0 * m, top + 300, 16, 10}));
          }
          book.AddGroup(name, std::move(members));
          counts.records += 2;  // three members for one object
          break;
        }
      }
      ++counts.records;
    }
  }
  return book.Build();
}

long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t shapes = 1000;
  int repeat = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--shapes") shapes = std::stoul(argv[i + 1]);
    if (option == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));
  }

  const fs::path folder =
      fs::temp_directory_path() / ("vx-shape-bench-" + std::to_string(getpid()));
  fs::create_directories(folder / "pictures");
  setenv("VORNETRIX_REGISTRY", (folder / "registry.sqlite3").c_str(), 1);
  CRegistry::SetRoot(reg::HKEY_CURRENT_USER, kCompanyKey);
  CRegistry::WriteString(kGlobalSection, settings::PicturesFolder.name,
                         Utf8ToUtf16((folder / "pictures").string() + "/"));

  SheetCounts counts;
  BuildSheet(shapes, counts);
  std::printf(
      "shape pass benchmark: %zu objects (%zu pictures, %zu charts; %zu records "
      "expected), 2 CPUs, best of %d runs\n",
      counts.objects, counts.pictures, counts.charts, counts.records, repeat);

  double bestImport = 1e9, bestCpu = 1e9;
  std::size_t objectRecords = 0;
  for (int run = 0; run < repeat; ++run) {
    SheetCounts ignored;
    const auto times =
        bench::ImportBookInProcess(BuildSheet(shapes, ignored), bench::ReceiverPlace::Counting);
    if (times.result != 0) {
      std::printf("import result %d: the figures would mean nothing\n", times.result);
      return 1;
    }
    bestImport = std::min(bestImport, times.import);
    bestCpu = std::min(bestCpu, times.importCpu);
    objectRecords = times.objects;
  }
  std::printf(
      "  import with the shape pass    %8.3f s wall %8.3f s CPU  %9.0f objects/s  "
      "(%zu object records)\n",
      bestImport, bestCpu, counts.objects / bestImport, objectRecords);

  // The charts alone, exported through the object model as the pass does.
  double bestCharts = 1e9;
  std::size_t exported = 0;
  for (int run = 0; run < repeat; ++run) {
    SheetCounts ignored;
    spreadsheet::om::Host host;
    host.Open(BuildSheet(shapes, ignored));
    auto sheet = host.Application()->ActiveSheet().As<excel::Worksheet>();
    auto all = sheet->Shapes();
    const auto start = std::chrono::steady_clock::now();
    exported = 0;
    for (std::int32_t i = 1; i <= all->Count(); ++i) {
      auto shape = all->Item(com::Variant(i));
      if (shape->Type() != excel::msoChart) continue;
      const fs::path path = folder / ("chart" + std::to_string(i) + ".png");
      shape->Chart()->Export(Utf8ToUtf16(path.string()), com::Variant(u"png"),
                             com::Variant::Missing());
      ++exported;
    }
    bestCharts = std::min(bestCharts, Seconds(std::chrono::steady_clock::now() - start));
  }
  std::printf("  chart export alone            %8.3f s wall  %9.1f chart PNGs/s (%zu charts)\n",
              bestCharts, exported / bestCharts, exported);
  std::printf("  peak memory                   %8ld MB\n", PeakMegabytes());
  fs::remove_all(folder);
  return 0;
}
