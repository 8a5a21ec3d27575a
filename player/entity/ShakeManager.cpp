/*
 * Holds the shared message in a function-local static, so it exists before the first listener is
 * added, whatever the static initialization order.
 */
#include "player/entity/ShakeManager.h"

namespace Staltor {

Message<ShakeEventData>& ShakeManager::ShakeEvent() {
  static Message<ShakeEventData> event;
  return event;
}

}  // namespace Staltor
