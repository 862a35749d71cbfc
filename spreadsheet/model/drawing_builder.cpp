// The drawing objects of the in-memory workbook builder.
#include <algorithm>
#include <utility>

#include "spreadsheet/model/builder.h"

namespace vx::spreadsheet::model {
namespace {

std::int64_t Emu(double points) {
  return static_cast<std::int64_t>(points * kEmuPerPoint + (points < 0 ? -0.5 : 0.5));
}

DrawingObject Placed(ObjectKind kind, std::u16string_view name, Rect bounds) {
  DrawingObject object;
  object.kind = kind;
  object.name = name;
  object.bounds = bounds;
  object.anchor.kind = AnchorKind::Absolute;
  object.anchor.x = Emu(bounds.left);
  object.anchor.y = Emu(bounds.top);
  object.anchor.cx = Emu(bounds.width);
  object.anchor.cy = Emu(bounds.height);
  object.frame.x = object.anchor.x;
  object.frame.y = object.anchor.y;
  object.frame.cx = object.anchor.cx;
  object.frame.cy = object.anchor.cy;
  return object;
}

constexpr std::uint32_t kAccent1 = 0x4472C4;
constexpr std::uint32_t kAccent1Dark = 0x2F528F;

}  // namespace

DrawingObject MakeShape(std::string_view preset, std::u16string_view name, Rect bounds) {
  DrawingObject shape = Placed(ObjectKind::Shape, name, bounds);
  shape.geometry = preset;
  shape.adjustments = PresetAdjustments(preset, {});
  shape.fill = {FillKind::Solid, {kAccent1, 1}};
  shape.line.visible = true;
  shape.line.color = {kAccent1Dark, 1};
  shape.line.weight = 1;
  return shape;
}

DrawingObject MakeLine(std::u16string_view name, Rect bounds, std::string_view preset) {
  DrawingObject line = Placed(ObjectKind::Connector, name, bounds);
  line.geometry = preset;
  line.adjustments = PresetAdjustments(preset, {});
  line.line.visible = true;
  line.line.color = {kAccent1, 1};
  line.line.weight = 0.75;
  return line;
}

DrawingObject MakeTextBox(std::u16string_view name, Rect bounds,
                          std::vector<ShapeParagraph> paragraphs) {
  DrawingObject box = Placed(ObjectKind::Shape, name, bounds);
  box.geometry = "rect";
  box.textBox = true;
  box.fill = {FillKind::Solid, {0xFFFFFF, 1}};
  box.line.visible = true;
  box.line.color = {0xBFBFBF, 1};
  box.line.weight = 0.75;
  box.text.emplace();
  box.text->paragraphs = std::move(paragraphs);
  return box;
}

DrawingObject MakePicture(std::u16string_view name, Rect bounds, std::vector<std::uint8_t> bytes) {
  DrawingObject picture = Placed(ObjectKind::Picture, name, bounds);
  picture.geometry = "rect";
  auto media = std::make_shared<Media>();
  media->format = DetectImageFormat(bytes);
  media->bytes = std::move(bytes);
  picture.picture = std::move(media);
  return picture;
}

DrawingObject MakeChart(std::u16string_view name, Rect bounds, Chart chart) {
  DrawingObject frame = Placed(ObjectKind::Chart, name, bounds);
  frame.chart = std::make_shared<const Chart>(std::move(chart));
  frame.fill = {FillKind::Solid, {0xFFFFFF, 1}};
  return frame;
}

DrawingObject MakeFormControl(std::u16string_view name, Rect bounds, FormControl control) {
  DrawingObject object = Placed(ObjectKind::FormControl, name, bounds);
  object.control = std::move(control);
  return object;
}

DrawingObject MakeActiveXControl(std::u16string_view name, Rect bounds, ActiveXControl control) {
  DrawingObject object = Placed(ObjectKind::OleControl, name, bounds);
  object.activeX = std::move(control);
  return object;
}

DrawingObject MakeGroup(std::u16string_view name, std::vector<DrawingObject> members) {
  Rect box;
  if (!members.empty()) {
    double left = members.front().bounds.left, top = members.front().bounds.top;
    double right = left + members.front().bounds.width;
    double bottom = top + members.front().bounds.height;
    for (const DrawingObject& member : members) {
      left = std::min(left, member.bounds.left);
      top = std::min(top, member.bounds.top);
      right = std::max(right, member.bounds.left + member.bounds.width);
      bottom = std::max(bottom, member.bounds.top + member.bounds.height);
    }
    box = {left, top, right - left, bottom - top};
  }
  DrawingObject group = Placed(ObjectKind::Group, name, box);
  // Members keep their sheet positions: the child space is the group's own box.
  group.frame.childX = group.frame.x;
  group.frame.childY = group.frame.y;
  group.frame.childCx = group.frame.cx;
  group.frame.childCy = group.frame.cy;
  group.members = std::move(members);
  return group;
}

ShapeParagraph MakeParagraph(std::u16string_view text, ShapeFont font) {
  ShapeParagraph paragraph;
  paragraph.endFont = font;
  if (!text.empty()) paragraph.runs.push_back({std::u16string(text), std::move(font)});
  return paragraph;
}

DrawingObject& WorkbookBuilder::AddDrawing(DrawingObject object) {
  auto& drawing = sheet().drawing;
  if (object.id == 0) object.id = static_cast<std::uint32_t>(drawing.size() + 2);
  return drawing.emplace_back(std::move(object));
}
DrawingObject& WorkbookBuilder::AddShape(std::string_view preset, std::u16string_view name,
                                         Rect bounds) {
  return AddDrawing(MakeShape(preset, name, bounds));
}
DrawingObject& WorkbookBuilder::AddLine(std::u16string_view name, Rect bounds,
                                        std::string_view preset) {
  return AddDrawing(MakeLine(name, bounds, preset));
}
DrawingObject& WorkbookBuilder::AddTextBox(std::u16string_view name, Rect bounds,
                                           std::vector<ShapeParagraph> paragraphs) {
  return AddDrawing(MakeTextBox(name, bounds, std::move(paragraphs)));
}
DrawingObject& WorkbookBuilder::AddPicture(std::u16string_view name, Rect bounds,
                                           std::vector<std::uint8_t> bytes) {
  return AddDrawing(MakePicture(name, bounds, std::move(bytes)));
}
DrawingObject& WorkbookBuilder::AddChart(std::u16string_view name, Rect bounds, Chart chart) {
  return AddDrawing(MakeChart(name, bounds, std::move(chart)));
}
DrawingObject& WorkbookBuilder::AddFormControl(std::u16string_view name, Rect bounds,
                                               FormControl control) {
  return AddDrawing(MakeFormControl(name, bounds, std::move(control)));
}
DrawingObject& WorkbookBuilder::AddActiveXControl(std::u16string_view name, Rect bounds,
                                                  ActiveXControl control) {
  return AddDrawing(MakeActiveXControl(name, bounds, std::move(control)));
}
DrawingObject& WorkbookBuilder::AddGroup(std::u16string_view name,
                                         std::vector<DrawingObject> members) {
  return AddDrawing(MakeGroup(name, std::move(members)));
}

}  // namespace vx::spreadsheet::model
