#pragma once
// The tween runner: values that glide to a target over a time, stepped once
// a frame after the frame steps, the routines and the delayed calls.
//
// Every tween of a target (a transform, a source, a canvas group, any object
// given as owner) holds a weak handle to it and dies quietly, without its
// completion callback, once the target is destroyed: a door that is removed
// mid-swing never has a dead transform written to.
//
// Tweens on the same target run side by side; each writes its own value
// every step, so when two drive the same property the later-made one wins.
// Kill one to leave the other alone.
//
// A tween made during a frame takes its first step in the next frame, so a
// 1 s tween takes one second of frames after the one that made it. The start
// value is read at the first step (after any delay), not when the tween is
// made. A steady frame allocates nothing: tweens live in a pool, and only
// callbacks too large for std::function's own storage allocate, when made.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class AudioSource;
class Transform;

enum class RotateMode {
  // The shorter way round from the current rotation to the target.
  Shortest,
  // Each Euler angle runs from its current reading (0..360) to the number
  // given: from 270 to 0 is three quarters of a turn back, and 0 to 360 a
  // full turn. The long way when the numbers say so.
  ByAngles,
};

class Tweens final : public Service {
 public:
  static constexpr ServiceOrder kServiceOrder = ServiceOrder::Tweens;
  Tweens();
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // The current runtime's runner, added when it has none.
  static Tweens& Get();
  static Tweens& Get(Runtime& runtime);

  // Any float, read through get when the tween starts and written through
  // set every step. With an owner the tween dies with it.
  Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
           const Object* owner = nullptr);
  // From a given value to another, handed to set every step.
  Tween Value(float from, float to, float duration, std::function<void(float)> set, const Object* owner = nullptr);

  // The local position's y (the height under the parent).
  Tween LocalMoveY(Transform& target, float to, float duration);
  // The local rotation, to Euler angles in degrees (z, then x, then y).
  Tween LocalRotate(Transform& target, const glm::vec3& toEuler, float duration,
                    RotateMode mode = RotateMode::Shortest);
  // A fade of a source's volume.
  Tween Volume(AudioSource& target, float to, float duration);
  // A fade of anything with alpha() and SetAlpha(float): canvas groups,
  // images. Dies with the group.
  template <class G>
  Tween Alpha(G& group, float to, float duration) {
    return To([&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, to, duration, &group);
  }

  // Kills the tweens of one target (or owner); returns how many.
  int Kill(const Object& target, bool complete = false);
  void KillAll();
  bool IsTweening(const Object& target) const;
  int activeCount() const;

  void AfterFrameSteps() override;

 private:
  friend class Tween;

  enum class Kind : std::uint8_t { Float, LocalY, Rotate, Volume };

  struct Slot {
    std::uint32_t generation = 1;
    bool live = false;
    bool started = false;
    bool unscaled = false;
    bool hasTarget = false;
    Kind kind = Kind::Float;
    Ease ease = kDefaultEase;
    RotateMode mode = RotateMode::Shortest;
    Ref<Object> target;
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    float from = 0, to = 0;
    glm::vec3 eulerFrom{0.0f}, eulerTo{0.0f};
    glm::quat rotFrom{1, 0, 0, 0}, rotTo{1, 0, 0, 0};
    float duration = 0, delay = 0, elapsed = 0;
    std::int64_t madeInFrame = 0;
  };

  // How a tween ends.
  enum class End : std::uint8_t {
    Quietly,    // killed, or its target is gone: no end value, no callback
    Reached,    // the last step set the end value: call back
    JumpToEnd,  // killed with completion: set the end value, call back
  };

  Tween Make(Kind kind, const Object* target, float duration);
  Slot* Find(std::uint32_t slot, std::uint32_t generation);
  const Slot* Find(std::uint32_t slot, std::uint32_t generation) const;
  static bool TargetGone(const Slot& s) { return s.hasTarget && !s.target; }
  static void Begin(Slot& s);
  static void Apply(Slot& s, float eased, bool atEnd);
  // Steps slot i by dt. Callbacks may make and kill tweens meanwhile.
  void Step(std::uint32_t i, float dt);
  void Finish(std::uint32_t i, End how);
  void Recycle(std::uint32_t i);

  std::shared_ptr<Tweens*> self_;
  // A deque: making a tween inside a callback never moves the slot (and the
  // callback) that is running.
  std::deque<Slot> slots_;
  std::vector<std::uint32_t> free_;
  // Slots ended during a pass keep their callbacks (one may be running)
  // until the pass is over, and are not reused before then.
  std::vector<std::uint32_t> endedInPass_;
  bool stepping_ = false;
};

}  // namespace engine
