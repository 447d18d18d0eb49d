#pragma once
// The seed of a host's veils when the user fixed none, one rule for every host. The clock alone would not
// do: the daemon starts one instance per screen within the same second, and the saver makes a window per
// monitor within the same millisecond. So the time of day, to the nanosecond where the system keeps it so
// finely, is mixed with what tells this window from every other one started at the same moment: its
// handle (or id) and its process.

#include <cstdint>
#include <initializer_list>

namespace tobrelle::visual {

struct SeedSources {
  std::uint64_t clockNanoseconds = 0;  // the time of day, nanoseconds since 1970
  std::uint64_t steadyTicks = 0;       // a fine steady counter, for a system whose time of day is coarse
  std::uint64_t window = 0;            // the window's handle or id
  std::uint64_t process = 0;           // the process id
};

namespace seed_mixing {

// splitmix64's finaliser: a bijection of 64 bits in which every input bit reaches every output bit.
constexpr std::uint64_t Spread(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
  return x ^ (x >> 31);
}

}  // namespace seed_mixing

// The sources one after the other, each spread through the bits so far: sources that differ in any one of
// them give different 64-bit mixes, and the 32-bit seed folds both halves of it.
constexpr std::uint32_t InstanceSeed(const SeedSources& sources) {
  std::uint64_t mixed = 0;
  for (const std::uint64_t part : {sources.clockNanoseconds, sources.steadyTicks, sources.window, sources.process}) {
    mixed = seed_mixing::Spread((mixed + 0x9e3779b97f4a7c15u) ^ part);
  }
  return static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
}

}  // namespace tobrelle::visual
