// ObjectRecord: the fixed 5,072-byte payload that carries one drawing object of the
// worksheet (shape, line, connector, text box, picture, chart, form control) to the
// drawing-side receiver. Like the cell record it is a wire format (little-endian, the
// natural 32-bit layout): every offset is checked below.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace vx {

struct ObjectRecord {
  std::uint32_t size;
  std::uint8_t reserved[4];
  double left;
  double top;
  double width;
  double height;
  double rotation;
  double fontSize;
  double lineWeight;
  double lineTransparency;
  double fillTransparency;
  double adjustment1;
  double adjustment2;
  std::int32_t lineVisible;
  std::int32_t lineColor;
  std::int32_t lineDashStyle;
  std::int32_t beginArrowStyle;
  std::int32_t beginArrowLength;
  std::int32_t beginArrowWidth;
  std::int32_t endArrowStyle;
  std::int32_t endArrowLength;
  std::int32_t endArrowWidth;
  std::int32_t fillColor;
  std::int32_t fillVisible;
  std::int32_t verticalFlip;
  std::int32_t horizontalFlip;
  std::int32_t shapeType;
  std::int32_t autoShapeType;
  std::int32_t controlKind;
  std::int32_t valueOrOrientation;
  std::int32_t controlMax;
  std::int32_t controlMin;
  std::int32_t textHAlign;
  std::int32_t textVAlign;
  std::int32_t fontUnderline;
  std::int32_t fontColor;
  std::int32_t isConnector;
  std::int32_t connectorType;
  std::uint8_t fontBold;
  std::uint8_t fontItalic;
  char16_t picturePath[260];
  char16_t fontName[128];
  char16_t text[2048];
  std::uint8_t padding[2];
};

inline constexpr std::uint32_t kObjectRecordSize = 5072;

static_assert(std::endian::native == std::endian::little, "records are sent little-endian");
static_assert(std::is_trivially_copyable_v<ObjectRecord> &&
              std::is_standard_layout_v<ObjectRecord>);
static_assert(sizeof(ObjectRecord) == kObjectRecordSize);
static_assert(offsetof(ObjectRecord, size) == 0 && offsetof(ObjectRecord, reserved) == 4);
static_assert(offsetof(ObjectRecord, left) == 8 && offsetof(ObjectRecord, top) == 16 &&
              offsetof(ObjectRecord, width) == 24 && offsetof(ObjectRecord, height) == 32);
static_assert(offsetof(ObjectRecord, rotation) == 40 && offsetof(ObjectRecord, fontSize) == 48);
static_assert(offsetof(ObjectRecord, lineWeight) == 56 &&
              offsetof(ObjectRecord, lineTransparency) == 64 &&
              offsetof(ObjectRecord, fillTransparency) == 72);
static_assert(offsetof(ObjectRecord, adjustment1) == 80 &&
              offsetof(ObjectRecord, adjustment2) == 88);
static_assert(offsetof(ObjectRecord, lineVisible) == 96 &&
              offsetof(ObjectRecord, lineColor) == 100 &&
              offsetof(ObjectRecord, lineDashStyle) == 104);
static_assert(offsetof(ObjectRecord, beginArrowStyle) == 108 &&
              offsetof(ObjectRecord, beginArrowLength) == 112 &&
              offsetof(ObjectRecord, beginArrowWidth) == 116 &&
              offsetof(ObjectRecord, endArrowStyle) == 120 &&
              offsetof(ObjectRecord, endArrowLength) == 124 &&
              offsetof(ObjectRecord, endArrowWidth) == 128);
static_assert(offsetof(ObjectRecord, fillColor) == 132 &&
              offsetof(ObjectRecord, fillVisible) == 136);
static_assert(offsetof(ObjectRecord, verticalFlip) == 140 &&
              offsetof(ObjectRecord, horizontalFlip) == 144);
static_assert(offsetof(ObjectRecord, shapeType) == 148 &&
              offsetof(ObjectRecord, autoShapeType) == 152 &&
              offsetof(ObjectRecord, controlKind) == 156 &&
              offsetof(ObjectRecord, valueOrOrientation) == 160);
static_assert(offsetof(ObjectRecord, controlMax) == 164 &&
              offsetof(ObjectRecord, controlMin) == 168);
static_assert(offsetof(ObjectRecord, textHAlign) == 172 &&
              offsetof(ObjectRecord, textVAlign) == 176);
static_assert(offsetof(ObjectRecord, fontUnderline) == 180 &&
              offsetof(ObjectRecord, fontColor) == 184);
static_assert(offsetof(ObjectRecord, isConnector) == 188 &&
              offsetof(ObjectRecord, connectorType) == 192);
static_assert(offsetof(ObjectRecord, fontBold) == 196 && offsetof(ObjectRecord, fontItalic) == 197);
static_assert(offsetof(ObjectRecord, picturePath) == 198 &&
              offsetof(ObjectRecord, fontName) == 718 && offsetof(ObjectRecord, text) == 974 &&
              offsetof(ObjectRecord, padding) == 5070);

// The Office "mixed" shape type that Excel reports for shapes with no auto-shape geometry.
inline constexpr std::int32_t kAutoShapeMixed = -2;

// Zeroes every byte and sets `size`: the state before each top-level shape.
void ClearObjectRecord(ObjectRecord& record);

// The bytes handed to the link, `size` of them.
std::span<const std::uint8_t, sizeof(ObjectRecord)> RecordBytes(const ObjectRecord& record);

}  // namespace vx
