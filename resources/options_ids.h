// Identifiers of the options sheet's resources: page and dialog templates, controls, the
// Template menu and its string.
#pragma once

namespace vx::resources {

// Page templates (named) and the size dialogs (numbered).
inline constexpr char16_t kLayerColorPage[] = u"A1346D70-03DD-4ABF-86FC-E8E3EE16685E";
inline constexpr char16_t kScalePage[] = u"IDD_C6490801_37B6_4520_B168_398E08615BCF";
inline constexpr char16_t kObjectPage[] = u"BE29A112-E337-44F9-B850-1574A9C68CD4";
inline constexpr char16_t kOtherPage[] = u"E801CC5F-DFC6-4A46-AEBC-7F5BE9ADC46A";
constexpr int IDD_TABLE_SIZE = 217;
constexpr int IDD_FONT_SIZES = 218;

// The Template menu and the Template button's text.
constexpr int IDR_TEMPLATE_MENU = 216;
constexpr int IDS_TEMPLATE = 2005;
constexpr int ID_TEMPLATE_BUTTON = 32767;
constexpr int ID_LOAD_FROM_FILE = 32768;
constexpr int ID_SAVE_TO_FILE = 32769;

// Object and font page.
constexpr int IDC_ANONYMOUS_BLOCK = 1000;
constexpr int IDC_AUTOCAD_TABLE = 1002;
constexpr int IDC_POLYLINE = 1003;
constexpr int IDC_LINE = 1004;
constexpr int IDC_AUTOCAD_FONT = 205;
constexpr int IDC_EXCEL_FONT = 203;
constexpr int IDC_TEXT_OBJECT = 1028;
constexpr int IDC_IMPORT_BORDER = 1007;
constexpr int IDC_IMPORT_TEXT = 1008;
constexpr int IDC_IMPORT_PATTERN = 202;
constexpr int IDC_IMPORT_SHADING = 1009;
constexpr int IDC_IMPORT_AUTOSHAPE = 220;
constexpr int IDC_IMPORT_PICTURE = 230;
constexpr int IDC_IMPORT_CHART = 231;
constexpr int IDC_MASK_TEXT = 207;
constexpr int IDC_FORM_CONTROL = 263;
constexpr int IDC_WHITE_BORDER = 264;
constexpr int IDC_WHITE_SHADING = 265;
constexpr int IDC_HAS_TITLE_ROW = 266;
constexpr int IDC_HAS_HEADER_ROW = 267;
constexpr int IDC_APPLY_TABLE_ALIGN = 268;

// Layer and colour page.
constexpr int IDC_BORDER_LAYER = 1016;
constexpr int IDC_TEXT_LAYER = 248;
constexpr int IDC_SHAPE_LAYER = 257;
constexpr int IDC_IMAGE_LAYER = 260;
constexpr int IDC_FILL_LAYER = 204;
constexpr int IDC_FILL_BY_LAYER = 206;
constexpr int IDC_BORDER_BY_LAYER = 1018;
constexpr int IDC_BORDER_CONVERT = 1019;
constexpr int IDC_BORDER_BY_WEIGHT = 239;
constexpr int IDC_THIN_COLOUR = 242;
constexpr int IDC_THICK_COLOUR = 243;
constexpr int IDC_TEXT_BY_LAYER = 1023;
constexpr int IDC_TEXT_CONVERT = 1024;
constexpr int IDC_TEXT_BY_STYLE = 241;
constexpr int IDC_REGULAR_COLOUR = 244;
constexpr int IDC_BOLD_COLOUR = 245;

// Scale page.
constexpr int IDC_CELL_AUTOFIT = 1029;
constexpr int IDC_CELL_SCALE = 1030;
constexpr int IDC_CELL_SCALE_LIST = 1031;
constexpr int IDC_CELL_DRAWING_UNITS = 1032;
constexpr int IDC_CELL_EXCEL_POINTS = 1033;
constexpr int IDC_SET_CELL_SIZES = 270;
constexpr int IDC_CELL_SIZES_BUTTON = 272;
constexpr int IDC_TEXT_AUTOFIT = 1034;
constexpr int IDC_TEXT_SCALE = 1035;
constexpr int IDC_TEXT_SCALE_LIST = 1037;
constexpr int IDC_TEXT_DRAWING_UNITS = 1038;
constexpr int IDC_TEXT_EXCEL_POINTS = 1039;
constexpr int IDC_SET_TEXT_HEIGHTS = 271;
constexpr int IDC_FONT_SIZES_BUTTON = 273;

// Column-width and row-height dialog.
constexpr int IDC_SIZE_VALUE = 249;
constexpr int IDC_COLUMN_LIST = 246;
constexpr int IDC_ROW_LIST = 247;
constexpr int IDC_ADD_COLUMN = 253;
constexpr int IDC_REMOVE_COLUMN = 250;
constexpr int IDC_ADD_ROW = 255;
constexpr int IDC_REMOVE_ROW = 251;

// Font size map dialog.
constexpr int IDC_FONT_POINTS = 252;
constexpr int IDC_TEXT_HEIGHT = 254;
constexpr int IDC_TEXT_WIDTH = 261;
constexpr int IDC_ADD_FONT_SIZE = 256;
constexpr int IDC_REMOVE_FONT_SIZE = 258;
constexpr int IDC_FONT_SIZE_LIST = 259;

// Other page.
constexpr int IDC_ROTATION = 225;
constexpr int IDC_PICTURES_FOLDER = 227;
constexpr int IDC_BROWSE_FOLDER = 228;
constexpr int IDC_LINK_PATH_TYPE = 232;
constexpr int IDC_OFFSET_DESCENDERS = 233;
constexpr int IDC_DESCENDER_CHARS = 234;
constexpr int IDC_DESCENDER_OFFSET = 235;
constexpr int IDC_PRINT_AREA_ONLY = 221;
constexpr int IDC_USE_RANGE_NAME = 222;
constexpr int IDC_EMBED_WORKBOOK = 223;
constexpr int IDC_PARAGRAPH = 262;
constexpr int IDC_LINE_SPACING = 211;
constexpr int IDC_INSERTION_POINT = 269;

}  // namespace vx::resources
