/*
 * Each replaced operator new asks CountOne, steered by variables that AllocationCounter sets,
 * whether to fail before it takes memory from malloc; the deletes hand it back to free.
 */
#include "visual/engine/tests/counting_allocator.h"

#include <cstdlib>
#include <new>

namespace tobrelle::visual::testing {
namespace {

bool armed = false;
long counted = 0;
long failing = -1;
std::size_t failingSize = 0;

// True when this allocation is to fail.
bool CountOne(std::size_t size) {
  if (!armed) return false;
  // Clearing the size makes this one-shot: a second allocation of that size succeeds.
  if (failingSize != 0 && size == failingSize) {
    failingSize = 0;
    ++counted;
    return true;
  }
  // Compares the number before the increment: Arm(2) lets 0 and 1 through and fails the third
  // allocation.
  return counted++ == failing;
}

// malloc(0) may return null, which would look like a failed allocation.
void* Obtain(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

}  // namespace

void AllocationCounter::Arm(long failAt) {
  counted = 0;
  failing = failAt;
  failingSize = 0;
  armed = true;
}
void AllocationCounter::ArmForSize(std::size_t size) {
  // Must come first, as Arm() zeroes failingSize.
  Arm();
  failingSize = size;
}
// The count stays readable until the next Arm.
void AllocationCounter::Disarm() { armed = false; }
long AllocationCounter::Count() { return counted; }

}  // namespace tobrelle::visual::testing

using tobrelle::visual::testing::CountOne;
using tobrelle::visual::testing::Obtain;

void* operator new(std::size_t size) {
  void* p = CountOne(size) ? nullptr : Obtain(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
// Forwarding counts an array allocation once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountOne(size) ? nullptr : Obtain(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
