#pragma once
// Counts every operator new of the test program that links it (switched on
// from the start), for tests of frames that must not allocate. (Dear ImGui allocates through malloc and is not counted; its
// buffers only grow until the canvas stops changing size.)

#include <cstddef>

namespace testsupport {

void CountAllocations(bool on);
std::size_t AllocationCount();

}  // namespace testsupport
