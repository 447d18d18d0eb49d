#pragma once
// What the instance seed of a window on Windows is made of, read from the system.

#include <cstdint>

#include "visual/host/core/instance_seed.h"

namespace tobrelle::visual {

// The time of day (to 100 ns where the system keeps it so finely), the performance counter, `window`
// (its handle) and this process's id.
SeedSources ReadSeedSources(std::uint64_t window);

}  // namespace tobrelle::visual
