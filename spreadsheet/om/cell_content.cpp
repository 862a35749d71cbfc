#include "spreadsheet/om/cell_content.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/base/utf.h"
#include "spreadsheet/fonts/font_metrics.h"
#include "spreadsheet/formula/errors.h"
#include "spreadsheet/numfmt/builtin_formats.h"
#include "spreadsheet/numfmt/compiled_format.h"
#include "spreadsheet/numfmt/text_measure.h"
#include "spreadsheet/om/book.h"
#include "spreadsheet/om/cell_fonts.h"

namespace vx::spreadsheet::om {
namespace {

// A number as a constant is typed: up to 15 significant digits, "1E+20" for large ones.
std::u16string ConstantText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text = buffer;
  if (const auto e = text.find('E'); e != std::string::npos) {
    std::string mantissa = text.substr(0, e), exponent = text.substr(e + 1);
    const char sign = exponent.front() == '-' ? '-' : '+';
    exponent.erase(0, exponent.find_first_not_of("+-0"));
    text = mantissa + "E" + sign + (exponent.empty() ? "0" : exponent);
  }
  return Utf8ToUtf16(text);
}

// A built-in format's code as the application reports it: the code its Format Cells dialog
// lists, where "$" and parentheses of the currency and accounting formats stand unquoted
// (the file format's own list of built-in codes quotes and escapes them).
std::u16string_view ReportedBuiltinCode(std::uint32_t id) {
  switch (id) {
    case 5:
      return u"$#,##0_);($#,##0)";
    case 6:
      return u"$#,##0_);[Red]($#,##0)";
    case 7:
      return u"$#,##0.00_);($#,##0.00)";
    case 8:
      return u"$#,##0.00_);[Red]($#,##0.00)";
    case 41:
      return u"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)";
    case 42:
      return u"_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)";
    case 43:
      return u"_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)";
    case 44:
      return u"_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)";
    default:
      return numfmt::BuiltinFormatCode(id);
  }
}

}  // namespace

CellFormatter::CellFormatter(Book& book) : book_(book) {}
CellFormatter::~CellFormatter() = default;

std::u16string CellFormatter::NumberFormatCode(std::uint32_t style) const {
  const model::Styles& styles = book_.styles();
  const std::uint32_t id = styles.Format(style).numberFormat;
  if (auto custom = styles.numberFormats.find(id); custom != styles.numberFormats.end()) {
    return custom->second;
  }
  const std::u16string_view builtin = ReportedBuiltinCode(id);
  return builtin.empty() ? u"General" : std::u16string(builtin);
}

const numfmt::CompiledFormat& CellFormatter::Compiled(std::uint32_t style) {
  auto& slot = compiled_[style];
  if (!slot) {
    auto parsed = numfmt::CompiledFormat::Parse(NumberFormatCode(style));
    // A code the host cannot read shows the value as General, as a fresh cell would.
    slot = std::make_unique<numfmt::CompiledFormat>(parsed ? std::move(parsed).value()
                                                           : numfmt::CompiledFormat());
  }
  return *slot;
}

std::u16string CellFormatter::Text(const model::Cell* cell, int columnPixels) {
  if (!cell) return {};
  switch (cell->type) {
    case model::CellType::Empty:
      return {};
    // Logical and error values show as their words, through the format's text section (so
    // ";;;" hides them, as it hides every value).
    case model::CellType::Boolean:
      return Compiled(cell->style).FormatText(cell->boolean ? u"TRUE" : u"FALSE");
    case model::CellType::Error:
      return Compiled(cell->style).FormatText(formula::ErrorText(cell->error));
    case model::CellType::String: {
      const model::RichString* text = CellString(book_, cell);
      return Compiled(cell->style).FormatText(text ? std::u16string_view(text->text) : u"");
    }
    case model::CellType::Number:
      break;
  }
  numfmt::FormatOptions options;
  options.dateSystem =
      book_.model().date1904 ? numfmt::DateSystem::Base1904 : numfmt::DateSystem::Base1900;
  if (columnPixels <= 0) return Compiled(cell->style).FormatNumber(cell->number, options);
  const model::Styles& styles = book_.styles();
  const model::Font& font = styles.FontOf(styles.Format(cell->style));
  const numfmt::FontTextMeasure measure(
      book_.fonts(), fonts::FontSpec{font.name, font.size, font.bold, font.italic});
  const numfmt::CellWidth width{columnPixels, &measure};
  options.width = &width;
  return Compiled(cell->style).FormatNumber(cell->number, options);
}

com::Variant CellFormatter::Value(const model::Cell* cell) {
  if (!cell) return {};
  switch (cell->type) {
    case model::CellType::Empty:
      return {};
    case model::CellType::Boolean:
      return com::Variant::FromBool(cell->boolean);
    case model::CellType::Error:
      return formula::ErrorVariant(cell->error);
    case model::CellType::String: {
      const model::RichString* text = CellString(book_, cell);
      return com::Variant(text ? text->text : std::u16string());
    }
    case model::CellType::Number:
      break;
  }
  const numfmt::CompiledFormat& format = Compiled(cell->style);
  if (format.IsDateTime()) return com::Variant::FromDate(cell->number);
  if (format.IsCurrency()) {
    return com::Variant(
        com::Currency{static_cast<std::int64_t>(std::llround(cell->number * 10000))});
  }
  return com::Variant(cell->number);
}

std::u16string CellFormatter::Formula(const model::Sheet& sheet, const model::Cell* cell) const {
  if (!cell) return {};
  if (cell->formula != model::kNoIndex) return u"=" + sheet.cells.FormulaText(cell->formula);
  switch (cell->type) {
    case model::CellType::Empty:
      return {};
    case model::CellType::Number:
      return ConstantText(cell->number);
    case model::CellType::Boolean:
      return cell->boolean ? u"TRUE" : u"FALSE";
    case model::CellType::Error:
      return std::u16string(formula::ErrorText(cell->error));
    case model::CellType::String: {
      const model::RichString* text = CellString(book_, cell);
      return text ? text->text : std::u16string();
    }
  }
  return {};
}

}  // namespace vx::spreadsheet::om
