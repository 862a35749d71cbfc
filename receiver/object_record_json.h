// Decodes an object record received through WM_COPYDATA into the capture's JSON object:
// {"msg":"object", ...every field under its record name...}.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vx::receiver {

// True when the payload is an object record: exactly 5,072 bytes, starting with that size.
bool IsObjectRecord(std::span<const std::uint8_t> payload);

// Appends the record's fields in record order as one JSON object; strings up to their
// terminator in UTF-8; reserved bytes and padding left out. The payload must be an object
// record (IsObjectRecord).
void AppendObjectRecordJson(std::string& out, std::span<const std::uint8_t> payload);

}  // namespace vx::receiver
