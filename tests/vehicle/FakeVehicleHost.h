#pragma once
// A recording stand-in for the game on the vehicle's side of the host
// interface: a driving-input record the test writes, the speed the game
// would report, and every camera change and handbrake icon it is told of.

#include <vector>

#include "vehicle/VehicleHost.h"

namespace vehicletest {

class FakeVehicleHost final : public Pandrel::Vexa::VehicleHost {
 public:
  FakeVehicleHost() { SetInstance(this); }

  Pandrel::Vexa::DrivingInputRecord record;
  float kmhTrue = 0.0f;
  std::vector<bool> tachoCalls;
  int brakeUICalls = 0;

  const Pandrel::Vexa::DrivingInputRecord* DrivingInput() const override { return &record; }
  void SetBrakeUI(bool) override { ++brakeUICalls; }
  float GetKMHTrue() override { return kmhTrue; }
  void SetTacho(bool isSetTacho) override { tachoCalls.push_back(isSetTacho); }
};

}  // namespace vehicletest
