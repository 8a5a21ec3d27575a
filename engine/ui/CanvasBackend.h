#pragma once
// The canvas's drawing backend: a Dear ImGui context used only for its draw
// list and font atlas (no ImGui windows, no ImGui input), and the GL code
// that draws the recorded lists into the bound frame buffer. Internal to
// the canvas system.

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

struct ImDrawData;
struct ImDrawList;
struct ImGuiContext;

namespace engine {

class CanvasBackend {
 public:
  CanvasBackend();
  ~CanvasBackend();
  CanvasBackend(const CanvasBackend&) = delete;
  CanvasBackend& operator=(const CanvasBackend&) = delete;

  // Starts a frame of the given size; returns the list to record into.
  ImDrawList& Begin(glm::ivec2 size);
  // Ends the frame and draws what was recorded.
  void End(glm::ivec2 size);

 private:
  bool EnsureGpu();
  void Release();
  void Render(const ImDrawData& data, glm::ivec2 size);

  ImGuiContext* context_ = nullptr;
  ImGuiContext* previous_ = nullptr;
  ImDrawList* list_ = nullptr;
  std::uint64_t generation_ = 0;
  unsigned int program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0, fontTexture_ = 0;
  int uProjection_ = -1, uTexture_ = -1;
  std::size_t vboBytes_ = 0, eboBytes_ = 0;
};

}  // namespace engine
