#pragma once
// The walking player's health, food and thirst.
//
// The game controller starts them from the player's data asset (Init), runs
// the fall step every frame while the game is in play (UpdVitals), forwards
// eating (AddVitals, through the vitals hook), restores them from a save
// (LoadVitals) and fills them up on a revive (SetReward).
//
// Each frame in play food and thirst fall by their rates x frame time; while
// either is 0 or less health falls by its rate; at 0 health or less the
// game controller shows the death screen (which holds the game, so the step
// stops). Every change but eating keeps health within -1..maxHealth and
// food and thirst within -1..100: the number 100, whatever maxFood is, so a
// maxFood above 100 starts a bar short of full. Eating adds without a clamp;
// the next fall step brings food back to 100, and health comes back to its
// maximum the next time it falls.
//
// The display shows health and food as bars (value / maximum); thirst has
// none. The health bar glides: each health change starts a 0.5 s tween of
// oldHp from what the bar shows to the new health, and the newest tween's
// write wins each frame. Thirst is never saved, and nothing in the game
// raises it but eating something that carries thirst: once it is used up,
// health falls until death.
//
// Init refuses a maxHp or maxFood of 0 or less (the bars divide by them):
// it logs which and leaves the vitals standing still; the scene refuses
// such an asset when it is built.

#include "engine/core/Component.h"
#include "game/hooks/VitalsHook.h"

namespace Torvend {

class PlayerVitals : public engine::Component, public VitalsHook {
 public:
  // Food and thirst never stand above this after a change but eating.
  static constexpr float kFoodCap = 100.0f;
  static constexpr float kThirstCap = 100.0f;
  // Nothing falls below this.
  static constexpr float kFloor = -1.0f;
  // The health bar's glide to a new value, s.
  static constexpr float kHpBarSeconds = 0.5f;
  // One hit never takes more than the maximum less this.
  static constexpr float kDamageReserve = 30.0f;

  PlayerVitals() = default;
  PlayerVitals(const PlayerVitals&) = delete;
  PlayerVitals& operator=(const PlayerVitals&) = delete;

  float health = 0.0f;
  float maxHealth = 0.0f;
  float food = 0.0f;
  float thirst = 0.0f;
  float oldHp = 0.0f;  // what the health bar shows
  float hpFallRate = 0.0f;
  float foodFallRate = 0.0f;
  float thirstFallRate = 0.0f;
  float maxFood = 0.0f;
  float maxThirst = 0.0f;

  // Clamped writes; health and food update their bars.
  float Health() const { return health; }
  void SetHealth(float value);
  float Food() const { return food; }
  void SetFood(float value);
  float Thirst() const { return thirst; }
  void SetThirst(float value);

  // False (and nothing set) when maxHp or maxFood is not above 0.
  bool Init(float maxHp, float maxFoodValue, float hpFall, float foodFall, float thirstFall, float maxThirstValue);
  // Whether Init has taken a usable configuration.
  bool initialised() const { return initialised_; }
  void UpdVitals();
  void UpdState() { UpdVitals(); }
  // Eating: amounts above 0 are added as they are.
  void AddVitals(float hp, float foodAmount, float thirstAmount) override;
  void OnDamage(float dmg);
  void SetReward();
  void LoadVitals(float foodValue, float healthValue);
  void UpdFood();
  void UpdHp();
  void UpdHp1();
  void UpdThirst() {}

 protected:
  void OnCreate() override;

 private:
  bool initialised_ = false;
};

}  // namespace Torvend
