#pragma once
// A message of the player record: a listener list that is sent to.
//
// The form without arguments remembers when it was last sent (only when it
// reached a listener); the forms with arguments pass them on and keep no time.

#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "player/entity/GameTime.h"

namespace Staltor {

template <class... Args>
class Message {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(const engine::Object& owner, Listener fn, std::intptr_t slot = 0) {
    m_Callbacks.Add(owner, std::move(fn), slot);
  }
  void AddListener(engine::EventKey key, Listener fn) { m_Callbacks.Add(key, std::move(fn)); }
  bool RemoveListener(engine::EventKey key) { return m_Callbacks.Remove(key); }
  bool RemoveListener(const engine::Object& owner, std::intptr_t slot = 0) { return m_Callbacks.Remove(owner, slot); }
  std::size_t ListenerCount() const { return m_Callbacks.Count(); }

  void Send(Args... args) {
    if (!m_Callbacks.Empty()) m_Callbacks.Invoke(args...);
  }

 private:
  engine::Event<Args...> m_Callbacks;
};

template <>
class Message<> {
 public:
  using Listener = std::function<void()>;

  void AddListener(const engine::Object& owner, Listener fn, std::intptr_t slot = 0) {
    m_Callbacks.Add(owner, std::move(fn), slot);
  }
  void AddListener(engine::EventKey key, Listener fn) { m_Callbacks.Add(key, std::move(fn)); }
  bool RemoveListener(engine::EventKey key) { return m_Callbacks.Remove(key); }
  bool RemoveListener(const engine::Object& owner, std::intptr_t slot = 0) { return m_Callbacks.Remove(owner, slot); }
  std::size_t ListenerCount() const { return m_Callbacks.Count(); }

  // The time is stamped before the listeners run, so they read this send.
  void Send() {
    if (m_Callbacks.Empty()) return;
    m_CallTime = GameTime();
    m_Callbacks.Invoke();
  }
  float LastCallTime() const { return m_CallTime; }

 private:
  engine::Event<> m_Callbacks;
  float m_CallTime = 0;
};

}  // namespace Staltor
