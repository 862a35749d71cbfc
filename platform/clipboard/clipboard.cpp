#include "platform/clipboard/clipboard.h"

#include <algorithm>
#include <fstream>
#include <mutex>

#include "platform/base/text.h"

namespace vx::clip {
namespace {

// The process's clipboard: its contents in the owner's order, the registered names, and
// whether someone holds it open.
struct ClipboardState {
  std::mutex mutex;
  std::vector<std::pair<CLIPFORMAT, GlobalBlock>> entries;
  std::optional<MetafilePicture> metafile;
  std::vector<std::u16string> registeredNames;  // index i: format kFirstRegisteredFormat + i
  bool open = false;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

}  // namespace

CLIPFORMAT RegisterClipboardFormatW(std::u16string_view name) {
  if (name.empty()) return 0;
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto& names = state.registeredNames;
  const auto found = std::find_if(names.begin(), names.end(), [&](const std::u16string& known) {
    return EqualsIgnoringAsciiCase(known, name);
  });
  if (found != names.end()) {
    return static_cast<CLIPFORMAT>(kFirstRegisteredFormat + (found - names.begin()));
  }
  if (names.size() >= 0xFFFF - kFirstRegisteredFormat) return 0;
  names.emplace_back(name);
  return static_cast<CLIPFORMAT>(kFirstRegisteredFormat + names.size() - 1);
}

std::optional<std::u16string> GetClipboardFormatNameW(CLIPFORMAT format) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (format < kFirstRegisteredFormat) return std::nullopt;
  const std::size_t index = format - kFirstRegisteredFormat;
  if (index >= state.registeredNames.size()) return std::nullopt;
  return state.registeredNames[index];
}

void EmptyClipboard() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.entries.clear();
  state.metafile.reset();
}

void SetClipboardData(CLIPFORMAT format, GlobalBlock data) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  for (auto& entry : state.entries) {
    if (entry.first == format) {
      entry.second = std::move(data);
      return;
    }
  }
  state.entries.emplace_back(format, std::move(data));
}

void SetClipboardMetafile(MetafilePicture picture) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.metafile = std::move(picture);
}

std::vector<CLIPFORMAT> DataObject::EnumFormats() const {
  std::vector<CLIPFORMAT> formats;
  for (const auto& entry : entries_)
    formats.push_back(entry.format);
  return formats;
}

bool DataObject::QueryGetData(CLIPFORMAT format) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& entry) { return entry.format == format; });
}

std::optional<GlobalBlock> DataObject::GetData(CLIPFORMAT format) const {
  for (const auto& entry : entries_) {
    if (entry.format == format) return entry.data;
  }
  return std::nullopt;
}

std::optional<DataObject> OleGetClipboard() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (state.open) return std::nullopt;
  DataObject object;
  for (const auto& [format, data] : state.entries)
    object.entries_.push_back({format, data});
  if (state.metafile) object.entries_.push_back({CF_METAFILEPICT, GlobalBlock{}});
  return object;
}

bool OpenClipboard() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (state.open) return false;
  state.open = true;
  return true;
}

bool CloseClipboard() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  const bool wasOpen = state.open;
  state.open = false;
  return wasOpen;
}

bool IsClipboardFormatAvailable(CLIPFORMAT format) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (format == CF_METAFILEPICT) return state.metafile.has_value();
  return std::any_of(state.entries.begin(), state.entries.end(),
                     [&](const auto& entry) { return entry.first == format; });
}

std::optional<MetafilePicture> GetClipboardMetafile() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.open) return std::nullopt;
  return state.metafile;
}

bool CopyMetaFileToFile(const MetafilePicture& picture, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(picture.metafile.data()),
            static_cast<std::streamsize>(picture.metafile.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace vx::clip
