/*
 * Keeps the player's vitals and pushes health and food to the display as they change. UpdVitals
 * does nothing until Init has succeeded, then goes through the clamping setters, while AddVitals
 * writes the fields directly. Health reaches its bar in two stages: UpdHp starts a tween on oldHp,
 * and UpdHp1 draws oldHp at each tween update.
 */
#include "game/flow/PlayerVitals.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/flow/PlayerConfig.h"
#include "game/hooks/ControllerHook.h"
#include "game/hooks/DisplayHook.h"

namespace Torvend {

void PlayerVitals::OnCreate() {
  // The first vitals made are the ones eating reaches.
  if (!VitalsHook::Instance()) VitalsHook::SetInstance(this);
}

// --- clamped writes -------------------------------------------------------------------

void PlayerVitals::SetHealth(float value) {
  oldHp = health;
  // The inner max keeps the upper bound at or above kFloor, since std::clamp is undefined when its
  // bounds are reversed.
  health = std::clamp(value, kFloor, std::max(kFloor, maxHealth));
  UpdHp();
}

void PlayerVitals::SetFood(float value) {
  food = std::clamp(value, kFloor, kFoodCap);
  UpdFood();
}

void PlayerVitals::SetThirst(float value) { thirst = std::clamp(value, kFloor, kThirstCap); }

// --- start, fall, eat ------------------------------------------------------------------

bool PlayerVitals::Init(float maxHp, float maxFoodValue, float hpFall, float foodFall, float thirstFall,
                        float maxThirstValue) {
  PlayerConfig config;
  config.maxHp = maxHp;
  config.maxFood = maxFoodValue;
  if (const std::optional<std::string> problem = config.Problem()) {
    engine::LogError("PlayerVitals on '" + name() + "': the player configuration is refused: " + *problem +
                     "; the vitals stand still");
    return false;
  }
  maxFood = maxFoodValue;
  maxThirst = maxThirstValue;
  SetFood(maxFood);
  SetThirst(maxThirst);
  // Set before SetHealth, which clamps to it: with maxHealth still 0, a maxHp of 80 would be
  // stored as 0.
  maxHealth = maxHp;
  SetHealth(maxHp);
  hpFallRate = hpFall;
  foodFallRate = foodFall;
  thirstFallRate = thirstFall;
  initialised_ = true;
  return true;
}

void PlayerVitals::UpdVitals() {
  if (!initialised_) return;
  const float dt = engine::Time::delta();
  SetFood(food - foodFallRate * dt);
  SetThirst(thirst - thirstFallRate * dt);
  // Tests the values just lowered, so health starts to fall in the same frame, and at a single
  // rate even when both food and thirst are empty.
  if (food <= 0.0f || thirst <= 0.0f) SetHealth(health - hpFallRate * dt);
  if (health <= 0.0f)
    if (ControllerHook* game = ControllerHook::Instance()) game->DeadPlayer();
}

void PlayerVitals::AddVitals(float hp, float foodAmount, float thirstAmount) {
  if (hp > 0.0f) {
    // oldHp is left alone: the bar glides on from what it shows.
    health += hp;
    UpdHp();
  }
  if (foodAmount > 0.0f) {
    food += foodAmount;
    UpdFood();
  }
  if (thirstAmount > 0.0f) thirst += thirstAmount;
}

// With maxHealth 100 and full health, a hit of 90 takes 70; a second one brings the remaining 30
// down to the floor of -1. A negative dmg takes nothing.
void PlayerVitals::OnDamage(float dmg) {
  oldHp = health;
  // A maximum below the reserve leaves nothing to take.
  const float loss = std::max(0.0f, std::min(dmg, maxHealth - kDamageReserve));
  health = std::clamp(health - loss, kFloor, std::max(kFloor, maxHealth));
  UpdHp();
}

void PlayerVitals::SetReward() {
  SetFood(maxFood);
  SetHealth(maxHealth);
}

// Needs Init first: SetHealth clamps to maxHealth, which starts at 0.
void PlayerVitals::LoadVitals(float foodValue, float healthValue) {
  SetFood(foodValue);
  SetHealth(healthValue);
}

// --- the bars ---------------------------------------------------------------------------

void PlayerVitals::UpdFood() {
  if (!(maxFood > 0.0f)) return;
  if (DisplayHook* d = DisplayHook::Instance()) d->SetFillFood(food / maxFood);
}

void PlayerVitals::UpdHp() {
  // Tweens die with the vitals (their owner), so a dead scene is never written to.
  engine::Tweens::Get()
      .To([this] { return oldHp; }, [this](float v) { oldHp = v; }, health, kHpBarSeconds, this)
      .OnUpdate([this] { UpdHp1(); });
}

void PlayerVitals::UpdHp1() {
  if (!(maxHealth > 0.0f)) return;
  if (DisplayHook* d = DisplayHook::Instance()) d->SetFillHp(oldHp / maxHealth);
}

}  // namespace Torvend
