#pragma once
// Small transform helpers of the first-person code.

namespace engine {
class Transform;
}

namespace Staltor {

class Extensions {
 public:
  // Local pose back to identity; with clearParent the transform is first
  // taken out of its parent.
  static void ResetLocal(engine::Transform& transform, bool clearParent = false);
};

}  // namespace Staltor
