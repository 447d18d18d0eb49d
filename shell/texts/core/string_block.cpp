/*
 * Finds a string by walking the length prefixes from the start of the block, since nothing in it
 * says where a place begins.
 */
#include "shell/texts/core/string_block.h"

namespace tobrelle::texts {
namespace {

std::optional<std::uint16_t> UnitAt(std::span<const std::uint8_t> block, std::size_t unit) {
  const std::size_t byte = unit * 2;
  // Both bytes must be present, so an odd last byte is no unit.
  if (byte + 1 >= block.size()) return std::nullopt;
  return static_cast<std::uint16_t>(block[byte] | block[byte + 1] << 8);
}

}  // namespace

unsigned StringBlockOf(unsigned stringId) { return stringId / kStringsPerBlock + 1; }

std::optional<std::u16string> StringInBlock(std::span<const std::uint8_t> block, unsigned place) {
  if (place >= kStringsPerBlock) return std::nullopt;
  std::size_t unit = 0;
  for (unsigned skipped = 0; skipped < place; ++skipped) {
    const std::optional<std::uint16_t> length = UnitAt(block, unit);
    if (!length) return std::nullopt;
    // The 1 steps over the length unit itself: after lengths 3 and 0, place 2 starts at unit 5.
    unit += 1 + *length;
  }
  const std::optional<std::uint16_t> length = UnitAt(block, unit);
  if (!length || *length == 0) return std::nullopt;
  std::u16string text;
  text.reserve(*length);
  for (std::size_t i = 1; i <= *length; ++i) {
    const std::optional<std::uint16_t> c = UnitAt(block, unit + i);
    if (!c) return std::nullopt;
    text.push_back(static_cast<char16_t>(*c));
  }
  return text;
}

}  // namespace tobrelle::texts
