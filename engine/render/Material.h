#pragma once
// How a surface looks: a colour, an optional texture, a glow that can be
// switched on and off, and blending for see-through surfaces.
//
// Named properties carry whatever else game code wants to keep on a
// material. Two names are the drawing's own and read the same fields as the
// plain accessors: "_Color" (the main colour) and "_EmissionColor" (the glow
// colour, shown while emission is on). A material is shared by every
// renderer that uses it; MeshRenderer::material() gives a renderer its own.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

class Material {
 public:
  Material() = default;
  explicit Material(const glm::vec4& color) : color_(color) {}
  static std::shared_ptr<Material> Make(const glm::vec4& color) { return std::make_shared<Material>(color); }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }

  bool emission() const { return emission_; }
  void SetEmission(bool on) { emission_ = on; }
  const glm::vec4& emissionColor() const { return emissionColor_; }
  void SetEmissionColor(const glm::vec4& c) { emissionColor_ = c; }

  // Blended by alpha, drawn after the solid world, far to near.
  bool transparent() const { return transparent_; }
  void SetTransparent(bool t) { transparent_ = t; }
  // Not shaded by the lights (signs, skid marks that should not shine).
  bool unlit() const { return unlit_; }
  void SetUnlit(bool u) { unlit_ = u; }
  // Both sides drawn (leaves, flat marks seen from below).
  bool doubleSided() const { return doubleSided_; }
  void SetDoubleSided(bool d) { doubleSided_ = d; }

  // Named properties. Reading a name never set gives `fallback`.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  bool HasFloat(std::string_view name) const;
  void SetColor(std::string_view name, const glm::vec4& value);
  glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
  bool HasColor(std::string_view name) const;

 private:
  template <class T>
  struct Named {
    std::string name;
    T value;
  };

  std::string name_;
  glm::vec4 color_{1.0f};
  std::shared_ptr<Texture> texture_;
  bool emission_ = false;
  glm::vec4 emissionColor_{0.0f, 0.0f, 0.0f, 1.0f};
  bool transparent_ = false;
  bool unlit_ = false;
  bool doubleSided_ = false;
  std::vector<Named<float>> floats_;
  std::vector<Named<glm::vec4>> colors_;
};

}  // namespace engine
