/*
 * Plays one keyed clip at a time by writing its curves into transforms. Play finds the transforms
 * the tracks name and records which track drives which target; OnFrame then advances the time and
 * has Sample write the pose. The playing clip is held as an index into clips_, which Sample uses
 * unchecked, so playing_ must be set before it runs.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

float PoseClip::length() const {
  float end = 0.0f;
  for (const PoseTrack& t : tracks) end = std::max(end, t.curve.EndTime());
  return end;
}

int ClipPlayer::Find(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

void ClipPlayer::AddClip(PoseClip clip) {
  // Replacing in place keeps the indices of the other clips, and so playing_, valid. A playing
  // clip stops first because bound_ holds indices into its old tracks.
  if (int i = Find(clip.name); i >= 0) {
    if (playing_ == i) Stop();
    clips_[static_cast<std::size_t>(i)] = std::move(clip);
    return;
  }
  clips_.push_back(std::move(clip));
}

float ClipPlayer::ClipLength(std::string_view name) const {
  const int i = Find(name);
  return i >= 0 ? clips_[static_cast<std::size_t>(i)].length() : 0.0f;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == name;
}

std::string_view ClipPlayer::currentClip() const {
  return playing_ >= 0 ? std::string_view(clips_[static_cast<std::size_t>(playing_)].name) : std::string_view();
}

bool ClipPlayer::Play(std::string_view name) {
  const int c = Find(name);
  // Leaving before the lists are cleared lets a clip already playing go on.
  if (c < 0) return false;
  const PoseClip& clip = clips_[static_cast<std::size_t>(c)];
  targets_.clear();
  bound_.clear();
  for (std::size_t k = 0; k < clip.tracks.size(); ++k) {
    const PoseTrack& track = clip.tracks[k];
    Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!t) {
      LogWarning("clip '" + clip.name + "' on '" + sceneObject().name() + "': no child '" + track.path + "'");
      continue;
    }
    // Tracks on one transform share a target, so their Euler axes are gathered and written
    // together.
    int index = -1;
    for (std::size_t j = 0; j < targets_.size(); ++j)
      if (targets_[j].transform.get() == t) index = static_cast<int>(j);
    if (index < 0) {
      targets_.push_back({Ref<Transform>(t), t->localEulerAngles()});
      index = static_cast<int>(targets_.size()) - 1;
    }
    bound_.push_back({index, static_cast<int>(k)});
  }
  playing_ = c;
  time_ = 0.0f;
  Sample(0.0f);
  return true;
}

void ClipPlayer::Stop() {
  playing_ = -1;
  time_ = 0.0f;
}

void ClipPlayer::OnFrame() {
  if (playing_ < 0) return;
  const PoseClip& clip = clips_[static_cast<std::size_t>(playing_)];
  const float length = clip.length();
  time_ += Time::delta();
  if (time_ < length) {
    Sample(time_);
    return;
  }
  // The overshoot carries over: 2.3 s into a 2 s loop goes on at 0.3 s. A looping clip of length 0
  // ends like a plain one, which keeps zero out of fmod.
  if (clip.loop && length > 0.0f) {
    time_ = std::fmod(time_, length);
    Sample(time_);
    return;
  }
  // Sample must come before Stop, which sets playing_ to -1.
  Sample(length);
  Stop();
}

void ClipPlayer::Sample(float t) {
  const PoseClip& clip = clips_[static_cast<std::size_t>(playing_)];
  for (Target& target : targets_) {
    Transform* tr = target.transform.get();
    if (!tr) continue;
    glm::vec3 position = tr->localPosition();
    glm::vec3 scale = tr->localScale();
    glm::vec3 euler = target.euler;
    bool moved = false, turned = false, scaled = false;
    for (const Bound& b : bound_) {
      if (&targets_[static_cast<std::size_t>(b.target)] != &target) continue;
      const PoseTrack& track = clip.tracks[static_cast<std::size_t>(b.track)];
      const float v = track.curve.Evaluate(t);
      // Channels run in threes, x, y, z: EulerY is 4, so 4 / 3 = 1 picks the angles and 4 % 3 = 1
      // the y axis. This relies on the order of PoseChannel.
      const int axis = static_cast<int>(track.channel) % 3;
      switch (static_cast<int>(track.channel) / 3) {
        case 0: position[axis] = v; moved = true; break;
        case 1: euler[axis] = v; turned = true; break;
        default: scale[axis] = v; scaled = true; break;
      }
    }
    if (moved) tr->SetLocalPosition(position);
    if (turned) tr->SetLocalEulerAngles(euler);
    if (scaled) tr->SetLocalScale(scale);
  }
}

}  // namespace engine
