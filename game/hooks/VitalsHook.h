#pragma once
// What eating asks of the player's vitals: health, food and thirst added
// (only positive amounts count; the vitals clamp to their maxima).
//
// The vitals implement this and register themselves; while none is
// registered eating still uses the food up, and the amounts go nowhere.

namespace Torvend {

class VitalsHook {
 public:
  VitalsHook() = default;
  VitalsHook(const VitalsHook&) = delete;
  VitalsHook& operator=(const VitalsHook&) = delete;
  // Vitals that go away unregister themselves.
  virtual ~VitalsHook();

  virtual void AddVitals(float hp, float food, float thirst) = 0;

  static VitalsHook* Instance() { return s_Instance; }
  // Registers vitals (none: unregisters).
  static void SetInstance(VitalsHook* vitals) { s_Instance = vitals; }

 private:
  static inline VitalsHook* s_Instance = nullptr;
};

}  // namespace Torvend
