// The equipment controller's use rays, sounds and queues, and the weapon
// correctors on a small weapon model built here: cartridges after a reload,
// the moving parts over many reloads and the revolver's cylinder.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "player/entity/Player.h"
#include "player/equipment/CartridgeObject.h"
#include "player/equipment/EquipmentController.h"
#include "player/equipment/RevolverCyllinderCorrector.h"
#include "player/equipment/WeaponCorrector.h"
#include "player/view/CameraPhysicsHandler.h"
#include "player/view/PlayerCamera.h"
#include "tests/player/WalkingPlayer.h"

namespace Staltor {
namespace {

using Equipment::CartridgeObject;
using Equipment::DelayedSound;
using Equipment::RevolverCyllinderCorrector;
using Equipment::WeaponCorrector;

// Reaches the controller's protected operations, as equipment code does.
class Controller : public Quarn::EquipmentController {
 public:
  using Quarn::EquipmentController::ClearDelayedCamForces;
  using Quarn::EquipmentController::SetCharacterMovementSpeed;
};

// A player with a camera, and an item below the camera that carries the controller, its two audio
// sources and a muzzle. The scene's callback fills the pointers, so they stay null until the
// constructor loads the scene. The callback holds this rig's address, so a rig must stay where it
// was built.
struct Rig {
  engine::Runtime rt;
  Player* player = nullptr;
  CameraPhysicsHandler* motion = nullptr;
  Controller* controller = nullptr;
  engine::Transform* anchor = nullptr;

  Rig() {
    rt.AddService<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
    rt.RegisterScene("equipment", [this](engine::Scene& s) {
      engine::SceneObject& root = s.CreateObject("Player");
      player = &root.AddComponent<Player>();
      engine::SceneObject& view = s.CreateObject("View", &root.transform());
      auto& camera = view.AddComponent<PlayerCamera>();
      camera.SetLookRoot(&view.transform());
      camera.SetPlayerRoot(&root.transform());
      engine::SceneObject& c = s.CreateObject("Camera", &view.transform());
      motion = &c.AddComponent<CameraPhysicsHandler>();
      camera.SetPhysics(motion);
      player->SetCamera(&camera);
      engine::SceneObject& item = s.CreateObject("Item", &c.transform());
      controller = &item.AddComponent<Controller>();
      controller->_player = player;
      // The three factors differ so that the result tells which were used. The cases below expect
      // jumping to replace walking (3, not 6) and aiming to multiply what is there (2 x 0.5 = 1).
      controller->m_UseRaySpread = {.JumpSpreadMod = 3.0f, .WalkSpreadMod = 2.0f, .AimSpreadMod = 0.5f};
      controller->m_AudioSource = &item.AddComponent<engine::AudioSource>();
      controller->m_PersistentAudioSource = &s.CreateObject("Persistent", &item.transform()).AddComponent<engine::AudioSource>();
      anchor = &s.CreateObject("Muzzle", &item.transform()).transform();
    });
    rt.LoadSceneNow("equipment");
    rt.Frame(0.02f);
  }
};

// How far a ray turns to the right of the anchor's forward axis, and up,
// in degrees, in the anchor's own frame.
glm::vec2 Turn(const engine::Transform& anchor, const glm::vec3& direction) {
  // In this frame forward is +z, so a ray along the anchor's axis gives 0 and 0, and one halfway
  // between forward and right gives 45 and 0.
  const glm::vec3 d = anchor.InverseTransformDirection(direction);
  // Rounding can leave y a little above 1, for which asin returns NaN; the clamp prevents that.
  return {std::atan2(d.x, d.z) * engine::kRad2Deg, std::asin(engine::Clamp(d.y, -1.0f, 1.0f)) * engine::kRad2Deg};
}

TEST(EquipmentController, UseRaysSpreadByWhatThePlayerDoes) {
  struct Case {
    const char* what;
    bool walk, jump, aim, player;
    float factor;
  } cases[] = {
      {"standing", false, false, false, true, 1.0f},   {"walking", true, false, false, true, 2.0f},
      {"jumping while walking", true, true, false, true, 3.0f},
      {"aiming while walking", true, false, true, true, 1.0f},
      {"aiming standing", false, false, true, true, 0.5f},
      {"without a player", true, true, true, false, 1.0f},
  };
  for (const Case& c : cases) {
    Rig r;
    // Each activity is forced on or off, so no case leans on the player's starting state.
    c.walk ? r.player->Walk.ForceStart() : r.player->Walk.ForceStop();
    c.jump ? r.player->Jump.ForceStart() : r.player->Jump.ForceStop();
    c.aim ? r.player->Aim.ForceStart() : r.player->Aim.ForceStop();
    // All three activities are on in this case, yet the factor must be 1, since there is no player
    // to ask.
    if (!c.player) r.controller->_player = nullptr;
    // A turned anchor: the spread is about its own axes.
    r.anchor->SetRotation(engine::QuatFromEuler(glm::vec3(10.0f, 40.0f, 0.0f)));
    EXPECT_FLOAT_EQ(r.controller->SpreadFactor(), c.factor) << c.what;
    // The factor widens the range on both sides: walking gives 2 x 4 = 8, so the draws run from -8
    // to 8 degrees.
    const float m = c.factor * 4.0f;
    // The seed is set directly before the call. Any other draw from the global generator in
    // between would shift the sequence, and the replay below would no longer match.
    engine::Random::Global().Seed(7);
    const std::vector<engine::Ray> rays = r.controller->GenerateItemUseRays(*r.anchor, 5, 4.0f);
    ASSERT_EQ(rays.size(), 5u) << c.what;
    // The same draws again, in the same order: first to the side, then up.
    engine::Random::Global().Seed(7);
    for (const engine::Ray& ray : rays) {
      // a must be drawn before b and exactly two numbers taken for each ray; swapping these lines
      // would compare sideways turns with upward ones.
      const float a = engine::Random::Global().Range(-m, m);
      const float b = engine::Random::Global().Range(-m, m);
      EXPECT_EQ(ray.origin, r.anchor->position()) << c.what;
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << c.what;
      const glm::vec2 turn = Turn(*r.anchor, ray.direction);
      EXPECT_NEAR(turn.x, a, 0.05f) << c.what;
      EXPECT_NEAR(turn.y, b, 0.05f) << c.what;
    }
  }
}

// A count of zero gives an empty list. A spread of zero still gives the rays asked for, all along
// the anchor's forward axis, where the dot product of two unit vectors is 1.
TEST(EquipmentController, NoRaysAskedNoRaysGiven) {
  Rig r;
  EXPECT_TRUE(r.controller->GenerateItemUseRays(*r.anchor, 0, 5.0f).empty());
  const std::vector<engine::Ray> straight = r.controller->GenerateItemUseRays(*r.anchor, 2, 0.0f);
  for (const engine::Ray& ray : straight) EXPECT_NEAR(glm::dot(ray.direction, r.anchor->forward()), 1.0f, 1e-6f);
}

TEST(EquipmentController, SoundsGoToTheirSourcesAndDelayedOnesWaitInTheirQueue) {
  Rig r;
  SoundPlayer shot({testing::Beep("shot")});
  r.controller->PlaySound(shot, 1.0f);
  EXPECT_EQ(r.controller->m_AudioSource->oneShotsPlaying(), 1);
  r.controller->PlayPersistentAudio(shot, 1.0f);
  r.controller->PlayPersistentAudio(testing::Beep("click"), 0.5f);
  // Both overloads, the one taking a player and the one taking a bare clip, end on the same
  // persistent source, so their one-shots add up to 2.
  EXPECT_EQ(r.controller->m_PersistentAudioSource->oneShotsPlaying(), 2);

  // No frame runs between this reading and the queueing, so the play times can be compared with
  // now plus the delay.
  const float now = engine::Time::time();
  // The later sound comes first on purpose: the queue keeps the order given and doesn't sort by
  // play time.
  r.controller->PlayDelayedSounds({DelayedSound{0.5f, shot}, DelayedSound{0.2f, shot}});
  ASSERT_EQ(r.controller->QueuedSounds().size(), 2u);
  EXPECT_NEAR(r.controller->QueuedSounds()[0].PlayTime(), now + 0.5f, 1e-5f);
  EXPECT_NEAR(r.controller->QueuedSounds()[1].PlayTime(), now + 0.2f, 1e-5f);
  // Nothing here plays them: they stay until cleared.
  for (int i = 0; i < 50; ++i) r.rt.Frame(0.02f);
  EXPECT_EQ(r.controller->QueuedSounds().size(), 2u);

  Equipment::DelayedCameraForce kick{1.0f, SpringForce(glm::vec3(1, 0, 0), 1)};
  // No frame runs between this and Reset, so the empty queue below comes from the reset and not
  // from the 1 s delay running out.
  r.motion->PlayDelayedCameraForce(kick);
  r.controller->Reset();
  EXPECT_TRUE(r.controller->QueuedSounds().empty());
  EXPECT_TRUE(r.motion->QueuedCamForces().empty());
}

TEST(EquipmentController, SetsThePlayersSpeedToTheMultiplier) {
  Rig r;
  // The values go to the same player one after another, which shows that each replaces the last:
  // 1.0 after 0.6 must read 1.0, not 0.6. Zero is accepted as well.
  for (float multiplier : {0.6f, 1.0f, 0.0f}) {
    r.controller->SetCharacterMovementSpeed(multiplier);
    EXPECT_FLOAT_EQ(r.player->MovementSpeedFactor.Get(), multiplier);
  }
}

// A weapon model: a slide, ten cartridges each with a full and a spent look,
// and a revolver's cylinder.
struct Weapon {
  engine::Runtime rt;
  WeaponCorrector* corrector = nullptr;
  RevolverCyllinderCorrector* revolver = nullptr;
  engine::Transform* slide = nullptr;
  engine::Transform* cylinder = nullptr;
  std::vector<CartridgeObject*> cartridges;
  // One material is shared by all the cartridge renderers, so a value set through any cartridge
  // can be read back here.
  std::shared_ptr<engine::Material> brass = engine::Material::Make(glm::vec4(1.0f, 0.8f, 0.3f, 1.0f));

  explicit Weapon(int cartridgeCount) {
    // The count is captured by value, while the pointers are filled through this when the scene
    // loads. With a count of 0 the corrector still exists, with an empty cartridge list.
    rt.RegisterScene("weapon", [this, cartridgeCount](engine::Scene& s) {
      engine::SceneObject& gun = s.CreateObject("Pistol");
      slide = &s.CreateObject("Slide", &gun.transform()).transform();
      // The rest pose is not zero, so going back to rest can be told apart from being reset to the
      // origin.
      slide->SetLocalPosition(glm::vec3(0.0f, 0.05f, 0.1f));
      corrector = &gun.AddComponent<WeaponCorrector>();
      // The open pose is an offset from rest: 0.03 back along z and 5 degrees about z.
      corrector->m_MovingPartsCorrector.MovingParts = {{slide, glm::vec3(0, 0, -0.03f), glm::vec3(0, 0, 5.0f)}};
      corrector->m_CartridgeCorrector.ReloadUpdateDelay = 0.5f;
      for (int i = 0; i < cartridgeCount; ++i) {
        engine::SceneObject& round = s.CreateObject("Round", &gun.transform());
        auto& c = round.AddComponent<CartridgeObject>();
        c.m_ObjectToDisable = &s.CreateObject("Full", &round.transform()).AddComponent<engine::MeshRenderer>(nullptr, brass);
        c.m_ObjectToEnable = &s.CreateObject("Spent", &round.transform()).AddComponent<engine::MeshRenderer>(nullptr, brass);
        // All cartridges begin spent, so any full look seen later must come from the reload.
        c.ChangeState(false);
        corrector->m_CartridgeCorrector.Cartridges.emplace_back(&c);
        cartridges.push_back(&c);
      }
      engine::SceneObject& six = s.CreateObject("Revolver");
      cylinder = &s.CreateObject("Cylinder", &six.transform()).transform();
      revolver = &six.AddComponent<RevolverCyllinderCorrector>();
      revolver->m_CyllinderCorrector.Cyllinder = cylinder;
      // One step is 60 degrees about z, a sixth of a turn.
      revolver->m_CyllinderCorrector.RotationAxis = glm::vec3(0.0f, 0.0f, 60.0f);
      revolver->m_CyllinderCorrector.RotationDelay = 0.2f;
      revolver->m_CyllinderCorrector.RotationSpeed = 10.0f;
      revolver->m_CyllinderCorrector.ReloadResetCyllinderDelay = 0.3f;
    });
    rt.LoadSceneNow("weapon");
    Run(0.02f);
  }
  void Run(float seconds) {
    // The small margin absorbs the rounding in the summed time, which could otherwise add a frame:
    // 0.1 s must be five frames, not six. Times that aren't a multiple of 0.02 round up to the
    // next frame.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) rt.Frame(0.02f);
  }
  int Full() const {
    int n = 0;
    // The renderer that gets disabled is the full look; the one that gets enabled is the spent
    // look.
    for (const CartridgeObject* c : cartridges) n += c->m_ObjectToDisable->visible() ? 1 : 0;
    return n;
  }
};

// The number shown is the smaller of 10 and the magazine size, less the ammo, plus 1, held between
// 0 and the cartridges that exist. For 3 of 30 that is 10 - 3 + 1 = 8; for 12 of 6 it is -5, so 0;
// for 0 of 30 it is 11, cut to the 5 present.
TEST(WeaponCorrector, AReloadShowsTheCartridgesThatWentInAfterItsDelay) {
  struct Case {
    int ammo, sizeMag, cartridges, full;
  } cases[] = {
      {3, 30, 10, 8},   // at most 10 shown: 10 - 3 + 1
      {0, 6, 10, 7},    // 6 - 0 + 1
      {12, 6, 10, 0},   // negative, held at none
      {0, 30, 5, 5},    // only as many as there are
      {10, 10, 10, 1},
  };
  for (const Case& c : cases) {
    Weapon w(c.cartridges);
    w.corrector->OnReload(c.ammo, c.sizeMag);
    // 23 frames end at 0.46 s, short of the 0.5 s delay; three more reach 0.52 s and pass it.
    w.Run(0.46f);
    EXPECT_EQ(w.Full(), 0) << c.ammo << "/" << c.sizeMag;
    w.Run(0.06f);
    EXPECT_EQ(w.Full(), c.full) << c.ammo << "/" << c.sizeMag;
    // The cartridges are filled from the front of the list, so the full ones must be exactly the
    // first ones and not just the right number.
    for (int i = 0; i < c.full; ++i) {
      EXPECT_TRUE(w.cartridges[static_cast<std::size_t>(i)]->m_ObjectToDisable->visible());
      EXPECT_FALSE(w.cartridges[static_cast<std::size_t>(i)]->m_ObjectToEnable->visible());
    }
  }
}

TEST(WeaponCorrector, MovingPartsHoldTheirOpenPoseAndComeBackOnReloadHoweverOften) {
  Weapon w(0);
  const glm::vec3 rest = w.slide->localPosition();
  const glm::vec3 open = rest + glm::vec3(0, 0, -0.03f);
  // Nothing asked: the step idles.
  w.Run(0.2f);
  EXPECT_EQ(w.slide->localPosition(), rest);
  // Many rounds are run so that an error too small to see in one reload would add up and show.
  for (int reload = 1; reload <= 25; ++reload) {
    // Emptied: the equipment says the parts may move from now on.
    w.corrector->m_UpdateMovingParts = true;
    // Setting the time to now lets the parts move from the next frame on, with no wait.
    w.corrector->m_CanUpdateMovingPartsTime = engine::Time::time();
    // Fifteen frames open: were the offset added to the current pose each frame, the slide would
    // end 0.45 away instead of 0.03.
    w.Run(0.3f);  // many frames open
    EXPECT_NEAR(glm::distance(w.slide->localPosition(), open), 0.0f, 1e-6f) << "open, reload " << reload;
    EXPECT_NEAR(w.slide->localEulerAngles().z, 5.0f, 1e-3f) << reload;
    w.corrector->OnReload(0, 10);
    // The flag drops within the call itself, while the slide gets the following frames to return.
    EXPECT_FALSE(w.corrector->m_UpdateMovingParts);
    w.Run(0.1f);
    EXPECT_NEAR(glm::distance(w.slide->localPosition(), rest), 0.0f, 1e-6f) << "closed, reload " << reload;
    // An angle just under zero can read as almost 360, so the shortest difference to 0 is
    // measured, not the raw value.
    EXPECT_NEAR(std::abs(engine::DeltaAngle(w.slide->localEulerAngles().z, 0.0f)), 0.0f, 1e-3f) << reload;
  }
}

TEST(RevolverCyllinderCorrector, TurnsOneChamberAShotAndSettlesThere) {
  Weapon w(0);
  // The rotation delay counts only after this call; the next test leaves it out and sees the turn
  // after a single frame.
  w.revolver->Initialize(nullptr);
  w.revolver->OnAmmoChanged();
  // Nine frames make 0.18 s, within the 0.2 s delay; two more make 0.22 s and pass it.
  w.Run(0.18f);
  EXPECT_EQ(w.revolver->NewCyllinderRot(), glm::vec3(0.0f));  // within its delay
  w.Run(0.04f);
  // This is the target, which jumps by a whole step at once. The cylinder's own rotation follows
  // it over the next frames, hence the two seconds before that is compared.
  EXPECT_EQ(w.revolver->NewCyllinderRot(), glm::vec3(0, 0, 60));
  w.Run(2.0f);
  EXPECT_NEAR(w.revolver->CyllinderRot().z, 60.0f, 1e-2f);
  const glm::quat settled = w.cylinder->localRotation();
  EXPECT_NEAR(engine::Angle(settled, engine::QuatFromEuler(glm::vec3(0, 0, 60))), 0.0f, 0.05f);
  w.Run(1.0f);
  // At rest a chamber on, not turning on and on.
  EXPECT_NEAR(engine::Angle(w.cylinder->localRotation(), settled), 0.0f, 0.01f);

  // Two shots before it settles: two chambers.
  w.revolver->OnAmmoChanged();
  w.Run(0.1f);
  // This shot comes while the first is still in its 0.2 s delay, and both must count: 60 + 60 + 60
  // = 180. Were the waiting one replaced, the target would stop at 120.
  w.revolver->OnAmmoChanged();
  w.Run(0.3f);
  EXPECT_EQ(w.revolver->NewCyllinderRot(), glm::vec3(0, 0, 180));
  w.Run(2.0f);
  EXPECT_NEAR(engine::Angle(w.cylinder->localRotation(), engine::QuatFromEuler(glm::vec3(0, 0, 180))), 0.0f, 0.05f);

  // A reload puts it back to the start after its delay.
  w.revolver->OnReload();
  // Thirteen frames make 0.26 s, short of the 0.3 s reset delay; three more make 0.32 s.
  w.Run(0.26f);
  EXPECT_EQ(w.revolver->NewCyllinderRot(), glm::vec3(0, 0, 180));
  w.Run(0.06f);
  EXPECT_EQ(w.revolver->NewCyllinderRot(), glm::vec3(0.0f));
  // The cylinder itself is back within the same few frames, not eased over a longer time as after
  // a shot.
  EXPECT_NEAR(engine::Angle(w.cylinder->localRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.05f);
}

TEST(RevolverCyllinderCorrector, WithoutItsWaitAShotTurnsItAFrameLater) {
  Weapon w(0);
  w.revolver->OnAmmoChanged();
  // One frame is enough here, though the rig sets a rotation delay of 0.2 s.
  w.Run(0.02f);
  EXPECT_EQ(w.revolver->NewCyllinderRot(), glm::vec3(0, 0, 60));
}

TEST(CartridgeObject, ShowsOneLookForEachStateAndTakesTheFieldOfView) {
  Weapon w(1);
  CartridgeObject& c = *w.cartridges[0];
  c.ChangeState(true);
  EXPECT_TRUE(c.m_ObjectToDisable->visible());
  EXPECT_FALSE(c.m_ObjectToEnable->visible());
  c.ChangeState(false);
  EXPECT_FALSE(c.m_ObjectToDisable->visible());
  EXPECT_TRUE(c.m_ObjectToEnable->visible());
  c.SetFOV(55.0f);
  // The value is read from the shared material, not from the cartridge, which shows that it
  // reached what the renderers draw with.
  EXPECT_FLOAT_EQ(w.brass->GetFloat("_FOV"), 55.0f);
  c.m_ObjectToEnable = nullptr;  // one renderer missing: only the other changes
  c.ChangeState(true);
  // The full look was hidden by the last change, so seeing it again proves the call still did its
  // work with the other renderer null.
  EXPECT_TRUE(c.m_ObjectToDisable->visible());
}

}  // namespace
}  // namespace Staltor
