#pragma once
// Heap allocations made so far by this test program.

namespace physics_test {
long AllocationCount();
}  // namespace physics_test
