#include "spreadsheet/xlsx/worksheet_part.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/utf.h"
#include "spreadsheet/xlsx/cell_collector.h"
#include "spreadsheet/xlsx/cell_reference.h"
#include "spreadsheet/xlsx/enumerations.h"
#include "spreadsheet/xlsx/load_error.h"
#include "spreadsheet/xlsx/rich_text.h"
#include "spreadsheet/xlsx/shared_formula.h"
#include "spreadsheet/xlsx/stream_values.h"
#include "spreadsheet/xlsx/text.h"
#include "spreadsheet/xlsx/values.h"
#include "spreadsheet/xlsx/worksheet_objects.h"
#include "spreadsheet/xlsx/worksheet_settings.h"
#include "spreadsheet/xlsx/xml_stream.h"

namespace vx::spreadsheet::xlsx {
namespace {

// The elements this reader descends into.
enum class Element : std::uint8_t {
  Worksheet,
  SheetData,
  Row,
  Cell,
  Value,
  Formula,
  InlineString,
  InsideInlineString,
  SheetViews,
  SheetView,
  Cols,
  MergeCells,
  ConditionalFormatting,
  Rule,
  RuleFormula,
  Objects  // handed to the drawing-layer reader
};

// The t attribute of a cell.
enum class ValueType : std::uint8_t { Number, SharedString, Boolean, Error, String, Inline, Date };

std::optional<ValueType> ParseValueType(std::string_view type) {
  if (type == "n") return ValueType::Number;
  if (type == "s") return ValueType::SharedString;
  if (type == "b") return ValueType::Boolean;
  if (type == "e") return ValueType::Error;
  if (type == "str") return ValueType::String;
  if (type == "inlineStr") return ValueType::Inline;
  if (type == "d") return ValueType::Date;
  return std::nullopt;
}

class WorksheetHandler final : public StreamHandler {
 public:
  WorksheetHandler(StreamParser& parser, const WorksheetContext& context, model::Sheet& sheet,
                   WorksheetObjects& objects)
      : parser_(parser),
        values_(parser),
        context_(context),
        sheet_(sheet),
        cells_(sheet.cells),
        inline_(parser, context.defaultFont),
        objects_(values_, objects) {
    stack_.reserve(64);
  }

  bool StartElement(std::string_view name, const Attributes& attributes) override {
    if (stack_.empty()) {
      if (name != "worksheet" && name != "macrosheet" && name != "dialogsheet") {
        parser_.Fail("not a worksheet part (root element " + std::string(name) + ")");
      }
      return Enter(Element::Worksheet);
    }
    switch (stack_.back()) {
      case Element::Row:
        if (name == "c") {
          StartCell(attributes);
          return Enter(Element::Cell);
        }
        return false;
      case Element::Cell:
        if (name == "v") {
          value_.clear();
          hasValue_ = true;
          return Enter(Element::Value);
        }
        if (name == "f") {
          StartFormula(attributes);
          return Enter(Element::Formula);
        }
        if (name == "is") {
          inline_.Begin();
          hasInline_ = true;
          return Enter(Element::InlineString);
        }
        return false;
      case Element::InlineString:
      case Element::InsideInlineString:
        return inline_.StartElement(name, attributes) && Enter(Element::InsideInlineString);
      case Element::SheetData:
        if (name == "row") {
          StartRow(attributes);
          return Enter(Element::Row);
        }
        return false;
      case Element::Worksheet:
        return StartSection(name, attributes);
      case Element::SheetViews:
        if (name == "sheetView" && !viewRead_) {
          viewRead_ = true;
          ReadSheetView(values_, attributes, sheet_.view);
          return Enter(Element::SheetView);
        }
        return false;
      case Element::SheetView:
        if (name == "pane")
          activePane_ = std::string(attributes.Find("activePane").value_or("topLeft"));
        if (name == "selection") Selection(attributes);
        return false;
      case Element::Cols:
        if (name == "col") sheet_.columns.push_back(ReadColumn(values_, attributes));
        return false;
      case Element::MergeCells:
        if (name == "mergeCell") sheet_.merges.push_back(values_.Area(attributes, "ref"));
        return false;
      case Element::ConditionalFormatting:
        if (name == "cfRule") {
          sheet_.conditionalFormats.back().rules.push_back(ReadRule(values_, attributes));
          return Enter(Element::Rule);
        }
        return false;
      case Element::Rule:
        if (name == "formula") {
          value_.clear();
          return Enter(Element::RuleFormula);
        }
        return false;
      case Element::Objects:
        return objects_.Start(name, attributes) && Enter(Element::Objects);
      case Element::Value:
      case Element::Formula:
      case Element::RuleFormula:
        return false;
    }
    return false;
  }

  void EndElement(std::string_view name) override {
    const Element element = stack_.back();
    stack_.pop_back();
    switch (element) {
      case Element::Cell:
        EndCell();
        break;
      case Element::Formula:
        EndFormula();
        break;
      case Element::InsideInlineString:
        inline_.EndElement(name);
        break;
      case Element::RuleFormula:
        sheet_.conditionalFormats.back().rules.back().formulas.push_back(Utf8ToUtf16(value_));
        break;
      case Element::Objects:
        objects_.End(name);
        break;
      default:
        break;
    }
  }

  void Text(std::string_view text) override {
    switch (stack_.back()) {
      case Element::Value:
      case Element::RuleFormula:
        value_.append(text);
        break;
      case Element::Formula:
        formula_.append(text);
        break;
      case Element::InlineString:
      case Element::InsideInlineString:
        inline_.Text(text);
        break;
      case Element::Objects:
        objects_.Text(text);
        break;
      default:
        break;
    }
  }

  void Finish() {
    cells_.Finish();
    // Rows out of order: sorted once, the last of a repeated row kept.
    if (!std::is_sorted(sheet_.rows.begin(), sheet_.rows.end(), RowBefore)) {
      std::stable_sort(sheet_.rows.begin(), sheet_.rows.end(), RowBefore);
      std::vector<model::RowInfo> unique;
      for (std::size_t i = 0; i < sheet_.rows.size(); ++i) {
        if (i + 1 < sheet_.rows.size() && sheet_.rows[i + 1].row == sheet_.rows[i].row) continue;
        unique.push_back(sheet_.rows[i]);
      }
      sheet_.rows = std::move(unique);
    }
    std::sort(
        sheet_.columns.begin(), sheet_.columns.end(),
        [](const model::ColumnInfo& a, const model::ColumnInfo& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < sheet_.columns.size(); ++i) {
      if (sheet_.columns[i].first <= sheet_.columns[i - 1].last) {
        throw LoadError(parser_.part(),
                        "column ranges overlap at column " + ColumnName(sheet_.columns[i].first));
      }
    }
  }

 private:
  static bool RowBefore(const model::RowInfo& a, const model::RowInfo& b) { return a.row < b.row; }

  bool Enter(Element element) {
    stack_.push_back(element);
    return true;
  }

  bool StartSection(std::string_view name, const Attributes& attributes) {
    if (name == "sheetData") return Enter(Element::SheetData);
    if (name == "sheetViews") return Enter(Element::SheetViews);
    if (name == "cols") return Enter(Element::Cols);
    if (name == "mergeCells") return Enter(Element::MergeCells);
    if (name == "conditionalFormatting") {
      sheet_.conditionalFormats.push_back(ReadConditionalFormatting(values_, attributes));
      return Enter(Element::ConditionalFormatting);
    }
    if (name == "dimension") sheet_.dimension = values_.Area(attributes, "ref");
    if (name == "sheetFormatPr") sheet_.format = ReadSheetFormat(values_, attributes);
    if (name == "printOptions") ReadPrintOptions(values_, attributes, sheet_.pageSetup);
    if (name == "pageSetup") ReadPageSetup(values_, attributes, sheet_.pageSetup);
    if (objects_.Start(name, attributes)) return Enter(Element::Objects);
    return false;  // extLst and the rest are not read
  }

  // Cells --------------------------------------------------------------------------------

  void StartRow(const Attributes& attributes) {
    std::optional<std::string_view> r, ht, customHeight, hidden, s, customFormat;
    attributes.ForEach([&](std::string_view name, std::string_view value) {
      if (name == "r")
        r = value;
      else if (name == "ht")
        ht = value;
      else if (name == "hidden")
        hidden = value;
      else if (name == "customHeight")
        customHeight = value;
      else if (name == "s")
        s = value;
      else if (name == "customFormat")
        customFormat = value;
    });
    if (r) {
      const auto row = ParseUnsigned(*r);
      if (!row || *row == 0 || *row > model::kMaxRows) parser_.FailValue("row number", *r);
      row_ = *row;
    } else {
      if (row_ >= model::kMaxRows) parser_.Fail("more rows than a sheet has");
      ++row_;
    }
    column_ = 0;
    if (!ht && !hidden && !customHeight && !(s && customFormat)) return;
    model::RowInfo info;
    info.row = row_;
    if (ht) {
      const auto height = ParseDouble(*ht);
      if (!height || *height < 0) parser_.FailValue("row height", *ht);
      info.height = *height;
    }
    info.customHeight = customHeight && values_.Bool("customHeight", *customHeight);
    info.hidden = hidden && values_.Bool("hidden", *hidden);
    if (s && customFormat && values_.Bool("customFormat", *customFormat)) {
      info.style = values_.Unsigned("row style", *s);
    }
    sheet_.rows.push_back(info);
  }

  void StartCell(const Attributes& attributes) {
    std::optional<std::string_view> r;
    type_ = ValueType::Number;
    style_ = 0;
    attributes.ForEach([&](std::string_view name, std::string_view value) {
      if (name.size() != 1) return;
      if (name[0] == 'r') {
        r = value;
      } else if (name[0] == 't') {
        const auto type = ParseValueType(value);
        if (!type) parser_.FailValue("cell type", value);
        type_ = *type;
      } else if (name[0] == 's') {
        style_ = values_.Unsigned("cell style", value);
      }
    });
    if (r) {
      const auto at = ParseCellRef(*r);
      if (!at) parser_.FailValue("cell reference", *r);
      at_ = *at;
    } else {
      // A cell without a reference follows the previous one in its row.
      if (row_ == 0) parser_.Fail("a cell outside a row");
      if (column_ >= model::kMaxColumns) parser_.Fail("a cell past column XFD");
      at_ = {row_, column_ + 1};
    }
    column_ = at_.column;
    hasValue_ = false;
    hasInline_ = false;
    hasFormula_ = false;
  }

  void StartFormula(const Attributes& attributes) {
    formula_.clear();
    formulaType_ = FormulaType::Normal;
    formulaHasRange_ = false;
    sharedIndex_ = {};
    attributes.ForEach([&](std::string_view name, std::string_view value) {
      if (name == "t") {
        if (value == "shared")
          formulaType_ = FormulaType::Shared;
        else if (value == "dataTable")
          formulaType_ = FormulaType::DataTable;
        else if (value != "normal" && value != "array")
          parser_.FailValue("formula type", value);
      } else if (name == "ref") {
        formulaHasRange_ = true;
      } else if (name == "si") {
        sharedIndex_ = values_.Unsigned("shared formula index", value);
      }
    });
  }

  void EndFormula() {
    hasFormula_ = false;
    if (formulaType_ == FormulaType::DataTable) return;  // the table's inputs, not a formula
    if (formulaType_ == FormulaType::Shared) {
      if (!sharedIndex_) parser_.Fail("a shared formula without si in cell " + CellName(at_));
      if (!formula_.empty()) {
        // The master; a follower that writes its own text keeps it.
        if (formulaHasRange_) sharedFormulas_[*sharedIndex_] = {at_, formula_};
      } else {
        const auto master = sharedFormulas_.find(*sharedIndex_);
        if (master == sharedFormulas_.end()) {
          parser_.Fail("shared formula " + std::to_string(*sharedIndex_) +
                       " has no master before cell " + CellName(at_));
        }
        const SharedFormula& shared = master->second;
        ShiftFormula(shared.text, std::int64_t{at_.row} - shared.at.row,
                     std::int64_t{at_.column} - shared.at.column, formula_);
        // Each copy is text the part did not hold: counted as if it had been inflated.
        parser_.input().Charge(formula_.size() * sizeof(char16_t) + sizeof(std::u16string));
      }
    }
    hasFormula_ = !formula_.empty();
  }

  void EndCell() {
    model::Cell cell;
    cell.row = at_.row;
    cell.column = at_.column;
    cell.style = style_;
    if (hasInline_ && type_ == ValueType::Inline) {
      cell.type = model::CellType::String;
      cell.string = inline_.plain() ? context_.strings.AddPlain(inline_.text())
                                    : context_.strings.AddRich(inline_.Finish());
    } else if (hasValue_ && type_ != ValueType::Inline) {
      SetValue(cell);
    }
    if (hasFormula_) {
      std::u16string text;
      AppendUtf16(text, formula_);
      cell.formula = sheet_.cells.AddFormula(std::move(text));
    }
    if (cell.type == model::CellType::Empty && !hasFormula_ && cell.style == 0) return;
    cells_.Add(cell);
  }

  void SetValue(model::Cell& cell) {
    // Only a text result can be empty; an empty value of another type is no value.
    if (value_.empty() && type_ != ValueType::String) return;
    switch (type_) {
      case ValueType::Number: {
        const auto number = ParseDouble(value_);
        if (!number) FailCellValue("number");
        cell.type = model::CellType::Number;
        cell.number = *number;
        break;
      }
      case ValueType::Date: {
        const auto serial = ParseIsoDate(value_, context_.date1904);
        if (!serial) FailCellValue("date");
        cell.type = model::CellType::Number;
        cell.number = *serial;
        break;
      }
      case ValueType::SharedString: {
        const auto index = ParseUnsigned(value_);
        if (!index) FailCellValue("shared string index");
        if (*index >= context_.sharedStringCount) {
          parser_.Fail("shared string " + std::to_string(*index) + " of cell " + CellName(at_) +
                       " is past the " + std::to_string(context_.sharedStringCount) +
                       " shared strings");
        }
        cell.type = model::CellType::String;
        cell.string = *index;
        break;
      }
      case ValueType::Boolean: {
        const auto flag = ParseBool(value_);
        if (!flag) FailCellValue("boolean");
        cell.type = model::CellType::Boolean;
        cell.boolean = *flag;
        break;
      }
      case ValueType::Error: {
        const auto error = ParseErrorCode(value_);
        if (!error) FailCellValue("error value");
        cell.type = model::CellType::Error;
        cell.error = *error;
        break;
      }
      case ValueType::String: {
        text_.clear();
        AppendCellText(text_, value_);
        cell.type = model::CellType::String;
        cell.string = context_.strings.AddPlain(text_);
        break;
      }
      case ValueType::Inline:
        break;
    }
  }

  [[noreturn]] void FailCellValue(std::string_view what) {
    parser_.Fail("invalid " + std::string(what) + " " + Quoted(value_) + " in cell " +
                 CellName(at_));
  }

  // The selection of the active pane, or else the first one.
  void Selection(const Attributes& attributes) {
    const std::string_view pane = attributes.Find("pane").value_or("topLeft");
    if (selectionTaken_ && (selectionOfActivePane_ || pane != activePane_)) return;
    ReadSelection(values_, attributes, sheet_.view);
    selectionTaken_ = true;
    selectionOfActivePane_ = pane == activePane_;
  }

  struct SharedFormula {
    model::CellRef at;
    std::string text;
  };

  StreamParser& parser_;
  StreamValues values_;
  const WorksheetContext& context_;
  model::Sheet& sheet_;
  CellCollector cells_;
  RichTextReader inline_;
  WorksheetObjectsReader objects_;
  std::vector<Element> stack_;

  // The row and cell being read.
  std::uint32_t row_ = 0;
  std::uint32_t column_ = 0;
  model::CellRef at_;
  ValueType type_ = ValueType::Number;
  std::uint32_t style_ = 0;
  bool hasValue_ = false;
  bool hasInline_ = false;
  bool hasFormula_ = false;
  std::string value_;  // text of <v> (and of a rule's <formula>)
  std::u16string text_;

  std::string formula_;
  enum class FormulaType : std::uint8_t { Normal, Shared, DataTable };
  FormulaType formulaType_ = FormulaType::Normal;  // array formulas keep their text as normal ones
  bool formulaHasRange_ = false;
  std::optional<std::uint32_t> sharedIndex_;
  std::unordered_map<std::uint32_t, SharedFormula> sharedFormulas_;

  bool viewRead_ = false;
  std::string activePane_ = "topLeft";
  bool selectionTaken_ = false;
  bool selectionOfActivePane_ = false;
};

}  // namespace

void ReadWorksheetPart(PartInput& input, const WorksheetContext& context, model::Sheet& sheet,
                       WorksheetObjects* objects) {
  StreamParser parser(input);
  WorksheetObjects ignored;
  WorksheetHandler handler(parser, context, sheet, objects ? *objects : ignored);
  parser.Run(handler);
  handler.Finish();
}

}  // namespace vx::spreadsheet::xlsx
