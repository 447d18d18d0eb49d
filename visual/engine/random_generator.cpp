#include "visual/engine/random_generator.h"

namespace tobrelle::visual {

std::int32_t RandomGenerator::Next() {
  // Unsigned arithmetic: the multiplication wraps modulo 2^32 by definition.
  seed_ = seed_ * 214013u + 2531011u;
  return static_cast<std::int32_t>((seed_ >> 16) & 0x7FFFu);
}

}  // namespace tobrelle::visual
