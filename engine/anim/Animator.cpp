/*
 * Blends transforms between two poses according to named boolean parameters. SetBool() only
 * records the value; OnFrame() then moves the weight of the bindings on that parameter towards 0
 * or 1, and Pose() writes the result to the target. Bindings refer to parameters by index, so
 * entries of parameters_ must keep their places.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

int Animator::Find(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::FindOrAdd(std::string_view name) {
  if (int i = Find(name); i >= 0) return i;
  parameters_.push_back({std::string(name), false});
  return static_cast<int>(parameters_.size()) - 1;
}

void Animator::SetBool(std::string_view name, bool value) { parameters_[static_cast<std::size_t>(FindOrAdd(name))].value = value; }

bool Animator::GetBool(std::string_view name) const {
  const int i = Find(name);
  return i >= 0 && parameters_[static_cast<std::size_t>(i)].value;
}

bool Animator::HasParameter(std::string_view name) const { return Find(name) >= 0; }

void Animator::BindPose(std::string_view parameter, Transform& target, const AnimPose& whenFalse,
                        const AnimPose& whenTrue, float blendSeconds) {
  Binding b;
  b.parameter = FindOrAdd(parameter);
  b.target = Ref<Transform>(&target);
  b.whenFalse = whenFalse;
  b.whenTrue = whenTrue;
  b.blendSeconds = blendSeconds > 0.0f ? blendSeconds : 0.0f;
  // Starts at the goal, so the target takes its pose at once instead of blending in over the first
  // frames.
  b.weight = parameters_[static_cast<std::size_t>(b.parameter)].value ? 1.0f : 0.0f;
  Pose(b);
  bindings_.push_back(b);
}

float Animator::PoseWeight(std::string_view parameter) const {
  const int p = Find(parameter);
  for (const Binding& b : bindings_)
    if (b.parameter == p) return b.weight;
  return 0.0f;
}

void Animator::Pose(Binding& b) {
  Transform* t = b.target.get();
  if (!t) return;
  // Eased so that a pose starts and settles without a jolt.
  const float w = SmoothStep(0.0f, 1.0f, b.weight);
  t->SetLocalPosition(glm::mix(b.whenFalse.localPosition, b.whenTrue.localPosition, w));
  t->SetLocalRotation(Slerp(QuatFromEuler(b.whenFalse.localEuler), QuatFromEuler(b.whenTrue.localEuler), w));
}

void Animator::OnFrame() {
  const float dt = Time::delta();
  for (Binding& b : bindings_) {
    const float goal = parameters_[static_cast<std::size_t>(b.parameter)].value ? 1.0f : 0.0f;
    // Settled bindings are skipped, so their targets are not written to.
    if (b.weight == goal) continue;
    // The step is a fraction of the whole blend: 0.02 s of a 0.5 s blend moves the weight by 0.04.
    // A change midway turns back from the current weight.
    b.weight = b.blendSeconds > 0.0f ? MoveTowards(b.weight, goal, dt / b.blendSeconds) : goal;
    Pose(b);
  }
}

}  // namespace engine
