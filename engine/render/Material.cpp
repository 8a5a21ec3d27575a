/*
 * Keeps named floats and colours in short lists searched by exact name; a set overwrites the entry
 * it finds or appends one, so a name appears at most once in its list. The two built-in colour
 * names bypass the list and go straight to the fields behind color() and emissionColor(), so a
 * write by either route is seen by the other.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
constexpr std::string_view kMainColor = "_Color";
constexpr std::string_view kEmissionColor = "_EmissionColor";
}  // namespace

void Material::SetFloat(std::string_view name, float value) {
  for (auto& f : floats_)
    if (f.name == name) {
      f.value = value;
      return;
    }
  floats_.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
  for (const auto& f : floats_)
    if (f.name == name) return f.value;
  return fallback;
}

bool Material::HasFloat(std::string_view name) const {
  for (const auto& f : floats_)
    if (f.name == name) return true;
  return false;
}

void Material::SetColor(std::string_view name, const glm::vec4& value) {
  if (name == kMainColor) {
    color_ = value;
    return;
  }
  if (name == kEmissionColor) {
    emissionColor_ = value;
    return;
  }
  for (auto& c : colors_)
    if (c.name == name) {
      c.value = value;
      return;
    }
  colors_.push_back({std::string(name), value});
}

glm::vec4 Material::GetColor(std::string_view name, const glm::vec4& fallback) const {
  if (name == kMainColor) return color_;
  if (name == kEmissionColor) return emissionColor_;
  for (const auto& c : colors_)
    if (c.name == name) return c.value;
  return fallback;
}

bool Material::HasColor(std::string_view name) const {
  // The built-in colours have defaults, so they count as present before any set, and GetColor
  // never uses its fallback for them.
  if (name == kMainColor || name == kEmissionColor) return true;
  for (const auto& c : colors_)
    if (c.name == name) return true;
  return false;
}

}  // namespace engine
