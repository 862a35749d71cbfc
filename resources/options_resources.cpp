// The options sheet's dialog templates, menu and string, written once with the English
// and Japanese texts side by side.
#include "resources/options_resources.h"

#include "resources/options_ids.h"

namespace vx::resources {
namespace {

using ui::ControlTemplate;
using ui::DialogTemplate;

// Window styles. Every control but the second and later radio buttons of a group starts a
// group (WS_GROUP), so that radio groups end where the next control begins.
constexpr std::uint32_t kChild = 0x50000000;   // child, visible
constexpr std::uint32_t kHidden = 0x40000000;  // child, not visible
constexpr std::uint32_t kGroup = 0x00020000;
constexpr std::uint32_t kTab = 0x00010000;
constexpr std::uint32_t kPageStyle = 0x40C00000;    // child, caption
constexpr std::uint32_t kDialogStyle = 0x80C80000;  // popup, caption, system menu

constexpr std::uint32_t kLabel = kChild | kGroup;
constexpr std::uint32_t kGroupBox = kChild | kGroup | 0x7;
constexpr std::uint32_t kPush = kChild | kGroup | kTab;
constexpr std::uint32_t kCheck = kChild | kGroup | kTab | 0x3;
constexpr std::uint32_t kFirstRadio = kChild | kGroup | kTab | 0x9;
constexpr std::uint32_t kRadio = kChild | 0x9;
constexpr std::uint32_t kEdit = kChild | kGroup | kTab | 0x00800000 | 0x80;
constexpr std::uint32_t kDropList = kChild | kGroup | kTab | 0x00200000 | 0x3;
constexpr std::uint32_t kSortedDropDown = kChild | kGroup | kTab | 0x00200000 | 0x142;
constexpr std::uint32_t kEditableDropDown = kChild | kGroup | kTab | 0x00200000 | 0x42;
constexpr std::uint32_t kColourList = kChild | kGroup | kTab | 0x00200000 | 0x213;
constexpr std::uint32_t kReportList = kChild | kGroup | kTab | 0x00800000 | 0x9;

constexpr int kStatic = -1;

class Texts {
 public:
  explicit Texts(ui::Language language) : japanese_(language == ui::Language::Japanese) {}
  std::u16string operator()(std::u16string_view english, std::u16string_view japanese) const {
    return std::u16string(japanese_ ? japanese : english);
  }

 private:
  bool japanese_;
};

ControlTemplate C(int id, std::u16string_view className, std::u16string text, int x, int y, int cx,
                  int cy, std::uint32_t style) {
  return ControlTemplate{id, std::u16string(className), std::move(text), x, y, cx, cy, style};
}

DialogTemplate Page(ui::ResourceId id, std::u16string caption) {
  DialogTemplate page;
  page.id = std::move(id);
  page.caption = std::move(caption);
  page.cx = 280;
  page.cy = 200;
  page.fontName = u"MS Shell Dlg";
  page.style = kPageStyle;
  return page;
}

DialogTemplate LayerColorPage(const Texts& t) {
  DialogTemplate p = Page(kLayerColorPage, t(u"Layer && Color", u"画層と色"));
  p.controls = {
      C(kStatic, u"BUTTON", t(u"Layer", u"画層"), 7, 7, 266, 88, kGroupBox),
      C(kStatic, u"STATIC", t(u"Border:", u"罫線:"), 14, 22, 50, 8, kLabel),
      C(IDC_BORDER_LAYER, u"COMBOBOX", u"", 70, 20, 120, 100, kSortedDropDown),
      C(kStatic, u"STATIC", t(u"Text:", u"文字:"), 14, 36, 50, 8, kLabel),
      C(IDC_TEXT_LAYER, u"COMBOBOX", u"", 70, 34, 120, 100, kSortedDropDown),
      C(kStatic, u"STATIC", t(u"Shape:", u"図形:"), 14, 50, 50, 8, kLabel),
      C(IDC_SHAPE_LAYER, u"COMBOBOX", u"", 70, 48, 120, 100, kSortedDropDown),
      C(kStatic, u"STATIC", t(u"Image:", u"画像:"), 14, 64, 50, 8, kLabel),
      C(IDC_IMAGE_LAYER, u"COMBOBOX", u"", 70, 62, 120, 100, kSortedDropDown),
      C(kStatic, u"STATIC", t(u"Fill:", u"塗り潰し:"), 14, 78, 50, 8, kLabel),
      C(IDC_FILL_LAYER, u"COMBOBOX", u"", 70, 76, 120, 100, kSortedDropDown),
      C(IDC_FILL_BY_LAYER, u"BUTTON", t(u"Fill Color By Layer", u"塗り潰し色を画層で"), 196, 78, 74,
        10, kCheck),
      C(kStatic, u"BUTTON", t(u"Border Color", u"罫線の色"), 7, 100, 130, 94, kGroupBox),
      C(IDC_BORDER_BY_LAYER, u"BUTTON", t(u"By Layer", u"画層別"), 14, 112, 110, 10, kFirstRadio),
      C(IDC_BORDER_CONVERT, u"BUTTON", t(u"Convert to AutoCAD Color", u"AutoCADの色に変換"), 14,
        124, 110, 10, kRadio),
      C(IDC_BORDER_BY_WEIGHT, u"BUTTON", t(u"By Border Lineweight", u"罫線の太さ別"), 14, 136, 110,
        10, kRadio),
      C(kStatic, u"STATIC", t(u"Thin:", u"細線:"), 14, 152, 30, 8, kLabel),
      C(IDC_THIN_COLOUR, u"COMBOBOX", u"", 50, 150, 80, 120, kColourList),
      C(kStatic, u"STATIC", t(u"Thick:", u"太線:"), 14, 170, 30, 8, kLabel),
      C(IDC_THICK_COLOUR, u"COMBOBOX", u"", 50, 168, 80, 120, kColourList),
      C(kStatic, u"BUTTON", t(u"Text Color", u"文字の色"), 143, 100, 130, 94, kGroupBox),
      C(IDC_TEXT_BY_LAYER, u"BUTTON", t(u"By Layer", u"画層別"), 150, 112, 110, 10, kFirstRadio),
      C(IDC_TEXT_CONVERT, u"BUTTON", t(u"Convert to AutoCAD Color", u"AutoCADの色に変換"), 150, 124,
        110, 10, kRadio),
      C(IDC_TEXT_BY_STYLE, u"BUTTON", t(u"By Font Style", u"フォントスタイル別"), 150, 136, 110, 10,
        kRadio),
      C(kStatic, u"STATIC", t(u"Regular:", u"標準:"), 150, 152, 30, 8, kLabel),
      C(IDC_REGULAR_COLOUR, u"COMBOBOX", u"", 186, 150, 80, 120, kColourList),
      C(kStatic, u"STATIC", t(u"Bold:", u"太字:"), 150, 170, 30, 8, kLabel),
      C(IDC_BOLD_COLOUR, u"COMBOBOX", u"", 186, 168, 80, 120, kColourList),
  };
  return p;
}

DialogTemplate ScalePage(const Texts& t) {
  DialogTemplate p = Page(kScalePage, t(u"Scale", u"尺度"));
  const auto group = [&](int top, std::u16string caption, int autofitId, std::u16string autofitText,
                         int scaleId, int listId, int unitsId, int pointsId,
                         std::u16string pointsText, int checkId, std::u16string checkText,
                         int buttonId) {
    std::vector<ControlTemplate> controls = {
        C(kStatic, u"BUTTON", std::move(caption), 7, top, 266, 92, kGroupBox),
        C(autofitId, u"BUTTON", std::move(autofitText), 14, top + 12, 200, 10, kFirstRadio),
        C(scaleId, u"BUTTON", t(u"Scale", u"尺度"), 14, top + 26, 40, 10, kRadio),
        C(kStatic, u"STATIC", t(u"Scale:", u"尺度:"), 24, top + 42, 40, 8, kLabel),
        C(listId, u"COMBOBOX", u"", 70, top + 40, 100, 150, kDropList),
        C(kStatic, u"STATIC", t(u"Custom:", u"カスタム:"), 24, top + 58, 40, 8, kLabel),
        C(unitsId, u"EDIT", u"", 70, top + 56, 40, 12, kEdit),
        C(kStatic, u"STATIC", t(u"drawing units = ", u"図面単位 = "), 112, top + 58, 50, 8, kLabel),
        C(pointsId, u"EDIT", u"", 164, top + 56, 40, 12, kEdit),
        C(kStatic, u"STATIC", std::move(pointsText), 206, top + 58, 62, 8, kLabel),
        C(checkId, u"BUTTON", std::move(checkText), 24, top + 74, 200, 10, kCheck),
        C(buttonId, u"BUTTON", u"...", 240, top + 72, 20, 14, kPush),
    };
    p.controls.insert(p.controls.end(), controls.begin(), controls.end());
  };
  group(7, t(u"Cell Scale", u"セルの尺度"), IDC_CELL_AUTOFIT,
        t(u"Autofit cell to font height", u"フォントの高さにセルを合わせる"), IDC_CELL_SCALE,
        IDC_CELL_SCALE_LIST, IDC_CELL_DRAWING_UNITS, IDC_CELL_EXCEL_POINTS,
        t(u"Excel points", u"Excelポイント"), IDC_SET_CELL_SIZES,
        t(u"Set the column widths and row heights.", u"列の幅と行の高さを設定する。"),
        IDC_CELL_SIZES_BUTTON);
  group(103, t(u"Text Height", u"文字の高さ"), IDC_TEXT_AUTOFIT,
        t(u"Autofit font height to cell", u"セルにフォントの高さを合わせる"), IDC_TEXT_SCALE,
        IDC_TEXT_SCALE_LIST, IDC_TEXT_DRAWING_UNITS, IDC_TEXT_EXCEL_POINTS,
        t(u"Excel font points", u"Excelフォントポイント"), IDC_SET_TEXT_HEIGHTS,
        t(u"Set the text heights.", u"文字の高さを設定する。"), IDC_FONT_SIZES_BUTTON);
  return p;
}

DialogTemplate ObjectPage(const Texts& t) {
  DialogTemplate p = Page(kObjectPage, t(u"Object && Font Map", u"オブジェクトとフォント"));
  p.controls = {
      C(kStatic, u"BUTTON", t(u"Table", u"表"), 7, 7, 130, 40, kGroupBox),
      C(IDC_ANONYMOUS_BLOCK, u"BUTTON", t(u"Anonymous Block", u"無名ブロック"), 14, 19, 110, 10,
        kFirstRadio),
      C(IDC_AUTOCAD_TABLE, u"BUTTON", t(u"AutoCAD Table", u"AutoCADテーブル"), 14, 31, 110, 10,
        kRadio),
      C(kStatic, u"BUTTON", t(u"Border", u"罫線"), 143, 7, 130, 40, kGroupBox),
      C(IDC_POLYLINE, u"BUTTON", t(u"Polyline", u"ポリライン"), 150, 19, 110, 10, kFirstRadio),
      C(IDC_LINE, u"BUTTON", t(u"Line", u"線分"), 150, 31, 110, 10, kRadio),
      C(kStatic, u"BUTTON", t(u"Font", u"フォント"), 7, 52, 266, 54, kGroupBox),
      C(IDC_AUTOCAD_FONT, u"BUTTON", t(u"AutoCAD Font", u"AutoCADフォント"), 14, 64, 110, 10,
        kFirstRadio),
      C(IDC_EXCEL_FONT, u"BUTTON", t(u"Excel Font", u"Excelフォント"), 14, 76, 110, 10, kRadio),
      C(kStatic, u"STATIC", t(u"Text Object:", u"文字オブジェクト:"), 14, 90, 60, 8, kLabel),
      C(IDC_TEXT_OBJECT, u"COMBOBOX", u"", 80, 88, 70, 60, kDropList),
      C(IDC_MASK_TEXT, u"BUTTON", t(u"Mask Text", u"文字をマスク"), 160, 90, 80, 10,
        (kCheck & ~0x10000000u)),
      C(kStatic, u"BUTTON", t(u"Import Object", u"読み込むオブジェクト"), 7, 111, 266, 82,
        kGroupBox),
      C(IDC_IMPORT_BORDER, u"BUTTON", t(u"Border", u"罫線"), 14, 123, 80, 10, kCheck),
      C(IDC_IMPORT_TEXT, u"BUTTON", t(u"Text", u"文字"), 14, 135, 80, 10, kCheck),
      C(IDC_IMPORT_PATTERN, u"BUTTON", t(u"Pattern", u"パターン"), 14, 147, 80, 10, kCheck),
      C(IDC_IMPORT_SHADING, u"BUTTON", t(u"Shading", u"網掛け"), 14, 159, 80, 10, kCheck),
      C(IDC_IMPORT_AUTOSHAPE, u"BUTTON", t(u"AutoShape", u"オートシェイプ"), 100, 123, 80, 10,
        kCheck),
      C(IDC_IMPORT_PICTURE, u"BUTTON", t(u"Picture", u"画像"), 100, 135, 80, 10, kCheck),
      C(IDC_IMPORT_CHART, u"BUTTON", t(u"Chart", u"グラフ"), 100, 147, 80, 10, kCheck),
      C(IDC_FORM_CONTROL, u"BUTTON", t(u"Form Control", u"フォームコントロール"), 100, 159, 80, 10,
        kCheck),
      C(IDC_WHITE_BORDER, u"BUTTON", t(u"White Border", u"白い罫線"), 186, 123, 80, 10, kCheck),
      C(IDC_WHITE_SHADING, u"BUTTON", t(u"White Shading", u"白い網掛け"), 186, 135, 80, 10, kCheck),
      C(IDC_HAS_TITLE_ROW, u"BUTTON", t(u"Has Title Row", u"タイトル行あり"), 14, 123, 200, 10,
        kCheck),
      C(IDC_HAS_HEADER_ROW, u"BUTTON", t(u"Has Header Row", u"見出し行あり"), 14, 135, 200, 10,
        kCheck),
      C(IDC_APPLY_TABLE_ALIGN, u"BUTTON",
        t(u"Apply Table Style's Text Alignment", u"テーブルスタイルの文字配置を適用"), 14, 147, 200,
        10, kCheck),
  };
  return p;
}

DialogTemplate OtherPage(const Texts& t) {
  DialogTemplate p = Page(kOtherPage, t(u"Other", u"その他"));
  p.controls = {
      C(kStatic, u"STATIC", t(u"Rotation Degree:", u"回転角度:"), 7, 9, 70, 8, kLabel),
      C(IDC_ROTATION, u"EDIT", u"", 80, 7, 50, 12, kEdit),
      C(kStatic, u"STATIC", t(u"Pictures Folder:", u"画像フォルダ:"), 7, 27, 70, 8, kLabel),
      C(IDC_PICTURES_FOLDER, u"EDIT", u"", 80, 25, 166, 12, kEdit),
      C(IDC_BROWSE_FOLDER, u"BUTTON", u"...", 250, 24, 20, 14, kPush),
      C(kStatic, u"STATIC", t(u"Link Path Type:", u"リンクパスの種類:"), 7, 45, 70, 8, kLabel),
      C(IDC_LINK_PATH_TYPE, u"COMBOBOX", u"", 80, 43, 90, 60, kDropList),
      C(IDC_OFFSET_DESCENDERS, u"BUTTON", t(u"Offset Decenders:", u"ディセンダーをずらす:"), 7, 62,
        80, 10, kCheck),
      C(IDC_DESCENDER_CHARS, u"EDIT", u"", 90, 60, 60, 12, kEdit),
      C(kStatic, u"STATIC", t(u"Points:", u"ポイント:"), 156, 62, 30, 8, kHidden | kGroup),
      C(IDC_DESCENDER_OFFSET, u"EDIT", u"", 190, 60, 40, 12, kEdit & ~0x10000000u),
      C(IDC_PRINT_AREA_ONLY, u"BUTTON", t(u"Import the print area only", u"印刷範囲のみ読み込む"),
        7, 80, 200, 10, kCheck),
      C(IDC_USE_RANGE_NAME, u"BUTTON", t(u"Use Range Name", u"範囲名を使う"), 7, 94, 200, 10,
        kCheck),
      C(IDC_EMBED_WORKBOOK, u"BUTTON", t(u"Embed Workbook", u"ブックを埋め込む"), 7, 108, 200, 10,
        kCheck),
      C(IDC_PARAGRAPH, u"BUTTON", t(u"Paragraph", u"段落"), 7, 124, 60, 10, kCheck),
      C(kStatic, u"STATIC", t(u"Line Spacing:", u"行間:"), 80, 126, 50, 8, kLabel),
      C(IDC_LINE_SPACING, u"EDIT", u"", 134, 124, 40, 12, kEdit),
      C(kStatic, u"STATIC", t(u"Insertion Point:", u"挿入基点:"), 7, 144, 70, 8, kHidden | kGroup),
      C(IDC_INSERTION_POINT, u"COMBOBOX", u"", 80, 142, 90, 60, kDropList & ~0x10000000u),
  };
  return p;
}

DialogTemplate Dialog(ui::ResourceId id, std::u16string caption, int cx, int cy) {
  DialogTemplate d;
  d.id = std::move(id);
  d.caption = std::move(caption);
  d.cx = cx;
  d.cy = cy;
  d.fontName = u"MS Shell Dlg";
  d.style = kDialogStyle;
  return d;
}

DialogTemplate TableSizeDialog(const Texts& t) {
  DialogTemplate d =
      Dialog(IDD_TABLE_SIZE, t(u"Set the column widths and row heights", u"列の幅と行の高さの設定"),
             300, 200);
  d.controls = {
      C(kStatic, u"STATIC", t(u"Width / Height in AutoCAD:", u"AutoCADでの幅 / 高さ:"), 7, 9, 100,
        8, kLabel),
      C(IDC_SIZE_VALUE, u"EDIT", u"", 110, 7, 50, 12, kEdit),
      C(kStatic, u"STATIC", t(u"Drawing Units", u"図面単位"), 164, 9, 60, 8, kLabel),
      C(kStatic, u"STATIC", t(u"Column Widths:", u"列の幅:"), 7, 26, 100, 8, kLabel),
      C(IDC_COLUMN_LIST, u"SysListView32", u"", 7, 36, 130, 130, kReportList),
      C(IDC_ADD_COLUMN, u"BUTTON", u"+", 7, 170, 20, 14, kPush),
      C(IDC_REMOVE_COLUMN, u"BUTTON", u"-", 30, 170, 20, 14, kPush),
      C(kStatic, u"STATIC", t(u"Row Heights:", u"行の高さ:"), 150, 26, 100, 8, kLabel),
      C(IDC_ROW_LIST, u"SysListView32", u"", 150, 36, 130, 130, kReportList),
      C(IDC_ADD_ROW, u"BUTTON", u"+", 150, 170, 20, 14, kPush),
      C(IDC_REMOVE_ROW, u"BUTTON", u"-", 173, 170, 20, 14, kPush),
      C(1, u"BUTTON", u"OK", 190, 182, 50, 14, kPush | 0x1),
      C(2, u"BUTTON", t(u"Cancel", u"キャンセル"), 244, 182, 50, 14, kPush),
  };
  return d;
}

DialogTemplate FontSizesDialog(const Texts& t) {
  DialogTemplate d = Dialog(IDD_FONT_SIZES, t(u"Font Size Map", u"フォントサイズの対応"), 260, 210);
  d.controls = {
      C(kStatic, u"STATIC", t(u"Font Size in Excel:", u"Excelのフォントサイズ:"), 7, 9, 90, 8,
        kLabel),
      C(IDC_FONT_POINTS, u"COMBOBOX", u"", 100, 7, 50, 120, kEditableDropDown),
      C(kStatic, u"STATIC", t(u"Points", u"ポイント"), 154, 9, 40, 8, kLabel),
      C(kStatic, u"STATIC", t(u"Text Height in AutoCAD:", u"AutoCADでの文字の高さ:"), 7, 27, 90, 8,
        kLabel),
      C(IDC_TEXT_HEIGHT, u"EDIT", u"", 100, 25, 50, 12, kEdit),
      C(kStatic, u"STATIC", t(u"Drawing Units", u"図面単位"), 154, 27, 60, 8, kLabel),
      C(kStatic, u"STATIC", t(u"Text Width in AutoCAD:", u"AutoCADでの文字の幅:"), 7, 45, 90, 8,
        kLabel),
      C(IDC_TEXT_WIDTH, u"EDIT", u"", 100, 43, 50, 12, kEdit),
      C(kStatic, u"STATIC", t(u"Drawing Units", u"図面単位"), 154, 45, 60, 8, kLabel),
      C(IDC_ADD_FONT_SIZE, u"BUTTON", t(u"Add", u"追加"), 200, 7, 50, 14, kPush),
      C(IDC_REMOVE_FONT_SIZE, u"BUTTON", t(u"Remove", u"削除"), 200, 25, 50, 14, kPush),
      C(IDC_FONT_SIZE_LIST, u"SysListView32", u"", 7, 62, 246, 120, kReportList),
      C(1, u"BUTTON", u"OK", 150, 190, 50, 14, kPush | 0x1),
      C(2, u"BUTTON", t(u"Cancel", u"キャンセル"), 204, 190, 50, 14, kPush),
  };
  return d;
}

ui::MenuTemplate TemplateMenu(const Texts& t) {
  ui::MenuTemplate menu;
  menu.id = IDR_TEMPLATE_MENU;
  menu.items = {ui::MenuItem{
      0,
      u"Template",
      {ui::MenuItem{ID_LOAD_FROM_FILE, t(u"Load from file", u"ファイルから読み込む"), {}},
       ui::MenuItem{ID_SAVE_TO_FILE, t(u"Save to file", u"ファイルに保存"), {}}}}};
  return menu;
}

}  // namespace

void AddOptionsResources(ui::ResourceTable& table, ui::Language language) {
  const Texts t(language);
  table.strings[IDS_TEMPLATE] = t(u"Template", u"テンプレート");
  for (auto& dialog : {LayerColorPage(t), ScalePage(t), ObjectPage(t), OtherPage(t),
                       TableSizeDialog(t), FontSizesDialog(t)}) {
    table.dialogs.push_back(dialog);
  }
  table.menus.push_back(TemplateMenu(t));
}

}  // namespace vx::resources
