#pragma once
// What the instance seed of a window on X is made of, read from the system.

#include <cstdint>

#include "visual/host/core/instance_seed.h"

namespace tobrelle::visual {

// CLOCK_REALTIME and CLOCK_MONOTONIC to the nanosecond, `window` (its X id) and this process's id.
SeedSources ReadSeedSources(std::uint64_t window);

}  // namespace tobrelle::visual
