#pragma once
// Scene managers of the first-person player (surfaces, pools, sound helpers)
// are found, never made: Instance() looks for the first active component of
// the type in the loaded scenes, keeps it, and searches again while none is
// kept or the kept one was destroyed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Staltor {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* kept = m_Instance.get()) return kept;
    if (!engine::Runtime::Current()) return nullptr;
    m_Instance = engine::Ref<T>(engine::FindObjectOfType<T>());
    return m_Instance.get();
  }

 private:
  static inline engine::Ref<T> m_Instance;
};

}  // namespace Staltor
