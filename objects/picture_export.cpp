#include "objects/picture_export.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "diag/log_file.h"
#include "options/settings_store.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/utf.h"
#include "platform/clipboard/clipboard.h"
#include "platform/excel/shapes.h"
#include "platform/ui/presenter.h"

namespace vx {
namespace {

constexpr char16_t kSeparator = u'/';
constexpr std::size_t kMaxDrawingFolder = 259;

bool EndsWithSeparator(std::u16string_view path) {
  return !path.empty() && path.back() == kSeparator;
}

std::u16string DefaultPicturesFolder() {
  return DocumentsFolderForFiles() + u"Vornetrix Pictures/";
}

// A workbook or sheet name as one file-name component: separators, NUL and other control
// characters become "_".
std::u16string SafeComponent(std::u16string_view name) {
  std::u16string safe(name);
  for (char16_t& c : safe) {
    if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F) c = u'_';
  }
  return safe;
}

// "Budget.xlsx" -> "Budget": the name without folder and extension.
std::u16string_view NamePart(std::u16string_view name) {
  if (const auto slash = name.find_last_of(u"/\\"); slash != std::u16string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  if (const auto dot = name.rfind(u'.'); dot != std::u16string_view::npos && dot > 0) {
    name = name.substr(0, dot);
  }
  return name;
}

std::tm LocalTime(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

std::u16string TimeStamp(WaitClock& clock) {
  const std::tm local = LocalTime(clock.Now());
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d%H%M", &local);
  return AsciiToUtf16(text.data());
}

// Whole seconds from 1 February 2020, 00:00 local time, to now.
std::uint64_t UniquenessNumber(WaitClock& clock) {
  std::tm start{};
  start.tm_year = 2020 - 1900;
  start.tm_mon = 1;
  start.tm_mday = 1;
  start.tm_isdst = -1;
  const std::time_t from = std::mktime(&start);
  const std::time_t now = std::chrono::system_clock::to_time_t(clock.Now());
  return now > from ? static_cast<std::uint64_t>(now - from) : 0;
}

}  // namespace

std::u16string GetPicturesFolder() {
  const std::u16string defaultFolder = DefaultPicturesFolder();
  std::u16string folder =
      CRegistry::ReadString(kGlobalSection, settings::PicturesFolder.name, defaultFolder);
  // An empty setting means "not set": it must not turn into the root folder.
  if (folder.empty()) folder = defaultFolder;
  if (!EndsWithSeparator(folder)) folder.push_back(kSeparator);
  if (folder.front() != kSeparator) {
    const std::u16string drawingFolder =
        CRegistry::ReadString(kGlobalSection, settings::CurDrawingFolder);
    if (!drawingFolder.empty()) {
      const std::u16string combined =
          drawingFolder.substr(0, kMaxDrawingFolder) + kSeparator + folder;
      if (CreateFolder(combined) == ENOENT) folder = defaultFolder;
    }
  }
  CreateFolder(folder);
  return folder;
}

std::u16string MakePictureFileName(std::int32_t shapeNumber, std::u16string_view workbookPath,
                                   std::u16string_view workbookName, std::u16string_view sheetName,
                                   std::int32_t shapeType, WaitClock& clock) {
  std::u16string_view kind = u"wmf";
  std::u16string_view extension = u".wmf";
  if (shapeType == excel::msoChart) {
    kind = u"chart";
    extension = u".png";
  } else if (shapeType == excel::msoPicture) {
    kind = u"pic";
    extension = u"";
  }
  const std::u16string sheet = SafeComponent(sheetName);
  const std::u16string base =
      workbookPath.empty()
          ? Format(u"%s_%s%s%d", TimeStamp(clock), sheet, kind, shapeNumber)
          : Format(u"%s_%s_%s%d", SafeComponent(NamePart(workbookName)), sheet, kind, shapeNumber);
  std::u16string folder = GetPicturesFolder();
  if (!EndsWithSeparator(folder)) folder.push_back(kSeparator);
  if (!PathExists(folder)) CreateFolder(folder);
  std::u16string path = folder + base + std::u16string(extension);
  if (ExistsButCannotBeWritten(path)) {
    path = folder + base + AsciiToUtf16(std::to_string(UniquenessNumber(clock))) +
           std::u16string(extension);
  }
  return path;
}

std::u16string SaveClipboardPicture(std::u16string_view basePath, WaitClock& clock) {
  const auto clipboard = clip::OleGetClipboard();
  if (!clipboard) {
    ui::AfxMessageBox(u"Failed to read the picture data.");
    return {};
  }
  std::u16string result;
  for (const clip::CLIPFORMAT format : clipboard->EnumFormats()) {
    if (!clipboard->QueryGetData(format)) continue;
    const auto name = clip::GetClipboardFormatNameW(format);
    if (!name) continue;
    std::u16string_view extension;
    if (*name == u"JFIF") {
      extension = u".jpg";
    } else if (*name == u"PNG") {
      extension = u".png";
    } else if (*name == u"GIF") {
      extension = u".gif";
    } else {
      continue;
    }
    const auto block = clipboard->GetData(format);
    if (!block) {
      clock.Sleep(std::chrono::milliseconds(1000));
      continue;
    }
    if (block->size() != 0) {
      const std::u16string path = std::u16string(basePath) + std::u16string(extension);
      result = path;
      std::FILE* file = std::fopen(Utf16ToUtf8(path).c_str(), "wb");
      if (!file) {
        const int error = errno;
        if (!PathExists(path)) {
          ui::AfxMessageBox(
              Format(u"Failed to save the picture file: %s. Error Code: %d.", path, error));
          result.clear();
        }
      } else {
        const auto bytes = block->Lock();
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        if (std::fclose(file) != 0 || !written) {
          ui::AfxMessageBox(
              Format(u"Failed to save the picture file: %s. Error Code: %d.", path, errno));
          result.clear();
        }
      }
    }
    break;
  }
  return result;
}

bool SaveClipboardMetafile(std::u16string_view path) {
  if (path.empty() || !clip::IsClipboardFormatAvailable(clip::CF_METAFILEPICT)) return false;
  if (!clip::OpenClipboard()) return false;
  bool copied = false;
  if (const auto picture = clip::GetClipboardMetafile()) {
    copied = clip::CopyMetaFileToFile(*picture, Utf16ToUtf8(path));
  }
  clip::CloseClipboard();
  return copied;
}

}  // namespace vx
