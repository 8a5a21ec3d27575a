#pragma once
// An RGBA image for meshes, sprites and particles.
//
// The pixels live in memory (rows top first, so uv (0, 0) is the image's
// top-left corner) and go to the GPU the first time something draws with the
// texture, or again after Apply(). A texture works without any window: it is
// then only data.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  Texture(int width, int height, glm::u8vec4 fill = glm::u8vec4(255));
  ~Texture();
  Texture(const Texture& o);
  Texture& operator=(const Texture&) = delete;

  // A PNG (or any image stb_image reads), or none with a logged reason.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // From width * height RGBA pixels, top row first.
  static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint8_t* rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  glm::u8vec4 GetPixel(int x, int y) const;  // y counts from the top row
  void SetPixel(int x, int y, glm::u8vec4 rgba);
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Sends changed pixels to the GPU before the next draw.
  void Apply() { changed_ = true; }

  TextureFilter filter() const { return filter_; }
  void SetFilter(TextureFilter f);
  TextureWrap wrap() const { return wrap_; }
  void SetWrap(TextureWrap w);

  // The GL name in the current context, uploading first when needed; 0
  // without a context. For the drawing code.
  unsigned int GpuHandle() const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Repeat;
  mutable bool changed_ = true;
  mutable unsigned int handle_ = 0;
  mutable std::uint64_t generation_ = 0;
};

}  // namespace engine
