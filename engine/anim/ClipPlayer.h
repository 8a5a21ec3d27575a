#pragma once
// Named clips played on a transform's local pose: a garage door's
// "OpenAnim" and "CloseAnim", a barrier lifting.
//
// A clip is a set of keyed curves, each on one channel (position, Euler
// angle or scale, one axis) of the player's own transform or of a child
// found by a path of names ("Door/Panel"). Channels a clip does not key keep
// their values; Euler angles a clip does not key keep the values they had
// when it began, since a rotation read back as angles may come out in
// another of its equivalent forms.
//
// Clips run on the game clock. One clip plays at a time; playing a clip
// starts it from its beginning and puts the pose at its first keys at once.
// A clip that does not loop ends on its last keys and the player then reads
// as not playing.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace engine {

enum class PoseChannel : unsigned char {
  PositionX, PositionY, PositionZ,
  EulerX, EulerY, EulerZ,
  ScaleX, ScaleY, ScaleZ,
};

struct PoseTrack {
  std::string path;  // empty: the player's own transform
  PoseChannel channel = PoseChannel::PositionY;
  Curve curve;       // value over seconds from the clip's start
};

struct PoseClip {
  std::string name;
  std::vector<PoseTrack> tracks;
  bool loop = false;
  // Seconds to the last key of any track.
  float length() const;
};

class ClipPlayer final : public Component {
 public:
  ClipPlayer() = default;
  // A copy has the clips and plays none of them.
  ClipPlayer(const ClipPlayer& o) : Component(o), clips_(o.clips_) {}

  // Replaces a clip of the same name (stopping it when it plays).
  void AddClip(PoseClip clip);
  bool HasClip(std::string_view name) const { return Find(name) >= 0; }
  // 0 for a clip it does not have.
  float ClipLength(std::string_view name) const;

  // False, and nothing changes, for a clip it does not have.
  bool Play(std::string_view name);
  // Leaves the pose where it is.
  void Stop();
  bool IsPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  // The clip playing, or empty.
  std::string_view currentClip() const;
  // Seconds into the clip playing.
  float time() const { return time_; }

 protected:
  void OnFrame() override;

 private:
  struct Target {
    Ref<Transform> transform;
    glm::vec3 euler{0.0f};  // as the clip began; keyed channels overwrite it
  };
  struct Bound {
    int target = 0;
    int track = 0;
  };

  int Find(std::string_view name) const;
  void Sample(float t);

  std::vector<PoseClip> clips_;
  int playing_ = -1;
  float time_ = 0.0f;
  std::vector<Target> targets_;
  std::vector<Bound> bound_;
};

}  // namespace engine
