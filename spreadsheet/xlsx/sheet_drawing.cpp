#include "spreadsheet/xlsx/sheet_drawing.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "spreadsheet/model/sheet_grid.h"
#include "spreadsheet/xlsx/activex_binary.h"
#include "spreadsheet/xlsx/activex_part.h"
#include "spreadsheet/xlsx/chart_part.h"
#include "spreadsheet/xlsx/control_parts.h"
#include "spreadsheet/xlsx/drawing_part.h"
#include "spreadsheet/xlsx/relationships.h"

namespace vx::spreadsheet::xlsx {
namespace {

class PartRelationships {
 public:
  PartRelationships(Package& package, const std::string& part) : package_(package) {
    const std::string rels = RelationshipsPartOf(part);
    if (package.Contains(rels)) {
      relationships_ = ReadRelationshipsPart(rels, part, package.ReadAll(rels), package.limits());
    }
  }

  // The target of relationship `id` when it is of `type` and the package holds it.
  std::optional<std::string> Target(std::string_view id, std::string_view type) const {
    for (const Relationship& relationship : relationships_) {
      if (relationship.id != id) continue;
      if (relationship.external || !TypeIs(relationship.type, type)) return std::nullopt;
      if (!package_.Contains(relationship.target)) return std::nullopt;
      return relationship.target;
    }
    return std::nullopt;
  }

 private:
  Package& package_;
  std::vector<Relationship> relationships_;
};

class PackageResources final : public DrawingResources {
 public:
  PackageResources(Package& package, const std::string& drawingPart, const DrawingTheme& theme)
      : package_(package), relationships_(package, drawingPart), theme_(theme) {}

  std::shared_ptr<const model::Media> Picture(std::string_view id) override {
    const auto target = relationships_.Target(id, "image");
    if (!target) return nullptr;
    auto& cached = media_[*target];
    if (!cached) {
      auto media = std::make_shared<model::Media>();
      media->part = *target;
      const std::string bytes = package_.ReadAll(*target);
      media->bytes.assign(bytes.begin(), bytes.end());
      media->format = model::DetectImageFormat(media->bytes);
      cached = std::move(media);
    }
    return cached;
  }

  std::shared_ptr<const model::Chart> Chart(std::string_view id) override {
    const auto target = relationships_.Target(id, "chart");
    if (!target) return nullptr;
    auto& cached = charts_[*target];
    if (!cached) {
      cached = std::make_shared<const model::Chart>(
          ReadChartPart(*target, package_.ReadAll(*target), package_.limits(), theme_));
    }
    return cached;
  }

 private:
  Package& package_;
  PartRelationships relationships_;
  const DrawingTheme& theme_;
  std::map<std::string, std::shared_ptr<const model::Media>, std::less<>> media_;
  std::map<std::string, std::shared_ptr<const model::Chart>, std::less<>> charts_;
};

std::u16string Numbered(std::u16string_view name, std::uint32_t number) {
  std::u16string text(name);
  for (char c : std::to_string(number))
    text.push_back(static_cast<char16_t>(c));
  return text;
}

// The name the application gives a control of `kind` numbered `number`.
std::u16string DefaultControlName(model::ControlKind kind, std::uint32_t number) {
  static constexpr std::u16string_view kNames[] = {
      u"Button", u"Check Box", u"Drop Down",     u"Edit Box",   u"Group Box",
      u"Label",  u"List Box",  u"Option Button", u"Scroll Bar", u"Spinner"};
  const auto index = static_cast<std::size_t>(kind);
  return Numbered(std::u16string(index < std::size(kNames) ? kNames[index] : u"Control") + u' ',
                  number);
}

model::DrawingObject ControlObject(const LegacyControl& legacy, const model::Anchor& anchor) {
  model::DrawingObject object;
  object.kind = model::ObjectKind::FormControl;
  object.id = legacy.shapeId;
  object.hidden = legacy.hidden;
  object.anchor = anchor;
  object.control = legacy.control;
  object.name =
      DefaultControlName(legacy.control.kind, legacy.shapeId > 1024 ? legacy.shapeId - 1024 : 1);
  return object;
}

// An ActiveX control the sheet lists: its part, the binary part of a control persisted as a
// stream, and its anchor from the sheet or else from the legacy drawing's picture of it. Left
// out (nullopt) when it has no anchor.
std::optional<model::DrawingObject> ActiveXObject(Package& package, const std::string& part,
                                                  const WorksheetControl& listed,
                                                  std::span<const LegacyPicture> pictures) {
  std::optional<model::Anchor> anchor = listed.anchor;
  bool hidden = false;
  for (const LegacyPicture& picture : pictures) {
    if (picture.shapeId != listed.shapeId) continue;
    if (!anchor) anchor = picture.anchor;
    hidden = picture.hidden;
    break;
  }
  if (!anchor) return std::nullopt;
  ActiveXPart read = ReadActiveXPart(part, package.ReadAll(part), package.limits());
  if (!read.binaryRelationship.empty() &&
      (read.persistence == "persistStreamInit" || read.persistence == "persistStream")) {
    const PartRelationships relationships(package, part);
    if (const auto binary = relationships.Target(read.binaryRelationship, "activeXControlBinary")) {
      const std::string bytes = package.ReadAll(*binary);
      // A stream that does not follow its class's layout leaves the control's defaults.
      ReadActiveXBinary(
          std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
          read.control);
    }
  }
  model::DrawingObject object;
  object.kind = model::ObjectKind::OleControl;
  object.id = listed.shapeId;
  object.name = listed.name.empty()
                    ? Numbered(u"Control ", listed.shapeId > 1024 ? listed.shapeId - 1024 : 1)
                    : listed.name;
  object.hidden = hidden;
  object.anchor = *anchor;
  object.activeX = std::move(read.control);
  return object;
}

void ReadControls(Package& package, const PartRelationships& sheetRelationships,
                  const WorksheetObjects& objects, std::vector<model::DrawingObject>& drawing) {
  LegacyDrawing legacyDrawing;
  if (!objects.legacyDrawing.empty()) {
    if (const auto vml = sheetRelationships.Target(objects.legacyDrawing, "vmlDrawing")) {
      legacyDrawing = ReadVmlDrawingPart(*vml, package.ReadAll(*vml), package.limits());
    }
  }
  const std::vector<LegacyControl>& legacy = legacyDrawing.controls;
  std::vector<bool> used(legacy.size(), false);
  for (const WorksheetControl& listed : objects.controls) {
    if (const auto activeX = sheetRelationships.Target(listed.relationshipId, "control")) {
      auto object = ActiveXObject(package, *activeX, listed, legacyDrawing.pictures);
      if (object) drawing.push_back(std::move(*object));
      continue;
    }
    LegacyControl control;
    control.shapeId = listed.shapeId;
    bool known = false;
    for (std::size_t i = 0; i < legacy.size(); ++i) {
      if (legacy[i].shapeId == listed.shapeId && !used[i]) {
        control = legacy[i];
        used[i] = true;
        known = true;
        break;
      }
    }
    bool hasProperties = false;
    if (const auto properties = sheetRelationships.Target(listed.relationshipId, "ctrlProp")) {
      ReadControlPropertiesPart(*properties, package.ReadAll(*properties), package.limits(),
                                control.control);
      hasProperties = true;
    }
    // Neither a legacy shape nor control properties: nothing to show (an ActiveX control
    // whose part is missing ends here too).
    if (!known && !hasProperties) continue;
    const std::optional<model::Anchor> anchor = listed.anchor ? listed.anchor : control.anchor;
    if (!anchor) continue;
    model::DrawingObject object = ControlObject(control, *anchor);
    if (!listed.name.empty()) object.name = listed.name;
    drawing.push_back(std::move(object));
  }
  // Controls of the legacy drawing that the sheet does not list (older writers list none).
  for (std::size_t i = 0; i < legacy.size(); ++i) {
    if (used[i] || !legacy[i].anchor) continue;
    drawing.push_back(ControlObject(legacy[i], *legacy[i].anchor));
  }
}

}  // namespace

void ReadSheetDrawing(Package& package, const std::string& sheetPart,
                      const WorksheetObjects& objects, const DrawingTheme& theme,
                      model::Sheet& sheet) {
  if (objects.drawing.empty() && objects.legacyDrawing.empty() && objects.controls.empty()) return;
  const PartRelationships sheetRelationships(package, sheetPart);
  if (!objects.drawing.empty()) {
    if (const auto part = sheetRelationships.Target(objects.drawing, "drawing")) {
      PackageResources resources(package, *part, theme);
      sheet.drawing =
          ReadDrawingPart(*part, package.ReadAll(*part), package.limits(), theme, resources);
    }
  }
  ReadControls(package, sheetRelationships, objects, sheet.drawing);
  if (!sheet.drawing.empty()) model::PlaceDrawing(sheet.drawing, model::SheetGrid(sheet));
}

}  // namespace vx::spreadsheet::xlsx
