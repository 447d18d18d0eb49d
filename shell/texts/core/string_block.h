#pragma once
// One block of a program's string table as the resource compiler lays it out: sixteen strings, string n of
// the table in block n / 16 + 1 at place n % 16, each a 16-bit length followed by that many UTF-16 code
// units (little-endian, no terminator). A string the table does not hold has length 0.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tobrelle::texts {

inline constexpr unsigned kStringsPerBlock = 16;

unsigned StringBlockOf(unsigned stringId);  // the block's resource number

// The string at `place` (0 to 15) of the block's bytes; nothing for an empty place, a place beyond 15 or a
// block cut short.
std::optional<std::u16string> StringInBlock(std::span<const std::uint8_t> block, unsigned place);

}  // namespace tobrelle::texts
