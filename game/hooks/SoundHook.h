#pragma once
// What the game's components ask of the sound manager: the "other" sound
// effects, each played once at a volume.
//
// Clips by index: 0 or 1 fitting a part, 2 dropping, 3 or 4 picking up, 5 or
// 6 a house, fridge or garage door, 7 lights on, 8 or 9 a car's door, hood
// or trunk. Where two clips stand for one event the caller picks one of the
// pair at random (PlayOtherPair).
//
// The sound manager implements this and registers itself; while none is
// registered every call is skipped, so the game runs silent (a test scene,
// or a scene built before the sounds exist).

namespace Torvend {

class SoundHook {
 public:
  // Clip indices of the other sounds.
  static constexpr int kFit = 0;        // and 1
  static constexpr int kDrop = 2;
  static constexpr int kPickUp = 3;     // and 4
  static constexpr int kHouseDoor = 5;  // and 6
  static constexpr int kLightsOn = 7;
  static constexpr int kCarDoor = 8;    // and 9

  SoundHook() = default;
  SoundHook(const SoundHook&) = delete;
  SoundHook& operator=(const SoundHook&) = delete;
  // A sound manager that goes away unregisters itself.
  virtual ~SoundHook();

  virtual void PlaySoundOther(int clip, float volume) = 0;

  static SoundHook* Instance() { return s_Instance; }
  // Registers sounds (none: unregisters).
  static void SetInstance(SoundHook* sounds) { s_Instance = sounds; }

  // Clip `clip`, when a sound manager is registered, at volume 1.
  static void PlayOther(int clip);
  // Clip `first` or `first + 1`, one of them at random with equal chance,
  // at volume 1. The draw is made only when a sound manager is registered.
  static void PlayOtherPair(int first);

 private:
  static inline SoundHook* s_Instance = nullptr;
};

}  // namespace Torvend
