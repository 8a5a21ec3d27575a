/*
 * Applies one processor to a reading, and tests a binding against a mask of path and groups.
 */
#include "engine/input/ActionBinding.h"

#include <string_view>

namespace engine {

glm::vec2 Processor::Apply(glm::vec2 v) const {
  switch (kind) {
    case Kind::ScaleVector2: return v * param;
    case Kind::Scale: return v * param.x;
    // A parameter left at its default of 1 inverts, so both axes flip unless one is switched off.
    case Kind::InvertVector2: return {param.x != 0.0f ? -v.x : v.x, param.y != 0.0f ? -v.y : v.y};
    case Kind::Invert: return -v;
  }
  return v;
}

namespace {

// Calls fn for each non-empty ';'-separated piece of text.
template <class Fn>
bool EachGroup(std::string_view text, Fn fn) {
  while (!text.empty()) {
    const auto cut = text.find(';');
    const std::string_view piece = text.substr(0, cut);
    if (!piece.empty() && !fn(piece)) return false;
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return true;
}

}  // namespace

bool BindingMask::Matches(const ActionBinding& b) const {
  if (!path.empty() && !EqualsIgnoreCase(path, b.path)) return false;
  // Every group in the mask must be among the binding's: a mask of "A;B" rejects a binding that
  // has just "A". The outer walk stops at the first one missing.
  return EachGroup(groups, [&](std::string_view wanted) {
    bool found = false;
    EachGroup(b.groups, [&](std::string_view have) {
      found = found || EqualsIgnoreCase(wanted, have);
      return true;
    });
    return found;
  });
}

}  // namespace engine
