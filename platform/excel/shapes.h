// The drawing layer of a worksheet as the Excel and Office object models give it: shapes,
// their line, fill, adjustments and text frames, form controls and charts. Numbers are the
// Office enumerations (MsoShapeType, MsoAutoShapeType, MsoTriState, MsoLineDashStyle,
// MsoArrowhead*, MsoConnectorType, MsoTextOrientation, MsoBulletType, MsoNumberedBulletStyle,
// MsoFillType, MsoPatternType)
// and Excel's (XlFormControl, alignment constants). Every call may throw com::ComError.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/excel/range.h"

namespace vx::excel {

using com::ComPtr;
using com::IDispatch;
using com::MakeGuid;
using com::Variant;

struct Shape;
struct ShapeRange;
struct LineFormat;
struct FillFormat;
struct Adjustments;
struct ConnectorFormat;
struct TextFrame;
struct TextFrame2;
struct ControlFormat;
struct OLEFormat;
struct Chart;

// MsoShapeType values the add-in tells apart.
constexpr std::int32_t msoAutoShape = 1;
constexpr std::int32_t msoChart = 3;
constexpr std::int32_t msoGroup = 6;
constexpr std::int32_t msoFormControl = 8;
constexpr std::int32_t msoLine = 9;
constexpr std::int32_t msoOLEControlObject = 12;
constexpr std::int32_t msoPicture = 13;
constexpr std::int32_t msoTextBox = 17;
// MsoFillType.
constexpr std::int32_t msoFillSolid = 1;
constexpr std::int32_t msoFillPatterned = 2;
constexpr std::int32_t msoFillGradient = 3;
constexpr std::int32_t msoFillPicture = 6;
// MsoTriState.
constexpr std::int32_t msoTrue = -1;
constexpr std::int32_t msoFalse = 0;
constexpr std::int32_t msoTriStateMixed = -2;

struct Shapes : IDispatch {
  static constexpr com::IID iid = MakeGuid("{0002443A-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t Count() = 0;
  virtual ComPtr<Shape> Item(const Variant& index) = 0;  // 1-based number or name
};

// The members of a group.
struct GroupShapes : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000C0316-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t Count() = 0;
  virtual ComPtr<Shape> Item(const Variant& index) = 0;
};

struct Shape : IDispatch {
  static constexpr com::IID iid = MakeGuid("{00024439-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::u16string Name() = 0;
  virtual std::int32_t Type() = 0;
  virtual std::int32_t AutoShapeType() = 0;
  virtual std::int32_t Connector() = 0;  // tri-state
  // Geometry in points from the sheet's top-left corner; rotation in degrees, clockwise.
  virtual double Left() = 0;
  virtual double Top() = 0;
  virtual double Width() = 0;
  virtual double Height() = 0;
  virtual double Rotation() = 0;
  virtual std::int32_t Visible() = 0;         // tri-state
  virtual std::int32_t HorizontalFlip() = 0;  // tri-state
  virtual std::int32_t VerticalFlip() = 0;    // tri-state
  virtual ComPtr<excel::GroupShapes> GroupItems() = 0;
  virtual ComPtr<excel::LineFormat> Line() = 0;
  virtual ComPtr<excel::FillFormat> Fill() = 0;
  virtual ComPtr<excel::Adjustments> Adjustments() = 0;
  virtual ComPtr<excel::ConnectorFormat> ConnectorFormat() = 0;
  virtual ComPtr<excel::TextFrame> TextFrame() = 0;
  virtual ComPtr<excel::TextFrame2> TextFrame2() = 0;
  virtual ComPtr<excel::ControlFormat> ControlFormat() = 0;
  virtual std::int32_t FormControlType() = 0;  // XlFormControl
  virtual ComPtr<excel::OLEFormat> OLEFormat() = 0;
  virtual ComPtr<excel::Chart> Chart() = 0;
  // Puts the shape on the clipboard: a picture as its image, any other shape as a metafile.
  virtual void Copy() = 0;
};

struct ColorFormat : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000C0312-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t RGB() = 0;
};

struct LineFormat : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000C0317-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t Visible() = 0;  // tri-state
  virtual double Weight() = 0;         // points
  virtual double Transparency() = 0;   // 0 to 1
  virtual std::int32_t DashStyle() = 0;
  virtual ComPtr<ColorFormat> ForeColor() = 0;
  virtual std::int32_t BeginArrowheadStyle() = 0;
  virtual std::int32_t BeginArrowheadLength() = 0;
  virtual std::int32_t BeginArrowheadWidth() = 0;
  virtual std::int32_t EndArrowheadStyle() = 0;
  virtual std::int32_t EndArrowheadLength() = 0;
  virtual std::int32_t EndArrowheadWidth() = 0;
};

// One colour of a gradient fill and where along the gradient it lies.
// (Interfaces of this layer alone carry IIDs of their own.)
struct GradientStop : IDispatch {
  static constexpr com::IID iid = MakeGuid("{76FC5356-2436-42B0-B04F-3327F4BD429F}");
  using Base = IDispatch;

  virtual ComPtr<ColorFormat> Color() = 0;
  virtual double Position() = 0;      // 0 to 1
  virtual double Transparency() = 0;  // 0 to 1
};

struct GradientStops : IDispatch {
  static constexpr com::IID iid = MakeGuid("{3273D0FD-8B04-49DC-B29E-943368366265}");
  using Base = IDispatch;

  virtual std::int32_t Count() = 0;
  virtual ComPtr<GradientStop> Item(std::int32_t index) = 0;  // 1-based, by position
};

struct FillFormat : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000C0314-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t Visible() = 0;  // tri-state
  virtual double Transparency() = 0;   // 0 to 1
  // Solid: the colour; gradient: its first and last stops; pattern: foreground, background.
  virtual ComPtr<ColorFormat> ForeColor() = 0;
  virtual ComPtr<ColorFormat> BackColor() = 0;
  virtual std::int32_t Type() = 0;     // MsoFillType
  virtual std::int32_t Pattern() = 0;  // MsoPatternType; -2 unless patterned
  // Gradient fills only; others throw.
  virtual ComPtr<excel::GradientStops> GradientStops() = 0;
  virtual double GradientAngle() = 0;  // degrees, linear gradients
};

struct Adjustments : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000C0310-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t Count() = 0;
  virtual double Item(std::int32_t index) = 0;  // 1-based
};

struct ConnectorFormat : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000C0313-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t Type() = 0;  // 1 straight, 2 elbow, 3 curve
};

// The text of a shape with Excel's Characters and alignment constants.
struct TextFrame : IDispatch {
  static constexpr com::IID iid = MakeGuid("{0002443D-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  // The characters from a 1-based start, `length` of them; both omitted: the whole text.
  virtual ComPtr<excel::Characters> Characters(const Variant& start, const Variant& length) = 0;
  virtual std::int32_t HorizontalAlignment() = 0;
  virtual std::int32_t VerticalAlignment() = 0;
  virtual std::int32_t Orientation() = 0;
};

struct Font2;
struct ParagraphFormat2;
struct BulletFormat2;

// A run of the Office text model: a whole text, or paragraphs of it.
struct TextRange2 : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000C0397-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t Count() = 0;
  virtual std::u16string Text() = 0;
  // Paragraphs from a 1-based start, `length` of them; -1, -1: all of them.
  virtual ComPtr<TextRange2> Paragraphs(std::int32_t start, std::int32_t length) = 0;
  virtual ComPtr<excel::Font2> Font() = 0;
  virtual ComPtr<excel::ParagraphFormat2> ParagraphFormat() = 0;
};

struct TextFrame2 : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000C0398-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual ComPtr<TextRange2> TextRange() = 0;
};

struct Font2 : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000C039A-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t Bold() = 0;            // tri-state
  virtual std::int32_t UnderlineStyle() = 0;  // 0 none
  virtual std::u16string Name() = 0;
};

struct ParagraphFormat2 : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000C0399-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t IndentLevel() = 0;  // 1 to 9
  virtual ComPtr<BulletFormat2> Bullet() = 0;
};

struct BulletFormat2 : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000C03BB-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t Type() = 0;       // 0 none, 1 unnumbered, 2 numbered, -2 mixed
  virtual std::int32_t Character() = 0;  // the bullet symbol, one UTF-16 unit
  virtual ComPtr<Font2> Font() = 0;
  virtual std::int32_t Style() = 0;   // MsoNumberedBulletStyle: 2 "1)", 3 "1."
  virtual std::int32_t Number() = 0;  // the paragraph's number in its list
};

struct ControlFormat : IDispatch {
  static constexpr com::IID iid = MakeGuid("{00024440-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual std::int32_t Value() = 0;
  virtual std::int32_t ListIndex() = 0;  // 0: nothing selected
  virtual std::u16string ListFillRange() = 0;
  virtual std::int32_t Max() = 0;
  virtual std::int32_t Min() = 0;
};

// An embedded or ActiveX object; Object is its automation object.
struct OLEFormat : IDispatch {
  static constexpr com::IID iid = MakeGuid("{00024441-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  virtual ComPtr<IDispatch> Object() = 0;
};

struct Chart : IDispatch {
  static constexpr com::IID iid = MakeGuid("{000208D6-0000-0000-C000-000000000046}");
  using Base = IDispatch;

  // Writes the chart as an image file of the filter's kind ("png"); true when written.
  virtual bool Export(const std::u16string& fileName, const Variant& filterName,
                      const Variant& interactive) = 0;
};

// XlFormControl.
constexpr std::int32_t xlButtonControl = 0;
constexpr std::int32_t xlCheckBox = 1;
constexpr std::int32_t xlDropDown = 2;
constexpr std::int32_t xlEditBox = 3;
constexpr std::int32_t xlGroupBox = 4;
constexpr std::int32_t xlLabel = 5;
constexpr std::int32_t xlListBox = 6;
constexpr std::int32_t xlOptionButton = 7;
constexpr std::int32_t xlScrollBar = 8;
constexpr std::int32_t xlSpinner = 9;

}  // namespace vx::excel
