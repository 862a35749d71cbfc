// The drawing layer of a worksheet: shapes, lines and connectors, text boxes, pictures with
// their media, charts with their cached series, form and ActiveX controls and groups, back to
// front. Geometry is kept as the file gives it (anchors and frames in EMU) and placed in points on
// the sheet by PlaceDrawing, once the widths and heights of the cells are known.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/model/styles.h"

namespace vx::spreadsheet::model {

inline constexpr double kEmuPerPoint = 12700;
inline constexpr std::int64_t kEmuPerPixel = 9525;

struct Rect {
  double left = 0;  // points from the sheet's top-left corner
  double top = 0;
  double width = 0;
  double height = 0;
};

// A cell corner plus an offset: cells counted from 0 as the file counts them, offsets in EMU.
struct AnchorMarker {
  std::uint32_t column = 0;
  std::int64_t columnOffset = 0;
  std::uint32_t row = 0;
  std::int64_t rowOffset = 0;
};

enum class AnchorKind : std::uint8_t { TwoCell, OneCell, Absolute };

// Where a top-level object is attached to the sheet.
struct Anchor {
  AnchorKind kind = AnchorKind::Absolute;
  AnchorMarker from;
  AnchorMarker to;              // TwoCell
  std::int64_t x = 0, y = 0;    // Absolute: position in EMU
  std::int64_t cx = 0, cy = 0;  // OneCell and Absolute: size in EMU
};

// The object's own frame (a:xfrm) in EMU; for a group member, in its group's child space.
struct Frame {
  std::int64_t x = 0, y = 0, cx = 0, cy = 0;
  double rotation = 0;  // degrees, clockwise
  bool flipH = false;
  bool flipV = false;
  // Groups: the child space their members' frames are given in.
  std::int64_t childX = 0, childY = 0, childCx = 0, childCy = 0;
};

// How the sheet shows an object: its box before it is turned, in points from the sheet's
// top-left corner, then its flips about the box's centre and its turn about that centre.
struct Placement {
  Rect box;
  double rotation = 0;  // degrees, clockwise
  bool flipH = false;
  bool flipV = false;
};

struct DrawingColor {
  std::uint32_t rgb = 0;  // 0xRRGGBB
  double alpha = 1;       // 1 opaque; Transparency is 1 - alpha
  friend bool operator==(const DrawingColor&, const DrawingColor&) = default;
};

enum class FillKind : std::uint8_t { None, Solid, Gradient, Pattern, Picture };

struct GradientStop {
  double position = 0;  // 0 to 1 along the gradient
  DrawingColor color;
};

struct ShapeFill {
  FillKind kind = FillKind::None;
  DrawingColor color;  // solid colour; a gradient's first stop; a pattern's foreground
  DrawingColor backColor{0xFFFFFF, 1};  // a gradient's last stop; a pattern's background
  std::vector<GradientStop> stops;      // Gradient: by position
  double gradientAngle = 0;             // Gradient: degrees clockwise of a linear gradient
  std::int32_t pattern = -2;            // Pattern: MsoPatternType; -2 for others
};

// The MsoPatternType of a preset pattern name ("pct5" 1, "cross" 51); nullopt for others.
std::optional<std::int32_t> PatternTypeOfPreset(std::string_view preset);

// Office numbers: MsoArrowheadStyle (1 none, 2 triangle, 3 open, 4 stealth, 5 diamond,
// 6 oval), MsoArrowheadLength (1 short, 2 medium, 3 long), MsoArrowheadWidth (1 narrow,
// 2 medium, 3 wide).
struct Arrowhead {
  std::int32_t style = 1;
  std::int32_t length = 2;
  std::int32_t width = 2;
  friend bool operator==(const Arrowhead&, const Arrowhead&) = default;
};

struct ShapeLine {
  bool visible = false;
  DrawingColor color;
  double weight = 0.75;   // points
  std::int32_t dash = 1;  // MsoLineDashStyle: 1 solid, 2 square dot, 3 round dot, 4 dash...
  Arrowhead head;         // the begin of the line
  Arrowhead tail;         // its end
};

// Text of shapes ---------------------------------------------------------------------------

struct ShapeFont {
  std::u16string name = u"Calibri";
  double size = 11;  // points
  bool bold = false;
  bool italic = false;
  Underline underline = Underline::None;  // double styles Double, every other style Single
  std::uint32_t color = 0;                // 0xRRGGBB
};

struct ShapeTextRun {
  std::u16string text;  // a line break inside a paragraph is U+000B
  ShapeFont font;
};

enum class BulletKind : std::uint8_t { None, Character, Number, Picture };

struct Bullet {
  BulletKind kind = BulletKind::None;
  char16_t character = 0;  // Character
  std::u16string font;     // Character: the bullet's own font (empty: the text's)
  std::string scheme;      // Number: the file's scheme name ("arabicPeriod")
  std::int32_t style = 0;  // Number: MsoNumberedBulletStyle (3 arabic period), -1 unknown
  std::uint32_t startAt = 1;
};

enum class ParagraphAlignment : std::uint8_t { Left, Center, Right, Justify, Distributed };

struct ShapeParagraph {
  std::vector<ShapeTextRun> runs;
  ParagraphAlignment alignment = ParagraphAlignment::Left;
  std::uint32_t level = 0;  // 0-8 as the file counts; IndentLevel is level + 1
  Bullet bullet;
  double marginLeft = 0;  // points
  double indent = 0;      // first line, points
  ShapeFont endFont;      // the font of an empty paragraph

  std::u16string Text() const;
  // The first run's font, or the end font for a paragraph without runs.
  const ShapeFont& FirstFont() const;
};

enum class TextAnchor : std::uint8_t { Top, Middle, Bottom, Justified, Distributed };
enum class TextOrientation : std::uint8_t {
  Horizontal,
  Vertical,     // vert: rotated 90 degrees clockwise
  Vertical270,  // vert270: rotated 270 degrees
  Stacked,      // wordArtVert: letters stacked
  EastAsian,    // eaVert
  Mongolian,    // mongolianVert
  StackedRtl    // wordArtVertRtl
};

struct ShapeText {
  std::vector<ShapeParagraph> paragraphs;
  TextAnchor anchor = TextAnchor::Top;
  bool anchorCenter = false;  // the text block centred horizontally
  TextOrientation orientation = TextOrientation::Horizontal;

  // Paragraphs joined by U+000A, as the object model's Characters report them.
  std::u16string Plain() const;
};

// Pictures, charts, controls ---------------------------------------------------------------

enum class ImageFormat : std::uint8_t { Unknown, Png, Jpeg, Gif, Bmp, Tiff, Emf, Wmf };

// Image bytes as the package holds them; shared by the pictures that use the same media.
struct Media {
  std::string part;  // "xl/media/image1.png"; empty for media built in memory
  std::vector<std::uint8_t> bytes;
  ImageFormat format = ImageFormat::Unknown;  // from the bytes, not from the name
};

// The format that the bytes start with.
ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes);
// "image/png"; "" for Unknown.
std::string_view ContentTypeOf(ImageFormat format);

enum class ChartKind : std::uint8_t {
  Column,
  Bar,
  Line,
  Pie,
  Area,
  Scatter,
  Doughnut,
  Radar,
  Bubble,
  Stock,
  Surface,
  Other
};
enum class ChartGrouping : std::uint8_t { Standard, Clustered, Stacked, PercentStacked };
enum class LegendPosition : std::uint8_t { None, Right, Left, Top, Bottom, TopRight };

struct ChartSeries {
  ChartKind kind = ChartKind::Column;  // the plot this series belongs to (combination charts)
  std::u16string name;
  std::vector<std::u16string> categories;      // texts of the category cache (or number cache)
  std::vector<std::optional<double>> values;   // empty points are nullopt
  std::vector<std::optional<double>> xValues;  // scatter and bubble: the x cache
  std::optional<std::uint32_t> color;          // 0xRRGGBB of the series' solid fill or line
};

struct Chart {
  ChartKind kind = ChartKind::Other;  // of the first plot
  ChartGrouping grouping = ChartGrouping::Standard;
  bool threeD = false;
  std::u16string title;
  bool autoTitleDeleted = false;
  std::vector<ChartSeries> series;
  std::u16string categoryAxisTitle;
  std::u16string valueAxisTitle;
  LegendPosition legend = LegendPosition::None;
  std::string part;  // "xl/charts/chart1.xml"; empty for charts built in memory
};

// XlFormControl numbers.
enum class ControlKind : std::int32_t {
  Button = 0,
  CheckBox = 1,
  DropDown = 2,
  EditBox = 3,
  GroupBox = 4,
  Label = 5,
  ListBox = 6,
  OptionButton = 7,
  ScrollBar = 8,
  Spinner = 9
};
enum class CheckState : std::uint8_t { Unchecked, Checked, Mixed };

struct FormControl {
  ControlKind kind = ControlKind::Button;
  std::u16string caption;
  std::optional<ShapeFont> captionFont;        // the caption's first font; none: the default font
  CheckState checked = CheckState::Unchecked;  // check boxes and option buttons
  std::int32_t value = 0;                      // scroll bars and spinners
  std::int32_t min = 0;
  std::int32_t max = 100;
  std::int32_t increment = 1;
  std::int32_t page = 10;
  std::u16string listFillRange;  // drop-downs and list boxes: "$A$1:$A$5"
  std::u16string linkedCell;
  std::uint32_t selected = 0;  // drop-downs and list boxes: 1-based, 0 none (ListIndex)
  std::uint32_t dropLines = 8;
  std::u16string macro;
};

// An ActiveX control of the sheet (its part xl/activeX/activeXN.xml): the class it is of and
// the properties it persisted, as the Forms controls keep them, in text.
struct ActiveXControl {
  std::string classId;  // "{8BD21D40-EC42-11CE-9E0D-00AA006002F3}", upper case
  std::u16string caption;
  std::u16string value;  // check boxes and option buttons: "1" on, "0" or empty off
};

// Objects ----------------------------------------------------------------------------------

enum class ObjectKind : std::uint8_t {
  Shape,        // xdr:sp: preset or custom geometry, text boxes
  Connector,    // xdr:cxnSp
  Picture,      // xdr:pic
  Chart,        // a graphic frame holding a chart
  Group,        // xdr:grpSp
  FormControl,  // a legacy control (VML and control properties)
  Graphic,      // another graphic frame: an OLE object, a diagram, a table
  OleControl    // an ActiveX control the sheet lists among its controls
};

struct DrawingObject {
  ObjectKind kind = ObjectKind::Shape;
  std::uint32_t id = 0;
  std::u16string name;
  std::u16string description;  // alternative text
  bool hidden = false;

  Anchor anchor;  // top-level objects
  Frame frame;
  // On the sheet, in points: set by PlaceDrawing (and by the builder). For a group member,
  // its box as if the groups around it were neither turned nor flipped.
  Rect bounds;
  // A group member as the sheet shows it: its box moved, turned and flipped with its groups'
  // (set by PlaceDrawing). Top-level objects have none: their bounds and frame say it.
  std::optional<Placement> shown;

  std::string geometry;  // the preset's name ("roundRect"); empty for a custom geometry
  bool textBox = false;
  // Adjustments as the object model reports them: fractions of the shape's size
  // (value / 100000), angles in degrees; the preset's defaults where the file gives none.
  std::vector<double> adjustments;
  ShapeFill fill;
  ShapeLine line;
  std::optional<ShapeText> text;

  std::shared_ptr<const Media> picture;   // Picture: null when the media is missing
  std::shared_ptr<const Chart> chart;     // Chart: null when the part is missing
  std::optional<FormControl> control;     // FormControl
  std::optional<ActiveXControl> activeX;  // OleControl
  std::string graphicUri;                 // Graphic: the graphicData uri
  std::vector<DrawingObject> members;     // Group, back to front
};

// The Office numbers the object model reports for an object.
std::int32_t OfficeShapeType(const DrawingObject& object);      // MsoShapeType
std::int32_t OfficeAutoShapeType(const DrawingObject& object);  // MsoAutoShapeType, -2 mixed
bool IsConnector(const DrawingObject& object);
std::int32_t OfficeConnectorType(const DrawingObject& object);  // 1 straight, 2 elbow, 3 curve
// The MsoAutoShapeType of a preset geometry name; nullopt for names without one.
std::optional<std::int32_t> AutoShapeTypeOfPreset(std::string_view preset);
// The MsoNumberedBulletStyle of an auto-numbering scheme name; -1 for others.
std::int32_t NumberedBulletStyleOf(std::string_view scheme);
// The adjustments of a preset in the object model's units: `given` holds the file's gd
// values by name ("adj", "adj1"...), absent ones take the preset's defaults.
std::vector<double> PresetAdjustments(std::string_view preset,
                                      std::span<const std::pair<std::string, double>> given);

// The left and top of cells in points (the object model's sheet layout answers it).
class CellGrid {
 public:
  virtual ~CellGrid() = default;
  virtual double ColumnLeft(std::uint32_t column) const = 0;  // 1-based
  virtual double RowTop(std::uint32_t row) const = 0;         // 1-based
};

// Sets `bounds` of every object and member from the anchors, the frames and the grid, and
// `shown` of every member: a turned or flipped group turns and flips its members about its
// centre, so that a member's rotation is the group's plus its own (minus its own under one
// flip) and its flips are its own, reversed by each flip of the group.
void PlaceDrawing(std::span<DrawingObject> objects, const CellGrid& grid);

// Where and how the sheet shows the object: `shown`, else its bounds with its frame's turn
// and flips.
Placement ShownPlacement(const DrawingObject& object);

}  // namespace vx::spreadsheet::model
