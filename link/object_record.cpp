#include "link/object_record.h"

#include <cstring>

namespace vx {

void ClearObjectRecord(ObjectRecord& record) {
  std::memset(&record, 0, sizeof record);
  record.size = kObjectRecordSize;
}

std::span<const std::uint8_t, sizeof(ObjectRecord)> RecordBytes(const ObjectRecord& record) {
  return std::span<const std::uint8_t, sizeof(ObjectRecord)>(
      reinterpret_cast<const std::uint8_t*>(&record), sizeof(ObjectRecord));
}

}  // namespace vx
