// The Office numbers of drawing objects: shape types, auto-shape types of the preset
// geometries, connector types, numbering styles and adjustment values.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "spreadsheet/model/drawing.h"

namespace vx::spreadsheet::model {
namespace {

struct PresetType {
  std::string_view preset;
  std::int32_t type;
};

// Preset geometry names and their MsoAutoShapeType, sorted by name.
constexpr std::array kPresetTypes = std::to_array<PresetType>({
    {"accentBorderCallout1", 121},
    {"accentBorderCallout2", 122},
    {"accentBorderCallout3", 123},
    {"accentCallout1", 113},
    {"accentCallout2", 114},
    {"accentCallout3", 115},
    {"actionButtonBackPrevious", 129},
    {"actionButtonBeginning", 131},
    {"actionButtonBlank", 125},
    {"actionButtonDocument", 134},
    {"actionButtonEnd", 132},
    {"actionButtonForwardNext", 130},
    {"actionButtonHelp", 127},
    {"actionButtonHome", 126},
    {"actionButtonInformation", 128},
    {"actionButtonMovie", 136},
    {"actionButtonReturn", 133},
    {"actionButtonSound", 135},
    {"arc", 25},
    {"bentArrow", 41},
    {"bentUpArrow", 44},
    {"bevel", 15},
    {"blockArc", 20},
    {"borderCallout1", 109},
    {"borderCallout2", 110},
    {"borderCallout3", 111},
    {"bracePair", 27},
    {"bracketPair", 26},
    {"callout1", 117},
    {"callout2", 118},
    {"callout3", 119},
    {"can", 13},
    {"chartPlus", 174},
    {"chartStar", 173},
    {"chartX", 172},
    {"chevron", 52},
    {"chord", 161},
    {"circularArrow", 60},
    {"cloud", 182},
    {"cloudCallout", 108},
    {"corner", 162},
    {"cornerTabs", 169},
    {"cube", 14},
    {"curvedDownArrow", 48},
    {"curvedLeftArrow", 46},
    {"curvedRightArrow", 45},
    {"curvedUpArrow", 47},
    {"decagon", 144},
    {"diagStripe", 141},
    {"diamond", 4},
    {"dodecagon", 146},
    {"donut", 18},
    {"doubleWave", 104},
    {"downArrow", 36},
    {"downArrowCallout", 56},
    {"ellipse", 9},
    {"ellipseRibbon", 100},
    {"ellipseRibbon2", 99},
    {"flowChartAlternateProcess", 62},
    {"flowChartCollate", 79},
    {"flowChartConnector", 73},
    {"flowChartDecision", 63},
    {"flowChartDelay", 84},
    {"flowChartDisplay", 88},
    {"flowChartDocument", 67},
    {"flowChartExtract", 81},
    {"flowChartInputOutput", 64},
    {"flowChartInternalStorage", 66},
    {"flowChartMagneticDisk", 86},
    {"flowChartMagneticDrum", 87},
    {"flowChartMagneticTape", 85},
    {"flowChartManualInput", 71},
    {"flowChartManualOperation", 72},
    {"flowChartMerge", 82},
    {"flowChartMultidocument", 68},
    {"flowChartOfflineStorage", 139},
    {"flowChartOffpageConnector", 74},
    {"flowChartOnlineStorage", 83},
    {"flowChartOr", 78},
    {"flowChartPredefinedProcess", 65},
    {"flowChartPreparation", 70},
    {"flowChartProcess", 61},
    {"flowChartPunchedCard", 75},
    {"flowChartPunchedTape", 76},
    {"flowChartSort", 80},
    {"flowChartSummingJunction", 77},
    {"flowChartTerminator", 69},
    {"foldedCorner", 16},
    {"frame", 158},
    {"funnel", 177},
    {"gear6", 175},
    {"gear9", 176},
    {"halfFrame", 159},
    {"heart", 21},
    {"heptagon", 145},
    {"hexagon", 10},
    {"homePlate", 51},
    {"horizontalScroll", 102},
    {"irregularSeal1", 89},
    {"irregularSeal2", 90},
    {"leftArrow", 34},
    {"leftArrowCallout", 54},
    {"leftBrace", 31},
    {"leftBracket", 29},
    {"leftCircularArrow", 179},
    {"leftRightArrow", 37},
    {"leftRightArrowCallout", 57},
    {"leftRightCircularArrow", 180},
    {"leftRightRibbon", 140},
    {"leftRightUpArrow", 40},
    {"leftUpArrow", 43},
    {"lightningBolt", 22},
    {"lineInv", 183},
    {"mathDivide", 166},
    {"mathEqual", 167},
    {"mathMinus", 164},
    {"mathMultiply", 165},
    {"mathNotEqual", 168},
    {"mathPlus", 163},
    {"moon", 24},
    {"noSmoking", 19},
    {"nonIsoscelesTrapezoid", 143},
    {"notchedRightArrow", 50},
    {"octagon", 6},
    {"parallelogram", 2},
    {"pentagon", 12},
    {"pie", 142},
    {"pieWedge", 178},
    {"plaque", 28},
    {"plaqueTabs", 171},
    {"plus", 11},
    {"quadArrow", 39},
    {"quadArrowCallout", 59},
    {"rect", 1},
    {"ribbon", 98},
    {"ribbon2", 97},
    {"rightArrow", 33},
    {"rightArrowCallout", 53},
    {"rightBrace", 32},
    {"rightBracket", 30},
    {"round1Rect", 151},
    {"round2DiagRect", 153},
    {"round2SameRect", 152},
    {"roundRect", 5},
    {"rtTriangle", 8},
    {"smileyFace", 17},
    {"snip1Rect", 155},
    {"snip2DiagRect", 157},
    {"snip2SameRect", 156},
    {"snipRoundRect", 154},
    {"squareTabs", 170},
    {"star10", 149},
    {"star12", 150},
    {"star16", 94},
    {"star24", 95},
    {"star32", 96},
    {"star4", 91},
    {"star5", 92},
    {"star6", 147},
    {"star7", 148},
    {"star8", 93},
    {"stripedRightArrow", 49},
    {"sun", 23},
    {"swooshArrow", 181},
    {"teardrop", 160},
    {"trapezoid", 3},
    {"triangle", 7},
    {"upArrow", 35},
    {"upArrowCallout", 55},
    {"upDownArrow", 38},
    {"upDownArrowCallout", 58},
    {"uturnArrow", 42},
    {"verticalScroll", 101},
    {"wave", 103},
    {"wedgeEllipseCallout", 107},
    {"wedgeRectCallout", 105},
    {"wedgeRoundRectCallout", 106},
});

constexpr std::int32_t kMixed = -2;
constexpr std::int32_t kNotPrimitive = 138;

bool StartsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

bool IsConnectorPreset(std::string_view preset) {
  return preset == "straightConnector1" || StartsWith(preset, "bentConnector") ||
         StartsWith(preset, "curvedConnector");
}

struct Adjustment {
  std::string_view name;
  double fileDefault;
  bool angle;  // 60000ths of a degree in the file, degrees in the object model
};

struct PresetAdjustmentList {
  std::string_view preset;
  std::array<Adjustment, 3> adjustments;
  std::size_t count;
};

// The defaults of the presets that the import reads adjustments of, and of a few others.
constexpr std::array kPresetAdjustments = std::to_array<PresetAdjustmentList>({
    {"arc", {{{"adj1", 16200000, true}, {"adj2", 0, true}}}, 2},
    {"bentConnector2", {}, 0},
    {"bentConnector3", {{{"adj1", 50000, false}}}, 1},
    {"bentConnector4", {{{"adj1", 50000, false}, {"adj2", 50000, false}}}, 2},
    {"bentConnector5",
     {{{"adj1", 50000, false}, {"adj2", 50000, false}, {"adj3", 50000, false}}},
     3},
    {"blockArc", {{{"adj1", 10800000, true}, {"adj2", 0, true}, {"adj3", 25000, false}}}, 3},
    {"can", {{{"adj", 25000, false}}}, 1},
    {"chord", {{{"adj1", 2700000, true}, {"adj2", 16200000, true}}}, 2},
    {"cube", {{{"adj", 25000, false}}}, 1},
    {"curvedConnector3", {{{"adj1", 50000, false}}}, 1},
    {"curvedConnector4", {{{"adj1", 50000, false}, {"adj2", 50000, false}}}, 2},
    {"curvedConnector5",
     {{{"adj1", 50000, false}, {"adj2", 50000, false}, {"adj3", 50000, false}}},
     3},
    {"downArrow", {{{"adj1", 50000, false}, {"adj2", 50000, false}}}, 2},
    {"hexagon", {{{"adj", 25000, false}}}, 1},
    {"leftArrow", {{{"adj1", 50000, false}, {"adj2", 50000, false}}}, 2},
    {"leftRightArrow", {{{"adj1", 50000, false}, {"adj2", 50000, false}}}, 2},
    {"octagon", {{{"adj", 29289, false}}}, 1},
    {"parallelogram", {{{"adj", 25000, false}}}, 1},
    {"pie", {{{"adj1", 0, true}, {"adj2", 16200000, true}}}, 2},
    {"plus", {{{"adj", 25000, false}}}, 1},
    {"rightArrow", {{{"adj1", 50000, false}, {"adj2", 50000, false}}}, 2},
    {"roundRect", {{{"adj", 16667, false}}}, 1},
    {"trapezoid", {{{"adj", 25000, false}}}, 1},
    {"triangle", {{{"adj", 50000, false}}}, 1},
    {"upArrow", {{{"adj1", 50000, false}, {"adj2", 50000, false}}}, 2},
    {"upDownArrow", {{{"adj1", 50000, false}, {"adj2", 50000, false}}}, 2},
});

// An angle of the file (60000ths of a degree, clockwise from east) as the object model gives
// it: degrees in (-180, 180].
double AngleDegrees(double fileValue) {
  double degrees = std::fmod(fileValue / 60000.0, 360.0);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

}  // namespace

std::optional<std::int32_t> AutoShapeTypeOfPreset(std::string_view preset) {
  const auto it = std::lower_bound(
      kPresetTypes.begin(), kPresetTypes.end(), preset,
      [](const PresetType& entry, std::string_view name) { return entry.preset < name; });
  if (it == kPresetTypes.end() || it->preset != preset) return std::nullopt;
  return it->type;
}

bool IsConnector(const DrawingObject& object) {
  if (object.kind == ObjectKind::Connector) return true;
  return object.kind == ObjectKind::Shape && IsConnectorPreset(object.geometry);
}

std::int32_t OfficeShapeType(const DrawingObject& object) {
  switch (object.kind) {
    case ObjectKind::Group:
      return 6;  // msoGroup
    case ObjectKind::Picture:
      return 13;  // msoPicture
    case ObjectKind::Chart:
      return 3;  // msoChart
    case ObjectKind::FormControl:
      return 8;  // msoFormControl
    case ObjectKind::OleControl:
      return 12;  // msoOLEControlObject
    case ObjectKind::Graphic:
      // msoSmartArt for a diagram, else an embedded OLE object.
      return object.graphicUri.find("/diagram") != std::string::npos ? 24 : 7;
    case ObjectKind::Shape:
    case ObjectKind::Connector:
      break;
  }
  if (object.geometry == "line") return 9;                                    // msoLine
  if (object.textBox) return 17;                                              // msoTextBox
  if (object.geometry.empty() && object.kind == ObjectKind::Shape) return 5;  // msoFreeform
  return 1;                                                                   // msoAutoShape
}

std::int32_t OfficeAutoShapeType(const DrawingObject& object) {
  switch (object.kind) {
    case ObjectKind::Group:
    case ObjectKind::Chart:
    case ObjectKind::FormControl:
    case ObjectKind::Graphic:
    case ObjectKind::OleControl:
      return kMixed;
    case ObjectKind::Picture:
      // A picture in its plain frame has no auto shape; one cropped to a shape has that one.
      if (object.geometry.empty() || object.geometry == "rect") return kMixed;
      return AutoShapeTypeOfPreset(object.geometry).value_or(kMixed);
    case ObjectKind::Shape:
    case ObjectKind::Connector:
      break;
  }
  if (object.geometry == "line" || IsConnectorPreset(object.geometry)) return kMixed;
  if (object.geometry.empty()) return kNotPrimitive;
  return AutoShapeTypeOfPreset(object.geometry).value_or(kNotPrimitive);
}

std::int32_t OfficeConnectorType(const DrawingObject& object) {
  const std::string_view preset = object.geometry;
  if (preset == "line" || preset == "straightConnector1") return 1;
  if (StartsWith(preset, "bentConnector")) return 2;
  if (StartsWith(preset, "curvedConnector")) return 3;
  return kMixed;
}

std::optional<std::int32_t> PatternTypeOfPreset(std::string_view preset) {
  // The file's preset patterns in the order of MsoPatternType, from 1.
  static constexpr std::array<std::string_view, 54> kPatterns = {
      "pct5",     "pct10",      "pct20",    "pct25",     "pct30",      "pct40",      "pct50",
      "pct60",    "pct70",      "pct75",    "pct80",     "pct90",      "dkHorz",     "dkVert",
      "dkDnDiag", "dkUpDiag",   "smCheck",  "trellis",   "ltHorz",     "ltVert",     "ltDnDiag",
      "ltUpDiag", "smGrid",     "dotDmnd",  "wdDnDiag",  "wdUpDiag",   "dashUpDiag", "dashDnDiag",
      "narVert",  "narHorz",    "dashVert", "dashHorz",  "lgConfetti", "lgGrid",     "horzBrick",
      "lgCheck",  "smConfetti", "zigZag",   "solidDmnd", "diagBrick",  "openDmnd",   "plaid",
      "sphere",   "weave",      "dotGrid",  "divot",     "shingle",    "wave",       "horz",
      "vert",     "cross",      "dnDiag",   "upDiag",    "diagCross"};
  const auto it = std::find(kPatterns.begin(), kPatterns.end(), preset);
  if (it == kPatterns.end()) return std::nullopt;
  return static_cast<std::int32_t>(it - kPatterns.begin()) + 1;
}

std::int32_t NumberedBulletStyleOf(std::string_view scheme) {
  // The file's schemes in the order of MsoNumberedBulletStyle's first sixteen values.
  static constexpr std::array<std::string_view, 16> kSchemes = {
      "alphaLcPeriod",    "alphaUcPeriod", "arabicParenR",     "arabicPeriod",
      "romanLcParenBoth", "romanLcParenR", "romanLcPeriod",    "romanUcPeriod",
      "alphaLcParenBoth", "alphaLcParenR", "alphaUcParenBoth", "alphaUcParenR",
      "arabicParenBoth",  "arabicPlain",   "romanUcParenBoth", "romanUcParenR"};
  const auto it = std::find(kSchemes.begin(), kSchemes.end(), scheme);
  return it == kSchemes.end() ? -1 : static_cast<std::int32_t>(it - kSchemes.begin());
}

std::vector<double> PresetAdjustments(std::string_view preset,
                                      std::span<const std::pair<std::string, double>> given) {
  const auto list =
      std::find_if(kPresetAdjustments.begin(), kPresetAdjustments.end(),
                   [&](const PresetAdjustmentList& entry) { return entry.preset == preset; });
  std::vector<double> values;
  if (list == kPresetAdjustments.end()) {
    // A preset without a table here: the file's values in its order, as fractions.
    for (const auto& [name, value] : given)
      values.push_back(value / 100000.0);
    return values;
  }
  for (std::size_t i = 0; i < list->count; ++i) {
    const Adjustment& adjustment = list->adjustments[i];
    double value = adjustment.fileDefault;
    for (const auto& [name, fileValue] : given) {
      if (name == adjustment.name) value = fileValue;
    }
    values.push_back(adjustment.angle ? AngleDegrees(value) : value / 100000.0);
  }
  return values;
}

}  // namespace vx::spreadsheet::model
