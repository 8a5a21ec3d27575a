#pragma once
// Counts operator new while switched on, for tests of frames that must not
// allocate. (Dear ImGui allocates through malloc and is not counted; its
// buffers only grow until the canvas stops changing size.)

#include <cstddef>

namespace engine::test {

void CountAllocations(bool on);
std::size_t AllocationCount();

}  // namespace engine::test
