// The records of a Windows metafile (WMF) written in memory: the header's counts (the size
// in words, the largest record, the size of the object table) follow what is written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::spreadsheet::render {

struct WmfPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// Record functions, and the values of the fields this writer uses.
namespace wmf {
inline constexpr std::uint16_t kEof = 0x0000;
inline constexpr std::uint16_t kSetMapMode = 0x0103;
inline constexpr std::uint16_t kSetWindowOrg = 0x020B;
inline constexpr std::uint16_t kSetWindowExt = 0x020C;
inline constexpr std::uint16_t kCreatePenIndirect = 0x02FA;
inline constexpr std::uint16_t kCreateBrushIndirect = 0x02FC;
inline constexpr std::uint16_t kSelectObject = 0x012D;
inline constexpr std::uint16_t kDeleteObject = 0x01F0;
inline constexpr std::uint16_t kPolygon = 0x0324;
inline constexpr std::uint16_t kPolyline = 0x0325;
inline constexpr std::uint16_t kEllipse = 0x0418;
inline constexpr std::uint16_t kRectangle = 0x041B;
inline constexpr std::uint16_t kRoundRect = 0x061C;
inline constexpr std::uint16_t kCreateFontIndirect = 0x02FB;
inline constexpr std::uint16_t kSetTextColor = 0x0209;
inline constexpr std::uint16_t kSetBkMode = 0x0102;
inline constexpr std::uint16_t kSetTextAlign = 0x012E;
inline constexpr std::uint16_t kExtTextOut = 0x0A32;

inline constexpr std::uint16_t kAnisotropic = 8;  // MM_ANISOTROPIC
inline constexpr std::uint16_t kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenDashDot = 3,
                               kPenDashDotDot = 4, kPenNull = 5;
inline constexpr std::uint16_t kBrushSolid = 0, kBrushNull = 1;
inline constexpr std::uint16_t kTransparent = 1;  // background mode
// Text alignment: the reference point at the top of the text, at its left, centre or right.
inline constexpr std::uint16_t kAlignLeft = 0, kAlignRight = 2, kAlignCenter = 6;
inline constexpr std::size_t kMaxFaceBytes = 31;  // a font's face name, without its terminator
inline constexpr std::size_t kHeaderBytes = 18;
}  // namespace wmf

// A font as a metafile creates it: sizes in logical units, the escapement (the direction of
// the text) in tenths of a degree counter-clockwise, the face in Windows-1252.
struct WmfFont {
  std::int16_t height = 0;  // negative: the characters' height
  std::int16_t escapement = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::string face;
};

class WmfWriter {
 public:
  void SetMapMode(std::uint16_t mode);
  void SetWindowOrg(std::int16_t x, std::int16_t y);
  void SetWindowExt(std::int16_t width, std::int16_t height);
  // Pens and brushes take the lowest free slot of the object table, which they return.
  std::uint16_t CreatePen(std::uint16_t style, std::int16_t width, std::uint32_t rgb);
  std::uint16_t CreateBrush(std::uint16_t style, std::uint32_t rgb);
  void SelectObject(std::uint16_t slot);
  void DeleteObject(std::uint16_t slot);
  void Rectangle(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
  void Ellipse(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
  // `cornerWidth` and `cornerHeight`: the ellipse that rounds the corners.
  void RoundRect(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                 std::int16_t cornerWidth, std::int16_t cornerHeight);
  // At most 32767 points (a record's count is 16-bit); more are dropped.
  void Polygon(std::span<const WmfPoint> points);
  void Polyline(std::span<const WmfPoint> points);
  // Fonts take a slot of the object table as pens and brushes do. A longer face is cut.
  std::uint16_t CreateFont(const WmfFont& font);
  void SetTextColor(std::uint32_t rgb);
  void SetBkMode(std::uint16_t mode);
  void SetTextAlign(std::uint16_t align);
  // At most 32767 bytes of text (a record's count is 16-bit); more are dropped.
  void ExtTextOut(WmfPoint at, std::string_view text);

  // The header, the records and the closing record.
  std::vector<std::uint8_t> Finish();

 private:
  void Record(std::uint16_t function, std::span<const std::uint16_t> parameters);
  void Points(std::uint16_t function, std::span<const WmfPoint> points);
  std::uint16_t TakeSlot();

  std::vector<std::uint16_t> words_;
  std::uint32_t maxRecord_ = 0;
  std::vector<bool> slots_;  // in use
};

}  // namespace vx::spreadsheet::render
