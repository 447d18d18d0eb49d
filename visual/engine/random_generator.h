#pragma once
// The visual program's one source of randomness: a 32-bit linear congruential generator.
// Every draw advances the seed to seed * 214013 + 2531011 (wrapping) and yields bits 16..30 of
// the new seed, 0 ... 32767. The set-up and the veils take their draws in a fixed order, so one
// seed always gives the same oscillator speeds and the same veils.

#include <cstdint>

namespace tobrelle::visual {

class RandomGenerator {
 public:
  static constexpr std::int32_t kMaxDraw = 32767;

  void Seed(std::uint32_t seed) { seed_ = seed; }
  // One draw, 0 ... kMaxDraw; draw / 32767.0f is a fraction from 0 to 1.
  std::int32_t Next();
  // The seed as it stands after the last draw.
  std::uint32_t State() const { return seed_; }

 private:
  std::uint32_t seed_ = 0;
};

}  // namespace tobrelle::visual
