// The clipboard, one per process as the platform has it: formats registered by name, data
// placed as global memory blocks in the order the owner offers them, read back either as an
// OLE data object (formats enumerated in that order) or through the classic calls for the
// metafile picture (CF_METAFILEPICT).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::clip {

using CLIPFORMAT = std::uint16_t;

// Predefined formats.
constexpr CLIPFORMAT CF_TEXT = 1;
constexpr CLIPFORMAT CF_BITMAP = 2;
constexpr CLIPFORMAT CF_METAFILEPICT = 3;
constexpr CLIPFORMAT CF_DIB = 8;
constexpr CLIPFORMAT CF_UNICODETEXT = 13;
constexpr CLIPFORMAT CF_ENHMETAFILE = 14;
// Registered formats are numbered from here up.
constexpr CLIPFORMAT kFirstRegisteredFormat = 0xC000;

// A movable global memory block: bytes that the clipboard owns once they are placed there.
class GlobalBlock {
 public:
  GlobalBlock() = default;
  explicit GlobalBlock(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t size() const { return bytes_.size(); }             // GlobalSize
  std::span<const std::uint8_t> Lock() const { return bytes_; }  // GlobalLock

 private:
  std::vector<std::uint8_t> bytes_;
};

// A metafile picture: mapping mode, extents (in 0.01 mm for MM_ANISOTROPIC) and the
// metafile's bytes (a Windows metafile without a placeable header).
struct MetafilePicture {
  std::int32_t mappingMode = 8;  // MM_ANISOTROPIC
  std::int32_t xExtent = 0;
  std::int32_t yExtent = 0;
  std::vector<std::uint8_t> metafile;
};

// The registered format of a name, the same number for the same name (case-insensitive)
// in the whole process; 0 for an empty name.
CLIPFORMAT RegisterClipboardFormatW(std::u16string_view name);
// The name a registered format was registered with; nothing for predefined or unknown ones.
std::optional<std::u16string> GetClipboardFormatNameW(CLIPFORMAT format);

// Writing, as an owner does: empty the clipboard, then place each format's data in the
// order in which readers should prefer them. Placing a format again replaces its data.
void EmptyClipboard();
void SetClipboardData(CLIPFORMAT format, GlobalBlock data);
void SetClipboardMetafile(MetafilePicture picture);

// The OLE data object over the clipboard's contents at the time it was taken.
class DataObject {
 public:
  // The formats in the order the owner placed them (EnumFormatEtc).
  std::vector<CLIPFORMAT> EnumFormats() const;
  bool QueryGetData(CLIPFORMAT format) const;
  // The format's data as a global memory block; nothing when the clipboard has none.
  std::optional<GlobalBlock> GetData(CLIPFORMAT format) const;

 private:
  friend std::optional<DataObject> OleGetClipboard();
  struct Entry {
    CLIPFORMAT format;
    GlobalBlock data;
  };
  std::vector<Entry> entries_;
};

// Attaches to the clipboard as a data object; nothing when the clipboard cannot be read
// (another process holds it open).
std::optional<DataObject> OleGetClipboard();

// Classic access: open, read, close. OpenClipboard fails while the clipboard is open.
bool OpenClipboard();
bool CloseClipboard();
bool IsClipboardFormatAvailable(CLIPFORMAT format);
// The metafile picture while the clipboard is open; nothing when it holds none.
std::optional<MetafilePicture> GetClipboardMetafile();

// Writes a metafile's bytes to a file (CopyMetaFileW with a file name); false when the
// file cannot be written.
bool CopyMetaFileToFile(const MetafilePicture& picture, const std::string& path);

}  // namespace vx::clip
