/*
 * Records canvas drawing through a Dear ImGui context of its own and replays the recorded lists
 * with OpenGL. Begin switches to that context and opens a frame, the caller fills the returned
 * list, and End draws it and puts the earlier context back, so the two must be called in pairs.
 * The GPU objects are made at the first End with valid draw data, and made again once the GL
 * generation they belong to is no longer live.
 */
#include "engine/ui/CanvasBackend.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>

#include "engine/render/internal/Gl.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasFont.h"

namespace engine {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = vColor * texture(uTexture, vUv); }
)";

// The lists are recorded with a clip rectangle far larger than any screen:
// texts are laid out in their own space before being carried onto the
// screen, and must not be clipped there.
constexpr float kNoClip = 1.0e6f;

}  // namespace

CanvasBackend::CanvasBackend() {
  ImGuiContext* prev = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext(&CanvasFont::Shared().atlas());
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  io.LogFilename = nullptr;
  io.BackendRendererName = "engine canvas";
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::SetCurrentContext(prev);
}

CanvasBackend::~CanvasBackend() {
  Release();
  ImGuiContext* prev = ImGui::GetCurrentContext();
  ImGui::DestroyContext(context_);
  if (prev != context_) ImGui::SetCurrentContext(prev);
}

void CanvasBackend::Release() {
  // Names from a GL context that is gone may stand for other objects in a new one, so they are
  // deleted only while their generation is live and otherwise just forgotten.
  if (gl::Live(generation_)) {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  }
  program_ = vao_ = vbo_ = ebo_ = fontTexture_ = 0;
  vboBytes_ = eboBytes_ = 0;
  generation_ = 0;
}

bool CanvasBackend::EnsureGpu() {
  // Also covers a failed build: while the generation is live and program_ is 0, this returns false
  // without compiling again every frame.
  if (gl::Live(generation_)) return program_ != 0;
  Release();
  generation_ = gl::Generation();
  if (generation_ == 0) return false;
  program_ = gl::BuildProgram(kVertexShader, kFragmentShader, "canvas");
  if (!program_) return false;
  uProjection_ = glGetUniformLocation(program_, "uProjection");
  uTexture_ = glGetUniformLocation(program_, "uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The element buffer binding is stored in the vertex array, so it has to be made while vao_ is
  // bound. Render relies on this and binds only vao_ and vbo_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  const GLsizei stride = sizeof(ImDrawVert);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  const std::uint8_t* pixels = nullptr;
  int w = 0, h = 0;
  CanvasFont::Shared().Pixels(pixels, w, h);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

ImDrawList& CanvasBackend::Begin(glm::ivec2 size) {
  previous_ = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(std::max(size.x, 1)), static_cast<float>(std::max(size.y, 1)));
  // NewFrame needs a positive time step after the first frame. No ImGui window runs here, so a
  // fixed step will do.
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  list_ = ImGui::GetBackgroundDrawList();
  // False replaces the current clip rectangle instead of intersecting with it, which would cut
  // this one back to the display size.
  list_->PushClipRect(ImVec2(-kNoClip, -kNoClip), ImVec2(kNoClip, kNoClip), false);
  return *list_;
}

void CanvasBackend::End(glm::ivec2 size) {
  list_->PopClipRect();
  ImGui::Render();
  if (const ImDrawData* data = ImGui::GetDrawData(); data && data->Valid && EnsureGpu()) Render(*data, size);
  ImGui::SetCurrentContext(previous_);
  list_ = nullptr;
}

void CanvasBackend::Render(const ImDrawData& data, glm::ivec2 size) {
  // The matrix below is written column by column and maps x from 0..w to -1..1 and y from 0..h to
  // 1..-1. With w 800, x = 200 gives 2 / 800 * 200 - 1 = -0.5.
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  // Draw-list space: origin top-left, y down.
  const float projection[16] = {2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, -1.0f, 0, -1.0f, 1.0f, 0, 1.0f};
  glViewport(0, 0, size.x, size.y);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own source factor of one, so coverage adds up in the target: 0.5 drawn over 0
  // leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  glUniformMatrix4fv(uProjection_, 1, GL_FALSE, projection);
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    // The buffers keep their size and only grow, so that a steady canvas
    // does not have the driver find new memory every frame.
    const auto vBytes = static_cast<std::size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert);
    const auto iBytes = static_cast<std::size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx);
    if (vBytes > vboBytes_) {
      // Grows to at least double: from 1000 bytes, a need of 1200 gives 2000 and a need of 5000
      // gives 5000.
      vboBytes_ = std::max(vBytes, vboBytes_ * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    if (iBytes > eboBytes_) {
      eboBytes_ = std::max(iBytes, eboBytes_ * 2);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(eboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vBytes), list->VtxBuffer.Data);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iBytes), list->IdxBuffer.Data);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      const float x0 = std::max(cmd.ClipRect.x, 0.0f), y0 = std::max(cmd.ClipRect.y, 0.0f);
      const float x1 = std::min(cmd.ClipRect.z, w), y1 = std::min(cmd.ClipRect.w, h);
      if (x1 <= x0 || y1 <= y0) continue;
      // The scissor counts y up from the bottom, clip rectangles down from the top: with h 600, a
      // clip from 100 to 250 starts at 350 and is 150 high.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(h - y1), static_cast<GLsizei>(x1 - x0),
                static_cast<GLsizei>(y1 - y0));
      // A null id or the font's own id means the atlas. Any other id has to be a Texture pointer,
      // since the cast below cannot check it.
      GLuint tex = fontTexture_;
      if (cmd.TextureId && cmd.TextureId != CanvasFont::TextureId())
        tex = static_cast<const Texture*>(cmd.TextureId)->GpuHandle();
      glBindTexture(GL_TEXTURE_2D, tex);
      // The call adds VtxOffset to every index, so 16-bit indices can serve lists of more than
      // 65536 vertices.
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)),
                               static_cast<GLint>(cmd.VtxOffset));
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace engine
