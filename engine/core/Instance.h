#pragma once
// Single instances reached through a class-wide accessor.
//
// The game has three kinds: those whose accessor makes a holder object when
// none exists, those whose second copy destroys its own object on creation,
// and those that keep the first copy and leave later ones alone. All of them
// treat a destroyed instance as none, so a reloaded scene registers afresh.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

template <class T>
class InstanceSlot {
 public:
  static T* Get() { return Slot().get(); }

  // Registers t when no live instance is registered; true when t is now the one.
  static bool Register(T& t) {
    if (Slot().get() && Slot().get() != &t) return false;
    Slot() = Ref<T>(&t);
    return true;
  }

  // Registers t, or destroys t's scene object when another instance exists.
  // Returns true when t is the instance.
  static bool RegisterOrDestroySelf(T& t) {
    if (Register(t)) return true;
    Destroy(t.sceneObject());
    return false;
  }

  // The instance, or a new object named `holderName` carrying a new T, whose
  // creation step is expected to register it.
  static T& GetOrCreate(const std::string& holderName) {
    if (T* t = Get()) return *t;
    SceneObject& holder = CreateObject(holderName);
    T& made = holder.AddComponent<T>();
    Register(made);
    return *Get();
  }

  static void Clear() { Slot().reset(); }

 private:
  static Ref<T>& Slot() {
    static Ref<T> slot;
    return slot;
  }
};

}  // namespace engine
