/*
 * Synthesises the interface clicks and the handling, door, switch and car panel effects. Each
 * builder layers strikes, noise and thumps into its own buffer at chosen times, normalises the mix
 * once every layer is in, and turns it into a named clip. Each one also seeds its own random
 * generator with a fixed number, so changing the draws in one effect leaves the others as they
 * were. Make gathers the clips into two lists, and Shared keeps one set for all callers.
 */
#include "scenes/content/GameSounds.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "scenes/content/Synth.h"

namespace scenes::content {

namespace {

using synth::Buffer;
using synth::Mode;

constexpr int kRate = GameSounds::kEffectRate;

// A tap on a screen button: a short high tick.
ClipPtr Click(int variant) {
  // Variants 0, 1 and 2 get seeds 100 to 102 and base tones of 1300, 1530 and 1760 Hz. The second
  // mode sits at 2.37 times the base, about 3081 Hz for variant 0, so the whole tick moves up
  // together.
  engine::Random rng(100 + static_cast<std::uint64_t>(variant));
  Buffer b(0.06f, kRate);
  const float f = 1300.0f + 230.0f * static_cast<float>(variant);
  b.Impact(0.0f, {{f, 0.03f, 1.0f}, {f * 2.37f, 0.015f, 0.45f}}, 0.6f, 0.0005f);
  b.NoiseBand(0.0f, 0.0005f, 0.008f, 4200.0f, 1.2f, 0.4f, rng);
  b.Normalise(0.55f);
  return b.Clip("Click" + std::to_string(variant));
}

// A latch's snap: a hard little strike high up.
void Latch(Buffer& b, float at, float level, engine::Random& rng) {
  // Adds to the caller's buffer and draws from the caller's generator, so the caller normalises
  // afterwards. Both layers scale with level, which keeps their balance: at 0.4 the noise gets
  // 0.2.
  b.Impact(at, {{2700.0f, 0.025f, 1.0f}, {5100.0f, 0.014f, 0.5f}, {1500.0f, 0.02f, 0.3f}}, level, 0.0004f);
  b.NoiseBand(at, 0.0003f, 0.006f, 4500.0f, 1.0f, 0.5f * level, rng);
}

ClipPtr FitSeat() {
  engine::Random rng(201);
  Buffer b(0.5f, kRate);
  b.NoiseBand(0.0f, 0.001f, 0.03f, 2500.0f, 0.8f, 0.4f, rng);  // metal meets metal
  b.Impact(0.005f, {{180.0f, 0.12f, 0.9f}, {420.0f, 0.2f, 0.7f}, {1130.0f, 0.15f, 0.5f}, {2210.0f, 0.09f, 0.35f},
                    {3350.0f, 0.05f, 0.2f}},
           1.0f, 0.002f);
  b.Thump(0.005f, 0.002f, 0.12f, 140.0f, 70.0f, 0.6f);
  b.Impact(0.09f, {{2600.0f, 0.03f, 1.0f}, {5200.0f, 0.015f, 0.5f}}, 0.35f, 0.0005f);  // it clicks home
  b.Normalise(0.85f);
  return b.Clip("FitSeat");
}

ClipPtr FitRatchet() {
  engine::Random rng(203);
  Buffer b(0.6f, kRate);
  for (int i = 0; i < 3; ++i) {
    // Clicks fall at 0, 0.07 and 0.14; the closing clunk at 0.22 roughly keeps the beat, so shift
    // it if the spacing or count changes.
    const float at = 0.07f * static_cast<float>(i);
    b.Impact(at, {{3000.0f, 0.02f, 1.0f}, {4700.0f, 0.012f, 0.6f}}, 0.7f, 0.0003f);
    b.NoiseBand(at, 0.0003f, 0.01f, 3500.0f, 1.5f, 0.5f, rng);
  }
  b.Impact(0.22f, {{150.0f, 0.14f, 0.9f}, {510.0f, 0.18f, 0.6f}, {1290.0f, 0.12f, 0.45f}, {2050.0f, 0.08f, 0.3f}},
           1.0f, 0.002f);
  b.Thump(0.22f, 0.002f, 0.1f, 130.0f, 65.0f, 0.5f);
  b.Normalise(0.85f);
  return b.Clip("FitRatchet");
}

ClipPtr Drop() {
  engine::Random rng(205);
  Buffer b(0.6f, kRate);
  b.NoiseLow(0.0f, 0.002f, 0.12f, 400.0f, 0.8f, rng);
  b.Thump(0.0f, 0.002f, 0.18f, 110.0f, 55.0f, 0.9f);
  b.Impact(0.0f, {{240.0f, 0.1f, 0.5f}, {610.0f, 0.08f, 0.4f}, {1480.0f, 0.05f, 0.25f}}, 0.5f, 0.003f);
  // It bounces once and settles.
  b.NoiseLow(0.16f, 0.002f, 0.06f, 500.0f, 0.3f, rng);
  b.Thump(0.16f, 0.002f, 0.08f, 120.0f, 70.0f, 0.3f);
  // The last rattle comes at 0.25 with level 0.12, well under the first hit.
  b.Impact(0.25f, {{900.0f, 0.04f, 1.0f}, {1700.0f, 0.03f, 0.6f}}, 0.12f, 0.002f);
  b.Normalise(0.9f);
  return b.Clip("Drop");
}

ClipPtr PickUpSwish() {
  engine::Random rng(207);
  Buffer b(0.35f, kRate);
  // The trailing 2600 lies above the 700 given earlier; PickUpGrab passes its pair the other way
  // round, 1800 then 900.
  b.NoiseBand(0.0f, 0.06f, 0.2f, 700.0f, 1.5f, 1.0f, rng, 2600.0f);
  b.Impact(0.05f, {{1850.0f, 0.08f, 1.0f}, {3900.0f, 0.04f, 0.4f}}, 0.25f, 0.001f);
  b.Normalise(0.6f);
  return b.Clip("PickUpSwish");
}

ClipPtr PickUpGrab() {
  engine::Random rng(209);
  Buffer b(0.35f, kRate);
  b.NoiseLow(0.0f, 0.005f, 0.06f, 300.0f, 0.5f, rng);
  b.NoiseBand(0.02f, 0.04f, 0.22f, 1800.0f, 1.2f, 1.0f, rng, 900.0f);
  b.Normalise(0.6f);
  return b.Clip("PickUpGrab");
}

// A wooden door: the panel's low modes, the frame's thud.
void WoodenThud(Buffer& b, float at, float level, engine::Random& rng) {
  b.Impact(at, {{95.0f, 0.25f, 1.0f}, {210.0f, 0.18f, 0.7f}, {470.0f, 0.1f, 0.4f}, {950.0f, 0.05f, 0.2f}}, level,
           0.004f);
  b.NoiseLow(at, 0.002f, 0.08f, 800.0f, 0.4f * level, rng);
}

ClipPtr HouseDoorCreak() {
  engine::Random rng(211);
  Buffer b(1.2f, kRate);
  b.Creak(0.0f, 0.75f, 18.0f, 55.0f, {{620.0f, 0.03f, 1.0f}, {1450.0f, 0.025f, 0.7f}, {2700.0f, 0.015f, 0.4f}}, 0.5f,
          rng);
  // The thud lands first and the latch 0.03 later, as the door meets its frame; move the two
  // together.
  WoodenThud(b, 0.8f, 0.9f, rng);
  Latch(b, 0.83f, 0.35f, rng);
  b.Normalise(0.85f);
  return b.Clip("HouseDoorCreak");
}

ClipPtr HouseDoorSlam() {
  engine::Random rng(213);
  Buffer b(1.0f, kRate);
  b.NoiseLow(0.0f, 0.25f, 0.25f, 500.0f, 0.25f, rng);  // the swing through the air
  b.Creak(0.05f, 0.35f, 30.0f, 70.0f, {{480.0f, 0.03f, 1.0f}, {1100.0f, 0.02f, 0.6f}, {2300.0f, 0.015f, 0.3f}}, 0.3f,
          rng);
  // The slam has its own modes, lower than WoodenThud's: the deepest is 80 against 95.
  b.Impact(0.45f, {{80.0f, 0.3f, 1.0f}, {185.0f, 0.2f, 0.7f}, {400.0f, 0.12f, 0.4f}, {820.0f, 0.06f, 0.2f}}, 1.0f,
           0.003f);
  b.Thump(0.45f, 0.003f, 0.2f, 90.0f, 50.0f, 0.6f);
  Latch(b, 0.47f, 0.3f, rng);
  b.Normalise(0.85f);
  return b.Clip("HouseDoorSlam");
}

ClipPtr LightSwitch() {
  engine::Random rng(215);
  Buffer b(0.25f, kRate);
  for (float at : {0.0f, 0.022f}) {
    // The first snap at 0 takes level 1, the second at 0.022 takes 0.6, so their strikes come out
    // at 0.8 and 0.48.
    const float level = at > 0.0f ? 0.6f : 1.0f;
    b.Impact(at, {{3600.0f, 0.015f, 1.0f}, {6100.0f, 0.01f, 0.6f}, {1200.0f, 0.02f, 0.3f}}, 0.8f * level, 0.0003f);
    b.NoiseBand(at, 0.0003f, 0.008f, 5000.0f, 1.0f, 0.5f * level, rng);
  }
  b.Impact(0.06f, {{900.0f, 0.02f, 1.0f}, {2100.0f, 0.015f, 0.6f}}, 0.25f, 0.001f);  // the relay under the dash
  b.Normalise(0.7f);
  return b.Clip("LightSwitch");
}

// A car's panel shutting: a deep body clunk over the sheet metal's modes.
void PanelClunk(Buffer& b, float at, float pitch, float level, engine::Random& rng) {
  // Pitch scales the thump and all five modes but not the noise below. At 1.25 the thump's 85 and
  // 45 become 106.25 and 56.25, while the noise keeps its 900.
  b.Thump(at, 0.002f, 0.22f, 85.0f * pitch, 45.0f * pitch, level);
  b.Impact(at,
           {{150.0f * pitch, 0.2f, 0.8f}, {330.0f * pitch, 0.16f, 0.6f}, {640.0f * pitch, 0.1f, 0.4f},
            {1250.0f * pitch, 0.06f, 0.25f}, {2450.0f * pitch, 0.04f, 0.15f}},
           0.8f * level, 0.003f);
  b.NoiseLow(at, 0.002f, 0.07f, 900.0f, 0.5f * level, rng);
}

ClipPtr CarPanelLatch() {
  engine::Random rng(217);
  Buffer b(0.7f, kRate);
  // Here the latch leads the clunk by 0.012; in CarPanelHinge it follows by 0.005.
  Latch(b, 0.0f, 0.4f, rng);
  PanelClunk(b, 0.012f, 1.0f, 1.0f, rng);
  b.Normalise(0.9f);
  return b.Clip("CarPanelLatch");
}

ClipPtr CarPanelHinge() {
  engine::Random rng(219);
  Buffer b(0.8f, kRate);
  b.Creak(0.0f, 0.25f, 60.0f, 120.0f, {{1800.0f, 0.02f, 1.0f}, {3300.0f, 0.015f, 0.5f}}, 0.2f, rng);
  PanelClunk(b, 0.28f, 1.25f, 0.8f, rng);
  Latch(b, 0.285f, 0.25f, rng);
  b.Normalise(0.85f);
  return b.Clip("CarPanelHinge");
}

}  // namespace

GameSounds GameSounds::Make() {
  GameSounds s;
  for (int v = 0; v < 3; ++v) s.clicks.push_back(Click(v));
  // The order fixes each clip's index, from FitSeat at 0 to CarPanelHinge at 9, so inserting one
  // in the middle shifts those after it.
  s.other = {FitSeat(),        FitRatchet(),    Drop(),          PickUpSwish(),   PickUpGrab(),
             HouseDoorCreak(), HouseDoorSlam(), LightSwitch(),   CarPanelLatch(), CarPanelHinge()};
  return s;
}

const GameSounds& GameSounds::Shared() {
  // Built on the first call, which bears the cost of the synthesis; later calls return the same
  // object.
  static const GameSounds sounds = Make();
  return sounds;
}

}  // namespace scenes::content
