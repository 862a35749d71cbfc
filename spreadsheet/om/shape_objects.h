// Constructors of the drawing layer's objects: a shape and what hangs off it (line, fill,
// adjustments, connector, text frames, control, OLE object, chart). Each holds the workbook,
// which keeps the drawing object it reports alive; injected failures name them by the
// shape's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/excel/shapes.h"
#include "spreadsheet/model/drawing.h"
#include "spreadsheet/om/objects.h"

namespace vx::spreadsheet::om {

// One drawing object of a sheet: top-level or a member of a group.
struct ShapeRef {
  BookPtr book;
  std::size_t sheet = 0;
  const model::DrawingObject* object = nullptr;

  const model::DrawingObject& operator*() const { return *object; }
  const model::DrawingObject* operator->() const { return object; }
  const std::u16string& key() const { return object->name; }
};

// "This member can only be reached for another kind of shape", as the application says it.
inline constexpr com::HRESULT kNotForThisShape = static_cast<com::HRESULT>(0x80070057);
// A property the object has no value of ("Unable to get the ... property").
inline constexpr com::HRESULT kNoSuchProperty = static_cast<com::HRESULT>(0x800A03EC);

// An RGB value 0xRRGGBB as the object model reports colours: red + 256 green + 65536 blue.
std::int32_t ExcelRgbOf(std::uint32_t rrggbb);

com::ComPtr<excel::Shape> MakeShape(HostPtr host, ShapeRef shape);
com::ComPtr<excel::GroupShapes> MakeGroupShapes(HostPtr host, ShapeRef group);
com::ComPtr<excel::LineFormat> MakeLineFormat(HostPtr host, ShapeRef shape);
com::ComPtr<excel::FillFormat> MakeFillFormat(HostPtr host, ShapeRef shape);
com::ComPtr<excel::Adjustments> MakeAdjustments(HostPtr host, ShapeRef shape);
com::ComPtr<excel::ConnectorFormat> MakeConnectorFormat(HostPtr host, ShapeRef shape);
com::ComPtr<excel::TextFrame> MakeTextFrame(HostPtr host, ShapeRef shape);
com::ComPtr<excel::TextFrame2> MakeTextFrame2(HostPtr host, ShapeRef shape);
com::ComPtr<excel::ControlFormat> MakeControlFormat(HostPtr host, ShapeRef shape);
com::ComPtr<excel::OLEFormat> MakeOleFormat(HostPtr host, ShapeRef shape);
// The OLEObject that holds an ActiveX control (an OleControl shape) on its sheet.
com::ComPtr<com::IDispatch> MakeOleObject(HostPtr host, ShapeRef shape);
com::ComPtr<excel::Chart> MakeChart(HostPtr host, ShapeRef shape);
// Empties the clipboard and puts the shape there: a picture's image under its format's
// registered name, then a metafile drawing of the shape.
void CopyShapeToClipboard(const model::DrawingObject& object);

}  // namespace vx::spreadsheet::om
