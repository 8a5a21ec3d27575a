/*
 * Each override appends its own name to one list, so a test can check both which calls came and in
 * what order. The two animation calls add the animation's name and flag, giving entries such as
 * "SetAnimCheck Run true". The engine check alone returns an answer, which a test sets beforehand.
 */
#pragma once
// Stands in for the game controller: records what the walking player asked
// of it, in order.

#include <string>
#include <string_view>
#include <vector>

#include "player/GameHost.h"

namespace Staltor::testing {

class FakeGameHost final : public GameHost {
 public:
  FakeGameHost() { SetInstance(this); }

  void SetInteract() override { calls.push_back("SetInteract"); }
  void SetAdjust() override { calls.push_back("SetAdjust"); }
  bool CheckEngine() override {
    calls.push_back("CheckEngine");
    return canRefuel;
  }
  void DropItem() override { calls.push_back("DropItem"); }
  void PlayerSitChange() override { calls.push_back("PlayerSitChange"); }
  void RefuelCar() override { calls.push_back("RefuelCar"); }
  void SetAnimCheck(std::string_view nameAnim, bool isSet) override {
    calls.push_back("SetAnimCheck " + std::string(nameAnim) + (isSet ? " true" : " false"));
  }
  void SetBoolAnimHands(std::string_view nameAnim, bool isSet) override {
    calls.push_back("SetBoolAnimHands " + std::string(nameAnim) + (isSet ? " true" : " false"));
  }

  // The whole entry must match, so an animation call is counted only with its name and flag
  // included.
  int Count(std::string_view call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  bool canRefuel = false;
  std::vector<std::string> calls;
};

}  // namespace Staltor::testing
