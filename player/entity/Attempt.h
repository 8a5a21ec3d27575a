#pragma once
// A one-shot request of the player record (using an item): an optional
// approver, then the listeners.
//
// Without arguments, an attempt with no approver goes ahead; the forms with
// arguments refuse when nobody approves. The execution time is stamped after
// the listeners, and only when there were listeners to run.

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "player/entity/Activity.h"
#include "player/entity/GameTime.h"

namespace Staltor {

template <class... Args>
class Attempt {
 public:
  // The approver of the forms with arguments.
  using GenericTryerDelegate = std::function<bool(Args...)>;
  using Listener = std::function<void(Args...)>;

  void SetTryer(GenericTryerDelegate tryer) { m_Tryer = std::move(tryer); }
  void AddListener(const engine::Object& owner, Listener fn, std::intptr_t slot = 0) {
    m_Listeners.Add(owner, std::move(fn), slot);
  }
  void AddListener(engine::EventKey key, Listener fn) { m_Listeners.Add(key, std::move(fn)); }
  bool RemoveListener(engine::EventKey key) { return m_Listeners.Remove(key); }
  bool RemoveListener(const engine::Object& owner, std::intptr_t slot = 0) { return m_Listeners.Remove(owner, slot); }

  bool Try(Args... args) {
    if (!m_Tryer || !m_Tryer(args...)) return false;
    if (!m_Listeners.Empty()) {
      m_Listeners.Invoke(args...);
      m_LastExecutionTime = GameTime();
    }
    return true;
  }
  float LastExecutionTime() const { return m_LastExecutionTime; }

 private:
  GenericTryerDelegate m_Tryer;
  engine::Event<Args...> m_Listeners;
  float m_LastExecutionTime = 0;
};

template <>
class Attempt<> {
 public:
  using Listener = std::function<void()>;

  void SetTryer(TryerDelegate tryer) { m_Tryer = std::move(tryer); }
  void AddListener(const engine::Object& owner, Listener fn, std::intptr_t slot = 0) {
    m_Listeners.Add(owner, std::move(fn), slot);
  }
  void AddListener(engine::EventKey key, Listener fn) { m_Listeners.Add(key, std::move(fn)); }
  bool RemoveListener(engine::EventKey key) { return m_Listeners.Remove(key); }
  bool RemoveListener(const engine::Object& owner, std::intptr_t slot = 0) { return m_Listeners.Remove(owner, slot); }

  bool Try() {
    if (m_Tryer && !m_Tryer()) return false;
    if (!m_Listeners.Empty()) {
      m_Listeners.Invoke();
      m_LastExecutionTime = GameTime();
    }
    return true;
  }
  float LastExecutionTime() const { return m_LastExecutionTime; }

 private:
  TryerDelegate m_Tryer;
  engine::Event<> m_Listeners;
  float m_LastExecutionTime = 0;
};

}  // namespace Staltor
