#pragma once
// How the program's heap behaves from frame to frame.
//
// The software rasteriser frees its per-frame storage at the end of every
// frame and asks for it again at the start of the next. By default the C
// library hands freed memory at the top of the heap back to the kernel each
// time, so every frame pays for fresh pages again: thousands of system calls
// and over a hundred thousand page faults in a couple of seconds of drawing.
// Keeping the freed memory for the next frame is worth a fifth of the frame
// rate.
//
// Called once by the executable and the benchmarks that draw, first thing in
// main (or before it). The engine itself never changes how the whole process
// allocates.

namespace engine {

// Keeps freed heap memory for reuse instead of returning it to the system
// while under kKeptFreeMemory, and grows the heap kHeapGrowth at a time.
// True when the C library took both settings; false where it has no such
// settings, or where another allocator stands in for it (the sanitizers'),
// which is harmless: allocation then works as before.
bool KeepFreedMemory();

// Free memory at the top of the heap is kept up to this much: far more than a
// frame of drawing frees (tens of megabytes), far less than the machine has.
inline constexpr int kKeptFreeMemory = 512 << 20;  // bytes
// Each time the heap grows, it grows this much beyond what was asked for, so
// a frame that needs a little more than the last does not ask the kernel
// again.
inline constexpr int kHeapGrowth = 64 << 20;  // bytes

}  // namespace engine
