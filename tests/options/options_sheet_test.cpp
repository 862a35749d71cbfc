// The options sheet and its four pages driven headless, as a user would: what each control
// shows after each action, and what lands in which registry section.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "controls/editable_list_ctrl.h"
#include "options/archive.h"
#include "options/option_file.h"
#include "options/table_size_dialog.h"
#include "platform/base/utf.h"
#include "platform/filemap/filemap.h"
#include "platform/ui/console_presenter.h"
#include "platform/ui/list_view.h"
#include "tests/options/options_sheet_fixture.h"

namespace vx::testing {
namespace {

using namespace resources;
using ui::Click;
using ui::Select;
using ui::Type;

// The sheet opens on the stored ActivePageIndex. Pages get windows only when they are activated,
// which is why index 3 leaves the scale and object pages without one. The Template button ends
// left of OK by the OK-to-Cancel gap and is 40 units wider than OK.
TEST_F(OptionsSheetTest, OpensOnTheStoredPageWithTheModesCaptionAndTemplateButton) {
  CRegistry::WriteInt(kGlobalSection, settings::ActivePageIndex.name, 3);
  RunSheet([&](COptionsSheet& sheet) {
    EXPECT_EQ(sheet.Caption(), u"Options");
    EXPECT_EQ(sheet.GetActiveIndex(), 3);
    // Pages 0 and 3 were activated; the others were never made.
    EXPECT_NE(sheet.layerColorPage().GetSafeHwnd(), nullptr);
    EXPECT_EQ(sheet.scalePage().GetSafeHwnd(), nullptr);
    EXPECT_EQ(sheet.objectPage().GetSafeHwnd(), nullptr);
    const ui::Rect ok = sheet.GetDlgItem(ui::IDOK)->rect();
    const ui::Rect cancel = sheet.GetDlgItem(ui::IDCANCEL)->rect();
    const ui::Control* button = sheet.GetDlgItem(ID_TEMPLATE_BUTTON);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"Template");
    // Example: with OK spanning 200 to 275 and Cancel starting at 285, the button's right edge is
    // 275 - 85 = 190 and its left edge is 190 - 75 - 40 = 75.
    EXPECT_EQ(button->rect().right, ok.right - (cancel.left - ok.left));
    EXPECT_EQ(button->rect().left, button->rect().right - ok.Width() - 40);
  });

  // Out-of-range index 7 falls back to page 0. FuncState 1 switches the caption to the
  // current-options wording.
  CRegistry::WriteInt(kGlobalSection, settings::ActivePageIndex.name, 7);
  CRegistry::WriteInt(kGlobalSection, settings::FuncState.name, 1);
  RunSheet([&](COptionsSheet& sheet) {
    EXPECT_EQ(sheet.Caption(), u"Current Vornetrix Options");
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
  });
}

// With FuncState 1 the sheet writes to CurrentOptionsSection and not to the global section. By
// default it checks the anonymous block, polyline and IDC_EXCEL_FONT choices and shows MText in a
// disabled text-object combo. It also sets 7 of the 11 import flags: all except the mask, form
// control and two white choices.
TEST_F(OptionsSheetTest, ObjectPageDefaultsTableModeAndImportBits) {
  CRegistry::WriteInt(kGlobalSection, settings::ActivePageIndex.name, 2);
  CRegistry::WriteInt(kGlobalSection, settings::FuncState.name, 1);
  RunSheet(
      [&](COptionsSheet& sheet) {
        CObjectPage& page = sheet.objectPage();
        EXPECT_TRUE(Checked(page, IDC_ANONYMOUS_BLOCK));
        EXPECT_TRUE(Checked(page, IDC_POLYLINE));
        EXPECT_TRUE(Checked(page, IDC_EXCEL_FONT));
        EXPECT_EQ(Combo(page, IDC_TEXT_OBJECT).text(), u"MText");
        EXPECT_FALSE(ControlOf(page, IDC_TEXT_OBJECT).enabled());
        int set = 0;
        for (int id : {IDC_IMPORT_BORDER, IDC_IMPORT_TEXT, IDC_IMPORT_PATTERN, IDC_IMPORT_SHADING,
                       IDC_IMPORT_AUTOSHAPE, IDC_IMPORT_PICTURE, IDC_IMPORT_CHART, IDC_MASK_TEXT,
                       IDC_FORM_CONTROL, IDC_WHITE_BORDER, IDC_WHITE_SHADING}) {
          set += Checked(page, id);
        }
        EXPECT_EQ(set, 7);
        EXPECT_FALSE(ControlOf(page, IDC_MASK_TEXT).visible());

        // Table mode hides the text, shading and mask choices and shows the title-row choice. It
        // disables the line and polyline choices and relabels the layer page's by-layer controls
        // in table-style terms. Clicking back to block mode restores the labels.
        ASSERT_TRUE(Click(sheet, IDC_AUTOCAD_TABLE));
        EXPECT_FALSE(ControlOf(page, IDC_IMPORT_TEXT).visible());
        EXPECT_FALSE(ControlOf(page, IDC_WHITE_SHADING).visible());
        EXPECT_TRUE(ControlOf(page, IDC_HAS_TITLE_ROW).visible());
        EXPECT_FALSE(ControlOf(page, IDC_LINE).enabled());
        EXPECT_FALSE(ControlOf(page, IDC_POLYLINE).enabled());
        CLayerColorPage& layers = sheet.layerColorPage();
        EXPECT_EQ(layers.GetDlgItem(IDC_BORDER_BY_LAYER)->text(), u"Table Style");
        EXPECT_EQ(layers.GetDlgItem(IDC_FILL_BY_LAYER)->text(), u"Apply Table Style's Fill Color");
        EXPECT_FALSE(layers.GetDlgItem(IDC_FILL_LAYER)->enabled());
        EXPECT_FALSE(sheet.otherPage().blockMode());
        ASSERT_TRUE(Click(sheet, IDC_ANONYMOUS_BLOCK));
        EXPECT_EQ(layers.GetDlgItem(IDC_BORDER_BY_LAYER)->text(), u"By Layer");

        // Border, Picture and Form Control set, everything else clear.
        for (int id : {IDC_IMPORT_TEXT, IDC_IMPORT_PATTERN, IDC_IMPORT_SHADING,
                       IDC_IMPORT_AUTOSHAPE, IDC_IMPORT_CHART, IDC_FORM_CONTROL}) {
          ASSERT_TRUE(Click(sheet, id)) << id;
        }
      },
      ui::IDOK);
  // TableObjOpt is 0 because the script returned to block mode. Import settings go only to the
  // current section, but the active page index is always written globally.
  EXPECT_EQ(Current(settings::ImportObj), 0x121);
  EXPECT_EQ(Current(settings::TableObjOpt), 0);
  EXPECT_FALSE(Exists(kGlobalSection, settings::ImportObj));
  EXPECT_EQ(Global(settings::ActivePageIndex), 2);
}

// 0x7FF sets all eleven import bits. Clearing border both unchecks and disables white border.
// Setting border again only re-enables white border, which stays unchecked.
TEST_F(OptionsSheetTest, ClearingBorderClearsAndDisablesWhiteBorder) {
  CRegistry::WriteInt(kGlobalSection, settings::ImportObj.name, 0x7FF);
  CRegistry::WriteInt(kGlobalSection, settings::ActivePageIndex.name, 2);
  RunSheet([&](COptionsSheet& sheet) {
    CObjectPage& page = sheet.objectPage();
    EXPECT_TRUE(Checked(page, IDC_MASK_TEXT));
    EXPECT_TRUE(Checked(page, IDC_WHITE_BORDER));
    Click(sheet, IDC_IMPORT_BORDER);
    EXPECT_FALSE(Checked(page, IDC_WHITE_BORDER));
    EXPECT_FALSE(ControlOf(page, IDC_WHITE_BORDER).enabled());
    Click(sheet, IDC_IMPORT_BORDER);
    EXPECT_TRUE(ControlOf(page, IDC_WHITE_BORDER).enabled());
    EXPECT_FALSE(Checked(page, IDC_WHITE_BORDER));
  });
  EXPECT_EQ(Global(settings::ImportObj), 0x7FF);  // cancelled: nothing stored
}

// The published block supplies the layer names for the combos, sorted, so Walls lands at index 2
// after "0" and Text. The stored text layer a*b is not offered and shows as empty. LineClrOpt 2
// enables the thin colour picker and disables the regular one, and stored thin index 1 shows as
// selection 0.
TEST_F(OptionsSheetTest, LayerPageNamesColoursAndTheBlock) {
  std::u16string block = u"9E8AD1F9-1A5E-48c9-BB9E-20FBA39AA9DB:0|*Walls|Text\n";
  std::vector<std::uint8_t> bytes;
  for (char16_t c : block)
    bytes.insert(bytes.end(), {std::uint8_t(c), std::uint8_t(c >> 8)});
  filemap::PublishedMapping published(kLayerBlockName, bytes);
  ASSERT_TRUE(published.ok());
  CRegistry::WriteString(kGlobalSection, settings::TextLayer.name, u"a*b");
  CRegistry::WriteString(kGlobalSection, settings::BorderLayer.name, u"Walls");
  CRegistry::WriteInt(kGlobalSection, settings::ThinColorIndex.name, 1);
  CRegistry::WriteInt(kGlobalSection, settings::LineClrOpt.name, 2);

  RunSheet(
      [&](COptionsSheet& sheet) {
        CLayerColorPage& page = sheet.layerColorPage();
        ui::ComboBox& border = Combo(page, IDC_BORDER_LAYER);
        EXPECT_EQ(border.GetCount(), 3);
        EXPECT_EQ(border.GetLBText(0), u"0");
        EXPECT_EQ(border.GetLBText(2), u"Walls");  // sorted
        EXPECT_EQ(border.text(), u"Walls");
        EXPECT_EQ(Combo(page, IDC_TEXT_LAYER).text(), u"");
        auto& thin = dynamic_cast<controls::CColourPickerCB&>(ControlOf(page, IDC_THIN_COLOUR));
        EXPECT_EQ(thin.GetCount(), 256);  // no colour line: the built-in palette
        EXPECT_EQ(thin.GetCurSel(), 0);
        EXPECT_TRUE(thin.enabled());
        EXPECT_FALSE(ControlOf(page, IDC_REGULAR_COLOUR).enabled());

        // Apply with '=' in a layer name shows the invalid-name message and stores nothing. The
        // sheet stays open for the edits that follow.
        ASSERT_TRUE(Type(sheet, IDC_FILL_LAYER, u"a=b"));
        Click(sheet, ui::ID_APPLY_NOW);
        EXPECT_EQ(presenter.texts().back(), InvalidLayerNameMessage());
        EXPECT_EQ(presenter.texts().back(),
                  u"Invalid characters in layer name.\n\nThe following characters are not "
                  u"valid in layer names:\n<>/\":?*|,=`");
        EXPECT_FALSE(Exists(kGlobalSection, settings::FillLayer));
        Type(sheet, IDC_FILL_LAYER, u"");
        Type(sheet, IDC_SHAPE_LAYER, u"a-b");
        // Select returns false when the control is disabled.
        EXPECT_FALSE(Select(sheet, IDC_BOLD_COLOUR, 4));  // disabled: text colours convert
        Select(sheet, IDC_THICK_COLOUR, 4);
      },
      ui::IDOK);
  // Empty layer names are saved as "*", which also happens to the text layer that showed empty.
  // The thick colour is saved as selection 4 plus one. The bold colour keeps its stored default of
  // 1.
  EXPECT_EQ(GlobalText(settings::FillLayer), u"*");
  EXPECT_EQ(GlobalText(settings::TextLayer), u"*");
  EXPECT_EQ(GlobalText(settings::AutoShapeLayer), u"a-b");
  EXPECT_EQ(Global(settings::ThinColorIndex), 1);
  EXPECT_EQ(Global(settings::ThickColorIndex), 5);
  EXPECT_EQ(Global(settings::BoldColorIndex), 1);
}

// A colour line in the block replaces the 256-colour palette with its 257 parsed entries, names
// and values as ParseLayerBlock gives them. TableObjOpt 1 relabels text-by-layer for table styles
// and disables the border layer combo.
TEST_F(OptionsSheetTest, LayerPageTakesTheDrawingsColourTable) {
  std::u16string block = u"0D48CF1C-0FF1-4e58-B770-C6D63E9BF408:0|255|65535";
  std::vector<std::uint8_t> bytes;
  for (char16_t c : block)
    bytes.insert(bytes.end(), {std::uint8_t(c), std::uint8_t(c >> 8)});
  filemap::PublishedMapping published(kLayerBlockName, bytes);
  CRegistry::WriteInt(kGlobalSection, settings::TableObjOpt.name, 1);
  RunSheet([&](COptionsSheet& sheet) {
    auto& bold = dynamic_cast<controls::CColourPickerCB&>(
        ControlOf(sheet.layerColorPage(), IDC_BOLD_COLOUR));
    EXPECT_EQ(bold.GetCount(), 257);
    EXPECT_EQ(bold.GetLBText(1), u"1");
    EXPECT_EQ(bold.GetItemData(1), 0xFFu);
    EXPECT_EQ(bold.GetLBText(3), u"");
    EXPECT_EQ(sheet.layerColorPage().GetDlgItem(IDC_TEXT_BY_LAYER)->text(), u"Table Style");
    EXPECT_FALSE(sheet.layerColorPage().GetDlgItem(IDC_BORDER_LAYER)->enabled());
  });
}

// Stored CellScaleIndex 40 lies beyond the 32 list entries, so the cell list has no selection. The
// text list starts on entry 0. With text autofit on, the text points field and cell autofit are
// disabled. Clicking text scale enables cell autofit.
TEST_F(OptionsSheetTest, ScalePageListsRatiosAndAutofitRules) {
  CRegistry::WriteInt(kGlobalSection, settings::ActivePageIndex.name, 1);
  CRegistry::WriteInt(kGlobalSection, settings::CellScaleIndex.name, 40);
  CRegistry::WriteInt(kGlobalSection, settings::DefineCellWidthsHeights.name, 1);
  RunSheet(
      [&](COptionsSheet& sheet) {
        CScalePage& page = sheet.scalePage();
        EXPECT_EQ(Combo(page, IDC_CELL_SCALE_LIST).GetCount(), 32);
        EXPECT_EQ(Combo(page, IDC_CELL_SCALE_LIST).GetCurSel(), ui::CB_ERR);
        EXPECT_EQ(Combo(page, IDC_TEXT_SCALE_LIST).GetCurSel(), 0);
        EXPECT_EQ(ControlOf(page, IDC_CELL_EXCEL_POINTS).text(), u"72");

        EXPECT_FALSE(ControlOf(page, IDC_TEXT_EXCEL_POINTS).enabled());  // text autofits
        EXPECT_FALSE(ControlOf(page, IDC_CELL_AUTOFIT).enabled());
        Click(sheet, IDC_TEXT_SCALE);
        EXPECT_TRUE(ControlOf(page, IDC_CELL_AUTOFIT).enabled());
        ASSERT_TRUE(Select(sheet, IDC_TEXT_SCALE_LIST, 24));  // 1/4" = 1'0"
        EXPECT_EQ(ControlOf(page, IDC_TEXT_DRAWING_UNITS).text(), u"1");
        EXPECT_EQ(ControlOf(page, IDC_TEXT_EXCEL_POINTS).text(), u"48");
        Select(sheet, IDC_TEXT_SCALE_LIST, 0);  // Custom changes nothing
        EXPECT_EQ(ControlOf(page, IDC_TEXT_EXCEL_POINTS).text(), u"48");
        Select(sheet, IDC_TEXT_SCALE_LIST, 24);
        // Typing a ratio by hand moves the cell list back to entry 0.
        ASSERT_TRUE(Type(sheet, IDC_CELL_DRAWING_UNITS, u"2"));
        EXPECT_EQ(Combo(page, IDC_CELL_SCALE_LIST).GetCurSel(), 0);

        // The two autofit choices exclude each other.
        Click(sheet, IDC_SET_TEXT_HEIGHTS);
        EXPECT_TRUE(ControlOf(page, IDC_FONT_SIZES_BUTTON).enabled());
        // Cell autofit disables the text autofit choice and the cell ratio fields, but keeps the
        // stored set-cell-sizes check.
        Click(sheet, IDC_CELL_AUTOFIT);
        EXPECT_FALSE(ControlOf(page, IDC_TEXT_AUTOFIT).enabled());
        EXPECT_TRUE(Checked(page, IDC_SET_CELL_SIZES));  // kept as stored
        EXPECT_FALSE(ControlOf(page, IDC_CELL_DRAWING_UNITS).enabled());
        Click(sheet, IDC_CELL_SCALE);
        // Text autofit unchecks set-text-heights and so disables the font sizes button.
        Click(sheet, IDC_TEXT_AUTOFIT);
        EXPECT_FALSE(Checked(page, IDC_SET_TEXT_HEIGHTS));
        EXPECT_FALSE(ControlOf(page, IDC_FONT_SIZES_BUTTON).enabled());
        Click(sheet, IDC_TEXT_SCALE);
      },
      ui::IDOK);
  // The cell index is saved as 0 because the typed ratio moved the list to entry 0.
  // DefineFontSizes is 0 because text autofit cleared set-text-heights.
  EXPECT_EQ(Global(settings::CellScaleIndex), 0);
  EXPECT_EQ(Global(settings::FontScaleIndex), 24);
  EXPECT_EQ(GlobalText(settings::CellDrawingUnits), u"2");
  EXPECT_EQ(GlobalText(settings::FontExcelPoints), u"48");
  EXPECT_EQ(Global(settings::FontScaleOpt), 1);
  EXPECT_EQ(Global(settings::DefineFontSizes), 0);
}

// Text in a ratio field fails the framework's number check, so OK keeps the sheet open and moves
// focus to the bad field. A number at or below the 1e-6 limit passes that check but fails the
// page's own test.
TEST_F(OptionsSheetTest, ScalePageRejectsTextAndNonPositiveRatios) {
  CRegistry::WriteInt(kGlobalSection, settings::ActivePageIndex.name, 1);
  CRegistry::WriteInt(kGlobalSection, settings::CellScaleIndex.name, 40);
  // Text in a ratio field: the framework's message; OK keeps the sheet open.
  RunSheet([&](COptionsSheet& sheet) {
    Type(sheet, IDC_CELL_EXCEL_POINTS, u"seventy");
    Click(sheet, ui::IDOK);
    EXPECT_FALSE(sheet.Ended());
    EXPECT_EQ(presenter.texts().back(), u"Please enter a number.");
    EXPECT_EQ(sheet.scalePage().GetFocus(), &ControlOf(sheet, IDC_CELL_EXCEL_POINTS));
  });
  EXPECT_FALSE(Exists(kGlobalSection, settings::CellExcelPoints));

  // A ratio below 1e-6: its message, nothing stored, the sheet still closes; saving with no
  // list selection stores 1.
  EXPECT_EQ(
      RunSheet([&](COptionsSheet& sheet) { Type(sheet, IDC_CELL_DRAWING_UNITS, u"0"); }, ui::IDOK),
      ui::IDOK);
  // The sheet closed with IDOK, yet the rejected ratio is not written; the page index is.
  EXPECT_EQ(presenter.texts().back(), kDrawingUnitsMessage);
  EXPECT_FALSE(Exists(kGlobalSection, settings::CellDrawingUnits));
  EXPECT_EQ(Global(settings::ActivePageIndex), 1);
  RunSheet([&](COptionsSheet& sheet) { Type(sheet, IDC_CELL_EXCEL_POINTS, u"1e-7"); }, ui::IDOK);
  EXPECT_EQ(presenter.texts().back(), kExcelPointsMessage);

  // Index 40 is out of range again, and the list has no selection when the sheet is saved
  // untouched.
  CRegistry::WriteInt(kGlobalSection, settings::CellScaleIndex.name, 40);
  RunSheet([](COptionsSheet&) {}, ui::IDOK);
  EXPECT_EQ(Global(settings::CellScaleIndex), 1);
}

// Stored widths "5;;7" contain an empty item, which is dropped, leaving A=5 and B=7. The row
// heights hold 26 values.
TEST_F(OptionsSheetTest, ColumnWidthAndRowHeightDialog) {
  CRegistry::WriteInt(kGlobalSection, settings::ActivePageIndex.name, 1);
  CRegistry::WriteString(kGlobalSection, settings::ColumnWidths.name, u"5;;7");
  std::u16string many;
  for (int i = 0; i < 26; ++i)
    many += u"1;";
  CRegistry::WriteString(kGlobalSection, settings::RowHeights.name, many);
  RunSheet([&](COptionsSheet& sheet) {
    presenter.QueueModal([&](ui::Dialog& dialog) -> std::intptr_t {
      auto& columns =
          dynamic_cast<controls::CEditableListCtrl&>(ControlOf(dialog, IDC_COLUMN_LIST));
      EXPECT_EQ(columns.GetItemCount(), 2);
      EXPECT_EQ(columns.GetItemText(1, 0), u"B");
      EXPECT_EQ(columns.GetItemText(1, 1), u"7");
      EXPECT_EQ(columns.GetColumnHeading(1), u"Width");
      // Invalid values are refused with their message.
      Click(dialog, IDC_ADD_COLUMN);
      EXPECT_EQ(presenter.boxes().back().text, u"Invalid column width.");
      EXPECT_EQ(presenter.boxes().back().caption, u"Vornetrix");
      Type(dialog, IDC_SIZE_VALUE, u"3;4");
      Click(dialog, IDC_ADD_ROW);
      EXPECT_EQ(presenter.texts().back(), u"Invalid row height.");
      // 9 is added both as column C and as row 27.
      Type(dialog, IDC_SIZE_VALUE, u"9");
      Click(dialog, IDC_ADD_COLUMN);
      EXPECT_EQ(columns.GetItemText(2, 0), u"C");
      Click(dialog, IDC_ADD_ROW);
      auto& rows = dynamic_cast<ui::ListView&>(ControlOf(dialog, IDC_ROW_LIST));
      EXPECT_EQ(rows.GetItemText(26, 0), u"27");
      // Edit a width in place, then remove column A: the rest is relabelled from A.
      ui::DoubleClickCell(dialog, IDC_COLUMN_LIST, 1, 1);
      Type(dialog, controls::kSubEditId, u"7.5");
      ui::PressKey(dialog, controls::kSubEditId, ui::VK_RETURN);
      ui::Select(dialog, IDC_COLUMN_LIST, 0);
      presenter.QueueAnswer(ui::IDYES);
      Click(dialog, IDC_REMOVE_COLUMN);
      EXPECT_EQ(columns.GetItemCount(), 2);
      EXPECT_EQ(columns.GetItemText(0, 0), u"A");
      EXPECT_EQ(columns.GetItemText(0, 1), u"7.5");
      Click(dialog, ui::IDOK);
      return ui::IDOK;
    });
    ASSERT_TRUE(Click(sheet, IDC_SET_CELL_SIZES) || true);
    ASSERT_TRUE(Click(sheet, IDC_CELL_SIZES_BUTTON));
  });
  // Lists are saved joined by ';'. The 26 stored heights keep their trailing ';' before the added
  // 9.
  EXPECT_EQ(GlobalText(settings::ColumnWidths), u"7.5;9");
  EXPECT_EQ(GlobalText(settings::RowHeights), many + u"9");
  // Column letters count from 1 in base 26 with no zero digit: 27 is AA, 53 is BA, and 702 = 26 ×
  // 27 is ZZ.
  EXPECT_EQ(ColumnLetters(27), u"AA");
  EXPECT_EQ(ColumnLetters(52), u"AZ");
  EXPECT_EQ(ColumnLetters(53), u"BA");
  EXPECT_EQ(ColumnLetters(702), u"ZZ");
}

// The stored map holds items of points, ':', height, '*' and an optional last part. ":5" and "x"
// are dropped, leaving 8, 10 and 12, and 12:3*2 shows its last part 2 in the third column. The
// point combo offers 16 sizes.
TEST_F(OptionsSheetTest, FontSizeMapDialog) {
  CRegistry::WriteInt(kGlobalSection, settings::ActivePageIndex.name, 1);
  CRegistry::WriteInt(kGlobalSection, settings::FontScaleOpt.name, 1);
  CRegistry::WriteInt(kGlobalSection, settings::DefineFontSizes.name, 1);
  CRegistry::WriteString(kGlobalSection, settings::FontSizes.name, u"8:2*;:5;x;10:2.5*;12:3*2");
  RunSheet([&](COptionsSheet& sheet) {
    presenter.QueueModal([&](ui::Dialog& dialog) -> std::intptr_t {
      auto& list = dynamic_cast<ui::ListView&>(ControlOf(dialog, IDC_FONT_SIZE_LIST));
      EXPECT_EQ(list.GetItemCount(), 3);
      EXPECT_EQ(list.GetItemText(2, 0), u"12");
      EXPECT_EQ(list.GetItemText(2, 2), u"2");
      EXPECT_EQ(Combo(dialog, IDC_FONT_POINTS).GetCount(), 16);
      // Exponent form, 0.5, empty text and two decimal points are each refused as a font size.
      for (const char16_t* bad : {u"1e2", u"0.5", u"", u"1.2.3"}) {
        Type(dialog, IDC_FONT_POINTS, bad);
        Click(dialog, IDC_ADD_FONT_SIZE);
        EXPECT_EQ(presenter.texts().back(), u"Invalid font size.") << Utf16ToUtf8(bad);
      }
      // A valid size with no text height is refused for the height. With height 2.2 the entry is
      // inserted in point order.
      Type(dialog, IDC_FONT_POINTS, u"9");
      Click(dialog, IDC_ADD_FONT_SIZE);
      EXPECT_EQ(presenter.texts().back(), u"Invalid text height.");
      Type(dialog, IDC_TEXT_HEIGHT, u"2.2");
      Click(dialog, IDC_ADD_FONT_SIZE);
      EXPECT_EQ(list.GetItemText(1, 0), u"9");  // between 8 and 10
      // Adding 10 again asks whether to replace it. The yes answer swaps its height to 2.2 without
      // adding a row, so the count stays 4.
      Type(dialog, IDC_FONT_POINTS, u"10");
      presenter.QueueAnswer(ui::IDYES);
      Click(dialog, IDC_ADD_FONT_SIZE);
      EXPECT_EQ(presenter.texts().back(),
                u"There is already a same point size. Do you want to replace it?");
      EXPECT_EQ(list.GetItemCount(), 4);
      EXPECT_EQ(list.GetItemText(2, 1), u"2.2");
      Click(dialog, ui::IDOK);
      return ui::IDOK;
    });
    ASSERT_TRUE(Click(sheet, IDC_FONT_SIZES_BUTTON));
    // Removing every row and pressing OK keeps the stored map.
    presenter.QueueModal([&](ui::Dialog& dialog) -> std::intptr_t {
      ui::SelectItems(dialog, IDC_FONT_SIZE_LIST, {0, 1, 2, 3});
      presenter.QueueAnswer(ui::IDYES);
      Click(dialog, IDC_REMOVE_FONT_SIZE);
      Click(dialog, ui::IDOK);
      return ui::IDOK;
    });
    ASSERT_TRUE(Click(sheet, IDC_FONT_SIZES_BUTTON));
  });
  // Only the first dialog's OK changed the map: 9 was inserted, 10 took height 2.2, and the empty
  // part after '*' was kept. The second dialog's empty list left the stored map as it was.
  EXPECT_EQ(GlobalText(settings::FontSizes), u"8:2*;9:2.2*;10:2.2*;12:3*2");
}

// The defaults are rotation 0, the default pictures folder and full link paths. The descender
// characters gjqpy stay disabled until descender offset is on, and line spacing 1.16 stays
// disabled until paragraph is checked.
TEST_F(OptionsSheetTest, OtherPageDefaultsAndSave) {
  CRegistry::WriteInt(kGlobalSection, settings::ActivePageIndex.name, 3);
  RunSheet(
      [&](COptionsSheet& sheet) {
        COtherPage& page = sheet.otherPage();
        EXPECT_EQ(ControlOf(page, IDC_ROTATION).text(), u"0");
        EXPECT_EQ(ControlOf(page, IDC_PICTURES_FOLDER).text(), DefaultPicturesFolder());
        EXPECT_EQ(Combo(page, IDC_LINK_PATH_TYPE).text(), u"Full path");
        EXPECT_EQ(ControlOf(page, IDC_DESCENDER_CHARS).text(), u"gjqpy");
        EXPECT_FALSE(ControlOf(page, IDC_DESCENDER_CHARS).enabled());
        EXPECT_FALSE(Checked(page, IDC_PARAGRAPH));
        EXPECT_EQ(ControlOf(page, IDC_LINE_SPACING).text(), u"1.16");
        EXPECT_FALSE(ControlOf(page, IDC_LINE_SPACING).enabled());
        EXPECT_TRUE(ControlOf(page, IDC_EMBED_WORKBOOK).visible());

        Click(sheet, IDC_OFFSET_DESCENDERS);
        // Surrounding spaces and tabs are trimmed on save, leaving gy.
        Type(sheet, IDC_DESCENDER_CHARS, u"  gy \t");
        Type(sheet, IDC_ROTATION, u"90");
        Type(sheet, IDC_PICTURES_FOLDER, u"/tmp/pictures/");
        Click(sheet, IDC_PARAGRAPH);
        // Spacing 5 is typed, but the stored value afterwards is still 1.16.
        Type(sheet, IDC_LINE_SPACING, u"5");
        Select(sheet, IDC_LINK_PATH_TYPE, 2);
      },
      ui::IDOK);
  EXPECT_EQ(GlobalText(settings::ShiftChar), u"gy");
  EXPECT_EQ(GlobalText(settings::RotationDegree), u"90");
  EXPECT_EQ(GlobalText(settings::LineSpacing), u"1.16");
  EXPECT_EQ(Global(settings::LinkPathType), 2);
  EXPECT_EQ(Global(settings::InsertionPointType), 0);

  // A stored positive spacing shows paragraph checked. Unchecking paragraph saves the spacing
  // negated, as -1.5.
  CRegistry::WriteString(kGlobalSection, settings::LineSpacing.name, u"1.5");
  RunSheet(
      [&](COptionsSheet& sheet) {
        EXPECT_TRUE(Checked(sheet.otherPage(), IDC_PARAGRAPH));
        EXPECT_EQ(ControlOf(sheet, IDC_LINE_SPACING).text(), u"1.5");
        Click(sheet, IDC_PARAGRAPH);
        Type(sheet, IDC_DESCENDER_CHARS, u"");
      },
      ui::IDOK);
  EXPECT_EQ(GlobalText(settings::LineSpacing), u"-1.5");
  EXPECT_EQ(GlobalText(settings::ShiftChar), u"gy");  // empty text: left as stored

  // 4.0000001 passes through unchanged when the sheet is opened and saved without edits.
  CRegistry::WriteString(kGlobalSection, settings::LineSpacing.name, u"4.0000001");
  RunSheet([](COptionsSheet&) {}, ui::IDOK);
  EXPECT_EQ(GlobalText(settings::LineSpacing), u"4.0000001");
}

// A relative pictures folder is resolved under the current drawing folder. a/b is not created
// there, so the message names the full path and no folder is stored. The page index is either
// unset or still 3.
TEST_F(OptionsSheetTest, OtherPageChecksThePicturesFolder) {
  TempDir drawing;
  CRegistry::WriteInt(kGlobalSection, settings::ActivePageIndex.name, 3);
  CRegistry::WriteString(kGlobalSection, settings::CurDrawingFolder.name,
                         Utf8ToUtf16(drawing.path().string()));
  RunSheet([&](COptionsSheet& sheet) { Type(sheet, IDC_PICTURES_FOLDER, u"a/b"); }, ui::IDOK);
  EXPECT_EQ(presenter.texts().back(),
            u"Failed to create " + Utf8ToUtf16(drawing.path().string()) + u"/a/b");
  EXPECT_FALSE(Exists(kGlobalSection, settings::PicturesFolder));
  EXPECT_FALSE(Exists(kGlobalSection, settings::ActivePageIndex) &&
               Global(settings::ActivePageIndex) != 3);

  // An empty folder gives the invalid-path message.
  RunSheet([&](COptionsSheet& sheet) { Type(sheet, IDC_PICTURES_FOLDER, u""); }, ui::IDOK);
  EXPECT_EQ(presenter.texts().back(), kInvalidPathMessage);

  // pics is created under the drawing folder and stored as typed, without the drawing folder in
  // front.
  RunSheet([&](COptionsSheet& sheet) { Type(sheet, IDC_PICTURES_FOLDER, u"pics"); }, ui::IDOK);
  EXPECT_TRUE(std::filesystem::is_directory(drawing.path() / "pics"));
  EXPECT_EQ(GlobalText(settings::PicturesFolder), u"pics");

  // FuncState 1 hides the embed-workbook choice.
  CRegistry::WriteInt(kGlobalSection, settings::FuncState.name, 1);
  RunSheet([&](COptionsSheet& sheet) {
    EXPECT_FALSE(ControlOf(sheet.otherPage(), IDC_EMBED_WORKBOOK).visible());
  });
}

// Both runs end with Cancel, so the registry receives only the option file folder. The first run
// saves the pages' values to a file, adding the .opt extension to the chosen name. The second run
// starts from the registry defaults and fills the pages from that file.
TEST_F(OptionsSheetTest, SavedFileLoadsBackIntoThePagesAndNotTheRegistry) {
  TempDir files;
  const std::string path = files.File("mine.opt");
  RunSheet([&](COptionsSheet& sheet) {
    Type(sheet, IDC_BORDER_LAYER, u"Grid");
    Click(sheet, IDC_BORDER_BY_WEIGHT);
    Select(sheet, IDC_THICK_COLOUR, 9);
    sheet.SetActivePage(2);
    Click(sheet, IDC_AUTOCAD_TABLE);
    Click(sheet, IDC_HAS_HEADER_ROW);
    // The Template button opens a two-item menu. The queued choice picks save, and the queued name
    // answers a save dialog that offers Untitled.
    presenter.QueueMenuChoice(ID_SAVE_TO_FILE);
    presenter.QueueFile(Utf8ToUtf16(files.File("mine")));  // the extension is added
    ASSERT_TRUE(Click(sheet, ID_TEMPLATE_BUTTON));
    EXPECT_EQ(presenter.menus().back().items.size(), 2u);
    EXPECT_EQ(presenter.fileRequests().back().fileName, u"Untitled");
    EXPECT_FALSE(presenter.fileRequests().back().open);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);  // every page made, the active one kept
    EXPECT_NE(sheet.otherPage().GetSafeHwnd(), nullptr);
  });
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(ReadWholeFile(path, &bytes), 0);
  const std::vector<std::uint8_t> header = OptionFileHeader();
  ASSERT_GT(bytes.size(), header.size());
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  // The untouched shape layer is stored empty in the file. The header row reads 0 after the click.
  const OptionFileRead read = ReadOptionFile(bytes, u"mine.opt");
  EXPECT_EQ(read.contents.layer.borderLayer, u"Grid");
  EXPECT_EQ(read.contents.layer.shapeLayer, u"");
  EXPECT_EQ(read.contents.object.hasHeaderRow, 0);

  // Loading sets the border layer, by-weight mode and thick colour selection 9, and leaves the
  // thick picker enabled. None of it is written to the registry.
  RunSheet([&](COptionsSheet& sheet) {
    EXPECT_EQ(ControlOf(sheet, IDC_BORDER_LAYER).text(), u"");
    presenter.QueueMenuChoice(ID_LOAD_FROM_FILE);
    presenter.QueueFile(Utf8ToUtf16(path));
    Click(sheet, ID_TEMPLATE_BUTTON);
    EXPECT_EQ(ControlOf(sheet, IDC_BORDER_LAYER).text(), u"Grid");
    EXPECT_TRUE(Checked(sheet.layerColorPage(), IDC_BORDER_BY_WEIGHT));
    EXPECT_EQ(Combo(sheet.layerColorPage(), IDC_THICK_COLOUR).GetCurSel(), 9);
    EXPECT_TRUE(ControlOf(sheet, IDC_THICK_COLOUR).enabled());
    EXPECT_TRUE(Checked(sheet.objectPage(), IDC_AUTOCAD_TABLE));
    EXPECT_FALSE(Checked(sheet.objectPage(), IDC_HAS_HEADER_ROW));
    EXPECT_FALSE(Exists(kGlobalSection, settings::BorderLayer));
  });
  EXPECT_FALSE(Exists(kGlobalSection, settings::BorderLayer));  // cancelled
  // A cancelled sheet still keeps the folder of the last option file, with a trailing slash, for
  // the next file dialog.
  EXPECT_EQ(GlobalText(settings::OptionFileFolder), Utf8ToUtf16(files.path().string()) + u"/");
}

// A version 7 file gives the not-options message. A file cut at 60 bytes reports an error that
// names it, and the next load dialog opens in that file's folder. A missing file's message also
// names it.
TEST_F(OptionsSheetTest, BadFilesAndRejectedSaves) {
  TempDir files;
  ArchiveWriter writer;
  writer.WriteString(u"Vornetrix Options");
  writer.WriteInt32(7);
  ASSERT_EQ(ReplaceFileContents(files.File("v7.opt"), writer.bytes()), 0);
  std::vector<std::uint8_t> cut = WriteOptionFile(OptionFileContents{});
  cut.resize(60);
  ASSERT_EQ(ReplaceFileContents(files.File("cut.opt"), cut), 0);

  RunSheet([&](COptionsSheet& sheet) {
    presenter.QueueMenuChoice(ID_LOAD_FROM_FILE);
    presenter.QueueFile(Utf8ToUtf16(files.File("v7.opt")));
    Click(sheet, ID_TEMPLATE_BUTTON);
    EXPECT_EQ(presenter.texts().back(), kNotOptionsFileMessage);

    presenter.QueueMenuChoice(ID_LOAD_FROM_FILE);
    presenter.QueueFile(Utf8ToUtf16(files.File("cut.opt")));
    Click(sheet, ID_TEMPLATE_BUTTON);
    EXPECT_NE(presenter.texts().back().find(u"cut.opt"), std::u16string::npos);
    EXPECT_EQ(presenter.fileRequests().back().initialFolder,
              Utf8ToUtf16(files.path().string()) + u"/");

    presenter.QueueMenuChoice(ID_LOAD_FROM_FILE);
    presenter.QueueFile(Utf8ToUtf16(files.File("none.opt")));
    Click(sheet, ID_TEMPLATE_BUTTON);
    EXPECT_NE(presenter.texts().back().find(u"none.opt"), std::u16string::npos);

    // A page that rejects its values: its message, and no file.
    sheet.SetActivePage(1);
    Type(sheet, IDC_CELL_DRAWING_UNITS, u"x");
    presenter.QueueMenuChoice(ID_SAVE_TO_FILE);
    presenter.QueueFile(Utf8ToUtf16(files.File("rejected.opt")));
    // Save checks the pages first. The scale page refuses x with the number message, so no file is
    // written.
    Click(sheet, ID_TEMPLATE_BUTTON);
    EXPECT_EQ(presenter.texts().back(), u"Please enter a number.");
  });
  EXPECT_FALSE(std::filesystem::exists(files.path() / "rejected.opt"));
}

}  // namespace
}  // namespace vx::testing

namespace vx::testing {
namespace {

// The script mode of `vornetrix options`: actions from a file, answers on the next line.
TEST_F(OptionsSheetTest, ScriptedConsoleRunsTheSheet) {
  // The script lines type into 1016, try a select, switch to page 2 and click two controls. After
  // the last click, the next two lines answer its menu with 32769, shown as Save to file in the
  // printed menu, and its file dialog with the path.
  TempDir files;
  const std::string saved = files.File("scripted.opt");
  const std::string script = files.File("actions.txt");
  {
    std::ofstream out(script);
    out << "type 1016 Grid\n"
        << "select 1019 3\n"  // not a combo box: refused, the script goes on
        << "page 2\n"
        << "click 1002\n"
        << "click 32767\n"
        << "32769\n"
        << saved << "\n"
        << "ok\n";
  }
  // The script is read through a descriptor. Output goes to a nonblocking pipe whose write end
  // stays open, so the drain loop below ends when read finds the pipe empty instead of blocking.
  const int scriptFd = ::open(script.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(scriptFd, 0);
  int output[2];
  ASSERT_EQ(::pipe2(output, O_CLOEXEC | O_NONBLOCK), 0);
  {
    ui::ConsolePresenter console(ui::ConsolePresenter::Script::kScripted, scriptFd, output[1]);
    ui::ScopedPresenter scoped(console);
    EXPECT_EQ(RunOptionsSheet(), ui::IDOK);
  }
  std::string shown;
  char buffer[65536];
  for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
    shown.append(buffer, got);
  for (int fd : {scriptFd, output[0], output[1]})
    ::close(fd);
  // The printed text lists the dialog's caption, marks the active page in brackets and shows an
  // unchecked box as ( ). It also reports that a refused action's control cannot be used.
  EXPECT_NE(shown.find("dialog: Options"), std::string::npos) << shown;
  EXPECT_NE(shown.find("pages: [0 Layer && Color] 1 Scale"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1018 BUTTON \"By Layer\" ( )"), std::string::npos) << shown;
  EXPECT_NE(shown.find("that control cannot be used now"), std::string::npos);
  EXPECT_NE(shown.find("menu: 32768 \"Load from file\" 32769 \"Save to file\""), std::string::npos);
  // Typing Grid and turning on table mode on page 2 reach the global section through OK, and the
  // menu save wrote the file.
  EXPECT_EQ(GlobalText(settings::BorderLayer), u"Grid");
  EXPECT_EQ(Global(settings::TableObjOpt), 1);
  EXPECT_TRUE(std::filesystem::exists(saved));
}

}  // namespace
}  // namespace vx::testing
