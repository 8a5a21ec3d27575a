#pragma once
// An on/off state of the player record (walking, running, jumping, aiming).
//
// A start through TryStart has to be approved: with no approver at all it is
// refused with a warning, because an activity nobody checks must not start by
// accident. ForceStart and ForceStop skip the approvers. Listeners see the new
// Active state; the start or end time is stamped after them, and only when
// there was a listener to run.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace Staltor {

// An approver: true lets the start or stop go ahead.
using TryerDelegate = std::function<bool()>;

class Activity {
 public:
  using Listener = std::function<void()>;

  bool Active() const { return m_Active; }
  float LastStartTime() const { return m_LastStartTime; }
  float LastEndTime() const { return m_LastEndTime; }

  // The approver list becomes exactly this approver (an empty one clears it).
  void SetStartTryer(TryerDelegate tryer);
  void SetStopTryer(TryerDelegate tryer);

  void AddStartListener(const engine::Object& owner, Listener fn, std::intptr_t slot = 0) {
    m_StartCallbacks.Add(owner, std::move(fn), slot);
  }
  void AddStartListener(engine::EventKey key, Listener fn) { m_StartCallbacks.Add(key, std::move(fn)); }
  void AddStopListener(const engine::Object& owner, Listener fn, std::intptr_t slot = 0) {
    m_StopCallbacks.Add(owner, std::move(fn), slot);
  }
  void AddStopListener(engine::EventKey key, Listener fn) { m_StopCallbacks.Add(key, std::move(fn)); }
  bool RemoveStartListener(engine::EventKey key) { return m_StartCallbacks.Remove(key); }
  bool RemoveStartListener(const engine::Object& owner, std::intptr_t slot = 0) {
    return m_StartCallbacks.Remove(owner, slot);
  }
  bool RemoveStopListener(engine::EventKey key) { return m_StopCallbacks.Remove(key); }
  bool RemoveStopListener(const engine::Object& owner, std::intptr_t slot = 0) {
    return m_StopCallbacks.Remove(owner, slot);
  }

  // bypassState lets an approved start run the start listeners again on an
  // activity that is already on.
  bool TryStart(bool bypassState = false);
  bool TryStop();
  void ForceStart();
  void ForceStop();

 private:
  void RunStart();
  void RunStop();

  float m_LastStartTime = 0;
  float m_LastEndTime = 0;
  std::vector<TryerDelegate> m_StartTryers;
  std::vector<TryerDelegate> m_StopTryers;
  engine::Event<> m_StartCallbacks;
  engine::Event<> m_StopCallbacks;
  bool m_Active = false;
};

}  // namespace Staltor
