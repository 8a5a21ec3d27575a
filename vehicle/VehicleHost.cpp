/*
 * Unregisters a destroyed host, but only if it is still the registered one.
 */
#include "vehicle/VehicleHost.h"

namespace Pandrel::Vexa {

VehicleHost::~VehicleHost() {
  if (s_Instance == this) s_Instance = nullptr;
}

}  // namespace Pandrel::Vexa
