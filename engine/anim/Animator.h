#pragma once
// Boolean animation parameters ("Hands", "Run") and the simple procedural
// poses a scene binds to them.
//
// A binding names a parameter, a transform and two local poses: while the
// parameter is true the transform blends towards the "true" pose, otherwise
// towards the "false" one, taking blendSeconds for the whole way (eased at
// both ends). A binding writes its transform only while it is blending, so
// other code may move the transform once the pose has settled.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct AnimPose {
  glm::vec3 localPosition{0.0f};
  glm::vec3 localEuler{0.0f};  // degrees, z then x then y
};

class Animator final : public Component {
 public:
  Animator() = default;
  Animator(const Animator&) = default;

  // Setting a parameter that does not exist yet makes it.
  void SetBool(std::string_view name, bool value);
  // False for a parameter never set.
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // The transform takes the pose of the parameter's present value at once.
  void BindPose(std::string_view parameter, Transform& target, const AnimPose& whenFalse, const AnimPose& whenTrue,
                float blendSeconds = 0.25f);
  // 0 at the "false" pose, 1 at the "true" pose, of the first binding of the
  // parameter (0 when it has none).
  float PoseWeight(std::string_view parameter) const;

 protected:
  void OnFrame() override;

 private:
  struct Parameter {
    std::string name;
    bool value = false;
  };
  struct Binding {
    int parameter = 0;
    Ref<Transform> target;
    AnimPose whenFalse, whenTrue;
    float blendSeconds = 0.25f;
    float weight = 0.0f;
  };

  int Find(std::string_view name) const;
  int FindOrAdd(std::string_view name);
  static void Pose(Binding& b);

  std::vector<Parameter> parameters_;
  std::vector<Binding> bindings_;
};

}  // namespace engine
