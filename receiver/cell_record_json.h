// Decodes a cell record received through WM_COPYDATA into the capture's JSON object:
// {"msg":"cell", ...every field under its record name...}.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx::receiver {

// True when the payload is a cell record: exactly 13,320 bytes, starting with that size.
bool IsCellRecord(std::span<const std::uint8_t> payload);

// Appends the record's fields in record order as one JSON object: numbers as numbers,
// borders as objects, strings up to their terminator (the whole buffer when it has none)
// in UTF-8. Padding is left out. The payload must be a cell record (IsCellRecord).
void AppendCellRecordJson(std::string& out, std::span<const std::uint8_t> payload);

// Copies into `into`, made a record's size, what AppendCellRecordJson reads of a cell
// record: the fields before the texts, and each text up to and including its terminator
// (the whole buffer when it has none). What lies after a terminator is left as it was, so
// that a reused buffer takes the few hundred bytes a record uses, not all 13,320. The
// payload must be a cell record (IsCellRecord).
void CopyCellRecordForJson(std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& into);

// The same object as a string.
std::string CellRecordJson(std::span<const std::uint8_t> payload);

}  // namespace vx::receiver
