#pragma once
// Counts the program's operator new calls while armed and can make the n-th of them fail.
// Replaces the global allocation functions of the test program that includes
// counting_allocator.cpp, so it lives in its own test executable.

#include <cstddef>

namespace tobrelle::visual::testing {

struct AllocationCounter {
  // Starts counting from 0; the allocation with number `failAt` (if >= 0) fails: nothrow forms
  // return null, the throwing forms throw std::bad_alloc.
  static void Arm(long failAt = -1);
  // Counts as Arm() does; the first allocation of exactly `size` bytes fails.
  static void ArmForSize(std::size_t size);
  static void Disarm();
  static long Count();
};

}  // namespace tobrelle::visual::testing
