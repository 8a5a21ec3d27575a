/*
 * Keeps an image in memory as four bytes per pixel and copies it to an OpenGL texture only when
 * GpuHandle() is asked for one. Edits, filter and wrap changes touch memory alone; changed_ tells
 * the next GpuHandle() to upload, and generation_ records which context handle_ belongs to.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/internal/Gl.h"

namespace engine {

// Sizes below 1 become 1, so there is at least one pixel: 0 x 5 gives 1 x 5, 20 bytes.
Texture::Texture(int width, int height, glm::u8vec4 fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i + 0] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

// The copy takes no GL name: handle_ stays 0 and changed_ true, so it uploads its own on first use
// and the two never delete the same one.
Texture::Texture(const Texture& o)
    : width_(o.width_), height_(o.height_), pixels_(o.pixels_), filter_(o.filter_), wrap_(o.wrap_) {}

Texture::~Texture() {
  if (handle_ && gl::Live(generation_)) glDeleteTextures(1, &handle_);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    LogError("could not read the image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
    return nullptr;
  }
  auto t = FromPixels(w, h, data);
  stbi_image_free(data);
  return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint8_t* rgba) {
  auto t = std::make_shared<Texture>(width, height);
  // Both sizes must be positive here, since a clamped texture holds more bytes than the caller's
  // picture.
  if (rgba && width > 0 && height > 0) std::memcpy(t->pixels_.data(), rgba, t->pixels_.size());
  return t;
}

glm::u8vec4 Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, glm::u8vec4 c) {
  // Writes outside are dropped, whereas GetPixel() reads the nearest edge pixel. changed_ is left
  // alone, so many edits cost one upload, after Apply().
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Texture::SetFilter(TextureFilter f) {
  filter_ = f;
  changed_ = true;
}

void Texture::SetWrap(TextureWrap w) {
  wrap_ = w;
  changed_ = true;
}

unsigned int Texture::GpuHandle() const {
  if (gl::Generation() == 0) return 0;
  if (!gl::Live(generation_)) {
    handle_ = 0;
    glGenTextures(1, &handle_);
    generation_ = gl::Generation();
    // A fresh name has no storage yet, so the pixels must go up even if nothing was edited.
    changed_ = true;
  }
  if (changed_) {
    glBindTexture(GL_TEXTURE_2D, handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    const bool linear = filter_ == TextureFilter::Linear;
    // The Linear minifying filter reads the smaller levels, which have to be rebuilt from the new
    // pixels.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    changed_ = false;
  }
  return handle_;
}

}  // namespace engine
