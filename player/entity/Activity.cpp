/*
 * Switches an activity on and off: the Try forms ask the approvers in order and stop at the first
 * refusal, the Force forms only check that the state would change. All of them set m_Active before
 * the listeners run, so a listener that calls ForceStart during a start returns at once instead of
 * recursing.
 */
#include "player/entity/Activity.h"

#include "engine/core/Log.h"
#include "player/entity/GameTime.h"

namespace Staltor {

void Activity::SetStartTryer(TryerDelegate tryer) {
  m_StartTryers.clear();
  if (tryer) m_StartTryers.push_back(std::move(tryer));
}

void Activity::SetStopTryer(TryerDelegate tryer) {
  m_StopTryers.clear();
  if (tryer) m_StopTryers.push_back(std::move(tryer));
}

bool Activity::TryStart(bool bypassState) {
  // With bypassState an active activity asks its approvers again; a refusal leaves it on, since
  // m_Active is untouched until all agree.
  if (m_Active && !bypassState) return false;
  if (m_StartTryers.empty()) {
    engine::LogWarning(
        "[Activity] - You tried to start an activity which has no tryer (if no one checks if the activity can "
        "start, it won't start).");
    return false;
  }
  for (const TryerDelegate& tryer : m_StartTryers)
    if (!tryer()) return false;
  m_Active = true;
  RunStart();
  return true;
}

bool Activity::TryStop() {
  // Without a stop approver only ForceStop can end the activity, and unlike a start this refusal
  // logs nothing.
  if (!m_Active || m_StopTryers.empty()) return false;
  for (const TryerDelegate& tryer : m_StopTryers)
    if (!tryer()) return false;
  m_Active = false;
  RunStop();
  return true;
}

void Activity::ForceStart() {
  if (m_Active) return;
  m_Active = true;
  RunStart();
}

void Activity::ForceStop() {
  if (!m_Active) return;
  m_Active = false;
  RunStop();
}

void Activity::RunStart() {
  if (m_StartCallbacks.Empty()) return;
  m_StartCallbacks.Invoke();
  m_LastStartTime = GameTime();
}

void Activity::RunStop() {
  if (m_StopCallbacks.Empty()) return;
  m_StopCallbacks.Invoke();
  m_LastEndTime = GameTime();
}

}  // namespace Staltor
