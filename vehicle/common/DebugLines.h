#pragma once
// Where the vehicle code sends its debug lines (suspension forces, drag,
// wheel outlines). Nothing listens in the running game, so a line costs one
// null check; a tool or a test installs a sink to see them.

#include <glm/glm.hpp>

namespace Pandrel::Common {

class DebugLines {
 public:
  virtual ~DebugLines() = default;
  virtual void Line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& colour) = 0;

  // The installed sink, or none.
  static DebugLines* Current() { return current_; }
  static void Install(DebugLines* sink) { current_ = sink; }

  static void Draw(const glm::vec3& from, const glm::vec3& to, const glm::vec4& colour) {
    if (current_) current_->Line(from, to, colour);
  }
  static void Ray(const glm::vec3& from, const glm::vec3& direction, const glm::vec4& colour) {
    if (current_) current_->Line(from, from + direction, colour);
  }

 private:
  static inline DebugLines* current_ = nullptr;
};

}  // namespace Pandrel::Common
