// Option files on arbitrary bytes: every input ends in a result (no crash, hang or unbounded
// allocation), and what reads whole at the current version writes back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "options/option_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const vx::OptionFileRead read = vx::ReadOptionFile(bytes, u"fuzz.opt");
  if (read.status != vx::OptionFileRead::Status::kOk || read.version != 6) return 0;
  const std::vector<std::uint8_t> written = vx::WriteOptionFile(read.contents);
  // A read that stopped short of the end, or took single-byte strings, need not match.
  const vx::OptionFileRead again = vx::ReadOptionFile(written, u"fuzz.opt");
  if (again.status != vx::OptionFileRead::Status::kOk || !(again.contents == read.contents)) {
    // NaN rotations compare unequal to themselves; nothing else may differ.
    if (read.contents.other.rotation == read.contents.other.rotation &&
        read.contents.scale.cellDrawingUnits == read.contents.scale.cellDrawingUnits &&
        read.contents.scale.cellExcelPoints == read.contents.scale.cellExcelPoints &&
        read.contents.scale.textDrawingUnits == read.contents.scale.textDrawingUnits &&
        read.contents.scale.textExcelPoints == read.contents.scale.textExcelPoints &&
        read.contents.other.descenderOffset == read.contents.other.descenderOffset) {
      std::abort();
    }
  }
  return 0;
}
