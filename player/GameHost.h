#pragma once
// What the walking player asks of the game: interacting with what is looked
// at, adjusting it, dropping the carried item, crouching, refuelling and the
// hands' animation flags.
//
// The game controller implements this and registers itself; the first-person
// code only ever goes through Instance(), and does nothing while no game is
// registered (a bare player in a test scene walks on its own).

#include <string_view>

namespace Staltor {

class GameHost {
 public:
  GameHost() = default;
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;
  // A host that goes away unregisters itself.
  virtual ~GameHost();

  virtual void SetInteract() = 0;
  virtual void SetAdjust() = 0;
  // True while a carried can faces a filler it fits.
  virtual bool CheckEngine() = 0;
  virtual void DropItem() = 0;
  // The crouch toggle.
  virtual void PlayerSitChange() = 0;
  // One refuelling step.
  virtual void RefuelCar() = 0;
  // Sets an animator flag of the hands, only while walking.
  virtual void SetAnimCheck(std::string_view nameAnim, bool isSet) = 0;
  // Sets an animator flag of the hands whatever the activity.
  virtual void SetBoolAnimHands(std::string_view nameAnim, bool isSet) = 0;

  static GameHost* Instance() { return s_Instance; }
  // Registers host (none: unregisters).
  static void SetInstance(GameHost* host) { s_Instance = host; }

 private:
  static inline GameHost* s_Instance = nullptr;
};

}  // namespace Staltor
