/*
 * Loads small JSON scenes into a test world, steps frames by hand and checks the damage flash, the
 * collision and explosion shakes, the camera axis locks and the image spinner. The flash and shake
 * tests set the global feedback switch before the scene loads, then trigger one component and read
 * back either an overlay's colour or what the impulse sources recorded. Component pointers belong
 * to the world that loaded them, so a load comes before every lookup. Expected numbers often rest
 * on defaults of the tested types, because the scenes leave those fields out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Template.h"
#include "engine/testing/AudioTesting.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Image.h"
#include "foundation/camera/Explosionshake.h"
#include "foundation/camera/LockCameraX.h"
#include "foundation/camera/LockCameraY.h"
#include "foundation/camera/ScreenDamageEffect.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "foundation/ui/RotateSelf.h"
#include "run/gamemanager.h"
#include "run/stack/CollisionShakeController.h"

using namespace eng;

namespace {

class ScreenDamageEffectTest : public ::testing::Test {
 protected:
  // Sets the switch before loading, so the component is created under it. The config asset has no
  // fields, so the flash runs on the defaults of its type. The overlay starts disabled and opaque
  // white, which makes each change by the effect visible.
  ScreenDamageEffect* LoadFlash(bool enhanced) {
    EnhancedFeedbacks::SetForceEnabled(enhanced);
    world.AddFile("assets/fx/Damage.asset.json", R"({"type": "ScreenDamageEffectConfig"})");
    world.Load(R"({"objects": [
      {"id": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "Overlay", "components": [{"type": "RectTransform"},
            {"type": "Image", "enabled": false, "fields": {"color": [1, 1, 1, 1]}}]}]},
      {"id": "Hud", "components": [{"type": "ScreenDamageEffect", "fields": {
          "_overlayImage": {"ref": "Overlay"}, "_config": {"asset": "fx/Damage"}}}]}]})");
    EXPECT_TRUE(world.lastLoadErrors().empty());
    overlay = world.Find<Image>("Overlay");
    return world.Find<ScreenDamageEffect>("Hud");
  }
  float Alpha() const { return overlay->color.a; }

  eng::testing::World world;
  // Null until LoadFlash has run; the image itself belongs to the world's scene.
  Image* overlay = nullptr;
};

TEST_F(ScreenDamageEffectTest, CreationPreparesATransparentOverlayThatLetsTouchesThrough) {
  LoadFlash(true);
  EXPECT_FALSE(overlay->raycastTarget);
  EXPECT_TRUE(overlay->enabled());
  // Red with alpha 0, although the scene loaded opaque white. No frame has been stepped, so
  // loading alone has to prepare the overlay.
  EXPECT_EQ(overlay->color, Color(1, 0, 0, 0));
}

TEST_F(ScreenDamageEffectTest, TheFlashPeaksRedAfterAFadeInHoldsAndIsGoneAfterOneSecond) {
  ScreenDamageEffect* flash = LoadFlash(true);
  flash->Play();
  struct Sample {
    float at;  // seconds after the hit
    float alpha;
  };
  // Out-quad fades: 0.45 after 0.1 s, held to 0.3 s, back to 0 at 1.0 s.
  const float dt = 0.01f;
  // The samples give times since the hit, so only the difference is stepped: going from 0.1 to 0.3
  // advances 0.2 s. The list therefore has to stay in ascending order.
  float elapsed = 0;
  // An out-quad fade has covered 1 - 0.5 * 0.5 = 0.75 of its way at half time, hence 0.75 of the
  // peak at 0.05 s. The fade-out spans 0.3 s to 1.0 s, so at 0.65 s it is half done and 0.25 of
  // the peak is left.
  for (Sample s : {Sample{0.05f, 0.45f * 0.75f}, Sample{0.1f, 0.45f}, Sample{0.3f, 0.45f}, Sample{0.65f, 0.45f * 0.25f},
                   Sample{1.0f, 0}}) {
    world.Seconds(s.at - elapsed, dt);
    elapsed = s.at;
    // Around 0.05 s one step of 0.01 s moves alpha by more than 0.04, so a flash that runs a frame
    // early or late falls outside this tolerance.
    EXPECT_NEAR(Alpha(), s.alpha, 0.02f) << s.at;
  }
  EXPECT_EQ(overlay->color.r, 1);
  EXPECT_EQ(overlay->color.g, 0);
}

TEST_F(ScreenDamageEffectTest, ASecondHitRestartsTheFlashFromTransparent) {
  ScreenDamageEffect* flash = LoadFlash(true);
  flash->Play();
  world.Seconds(0.3f, 0.01f);
  ASSERT_NEAR(Alpha(), 0.45f, 0.01f);
  flash->Play();
  // Read without stepping a frame: Play itself has to drop alpha from 0.45 to 0.
  EXPECT_EQ(Alpha(), 0);
  world.Seconds(0.1f, 0.01f);
  EXPECT_NEAR(Alpha(), 0.45f, 0.01f);
  // With the 0.1 s above this makes 1.05 s since the second hit, just past the end of the flash,
  // so alpha has to be exactly 0.
  world.Seconds(0.95f, 0.01f);
  EXPECT_EQ(Alpha(), 0);
}

TEST_F(ScreenDamageEffectTest, NoFlashWhileEnhancedFeedbacksAreOff) {
  ScreenDamageEffect* flash = LoadFlash(false);
  flash->Play();
  // 0.2 s lies in the hold phase, where a running flash would show its full 0.45.
  world.Seconds(0.2f);
  EXPECT_EQ(Alpha(), 0);
}

// A bomb stack's shake controller with a game manager whose sources record
// what they raised.
class CollisionShakeTest : public ::testing::Test {
 protected:
  // configFields is the text of a JSON object that is spliced into the shake config. A failed
  // assertion leaves only this function, and shake then keeps its earlier value.
  void Load(const std::string& configFields, bool enhanced = true) {
    EnhancedFeedbacks::SetForceEnabled(enhanced);
    // The root sits at height 5 so that a test can tell whether a copy keeps the template's own
    // position.
    w->AddFile("templates/fx/BulletImpulse.tpl.json",
               R"({"root": {"id": "i", "name": "BulletImpulse", "transform": {"p": [0, 5, 0]},
                               "components": [{"type": "ImpulseSource"}]}})");
    w->AddFile("assets/fx/Shake.asset.json", R"({"type": "CollisionShakeConfig", "fields": )" + configFields + "}");
    w->Load(R"({"objects": [
      {"id": "GmShake", "components": [{"type": "ImpulseSource"}]},
      {"id": "GmBullet", "components": [{"type": "ImpulseSource"}]},
      {"id": "Gm", "components": [{"type": "gamemanager", "fields": {
          "cI": {"ref": "GmShake"}, "bulletcI": {"ref": "GmBullet"}}}]},
      {"id": "Stack", "components": [{"type": "CollisionShakeController", "fields": {
          "_config": {"asset": "fx/Shake"}}}]}]})");
    ASSERT_TRUE(w->lastLoadErrors().empty()) << w->lastLoadErrors()[0];
    w->Frames(1);
    shake = w->Find<CollisionShakeController>("Stack");
  }
  int Count(const char* name) { return w->Find<ImpulseSource>(name)->impulseCount(); }
  // The impulse source at the root of the template "fx/BulletImpulse".
  static ImpulseSource* TemplateSource() {
    // The path leaves out the .tpl.json ending. Load has to have added the file first; an asset of
    // another type gives null.
    auto* tpl = dynamic_cast<Template*>(AssetDatabase::Get().Load("templates/fx/BulletImpulse"));
    return tpl ? tpl->root()->GetComponent<ImpulseSource>() : nullptr;
  }

  // Held by pointer so that a test can replace the whole world between table cases.
  std::unique_ptr<eng::testing::World> w = std::make_unique<eng::testing::World>();
  // Points into the scene of w, so it has to be looked up again whenever w is replaced; Load does
  // that.
  CollisionShakeController* shake = nullptr;
};

TEST_F(CollisionShakeTest, WithoutAConfiguredSourceTheGameManagerShakesForEachKind) {
  Load("{}");
  // A source of the scene is used as it is: forward impulse at the contact.
  auto* source = w->Find<ImpulseSource>("GmShake");
  shake->_config->_defaultImpulse = source;
  shake->Shake(Vec3(1, 2, 3), false);
  EXPECT_EQ(source->impulseCount(), 1);
  // No runtime copy is made for a source that already lives in the scene.
  EXPECT_FALSE(shake->_runtimeDefaultSource);
  EXPECT_EQ(source->lastPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(source->lastVelocity(), Vec3(0, 0, 1));
  // No bullet impulse configured: the game manager's bullet shake, along up.
  shake->Shake(Vec3(4, 0, 0), true);
  EXPECT_EQ(Count("GmBullet"), 1);
  EXPECT_EQ(w->Find<ImpulseSource>("GmBullet")->lastPosition(), Vec3(4, 0, 0));
  EXPECT_EQ(w->Find<ImpulseSource>("GmBullet")->lastVelocity(), Vec3(0, 1, 0));
  // Still 1 from the first shake: the bullet shake did not touch the other source.
  EXPECT_EQ(Count("GmShake"), 1);
}

TEST_F(CollisionShakeTest, SilentWhenSwitchedOffOrWithoutFallback) {
  struct Case {
    const char* config;
    bool enhanced;
  };
  for (Case c : {Case{"{}", false}, Case{R"({"_enableShake": false})", true},
                 Case{R"({"_fallbackToGameManager": false})", true}}) {
    SCOPED_TRACE(c.config);
    // Destroys the old world before the next one is built. Assigning the new world alone would
    // construct it while the old one still existed.
    w.reset();
    w = std::make_unique<eng::testing::World>();
    Load(c.config, c.enhanced);
    // With the switch off, the default kind has a source of its own and the bullet kind still has
    // the game manager to fall back on, so both routes have to stay silent.
    if (!c.enhanced) shake->_config->_defaultImpulse = TemplateSource();
    shake->Shake(Vec3::zero, false);
    shake->Shake(Vec3::zero, true);
    EXPECT_EQ(Count("GmShake") + Count("GmBullet"), 0);
    EXPECT_FALSE(shake->_runtimeDefaultSource);
  }
}

TEST_F(CollisionShakeTest, ATemplateSourceIsCopiedOncePerKindUnderTheController) {
  Load("{}");
  // Both kinds get the same template, so two separate copies can only come from keeping one per
  // kind.
  shake->_config->_defaultImpulse = TemplateSource();
  shake->_config->_bulletImpulse = TemplateSource();
  ASSERT_NE(TemplateSource(), nullptr);
  shake->Shake(Vec3(1, 0, 0), true);
  shake->Shake(Vec3(2, 0, 0), true);
  shake->Shake(Vec3(3, 0, 0), false);
  ImpulseSource* bullet = shake->_runtimeBulletSource.get();
  ImpulseSource* def = shake->_runtimeDefaultSource.get();
  ASSERT_NE(bullet, nullptr);
  ASSERT_NE(def, nullptr);
  EXPECT_NE(bullet, def);
  // Two bullet shakes reach one copy, which shows that the copy is reused and not made again for
  // each shake.
  EXPECT_EQ(bullet->impulseCount(), 2);
  EXPECT_EQ(def->impulseCount(), 1);
  EXPECT_EQ(bullet->gameObject()->name(), "BulletImpulse_Runtime");
  EXPECT_EQ(bullet->transform()->parent(), shake->transform());
  // The copy keeps the template's position; the contact points passed to Shake do not move it.
  EXPECT_EQ(bullet->transform()->position(), Vec3(0, 5, 0));
  EXPECT_EQ(shake->transform()->childCount(), 2);
  EXPECT_EQ(Count("GmShake") + Count("GmBullet"), 0);
}

TEST(ExplosionshakeTest, PlaysTheMissileSoundAndShakesOnlyWhereAGameManagerLives) {
  for (bool withManager : {true, false}) {
    SCOPED_TRACE(withManager);
    eng::testing::World world;
    EnhancedFeedbacks::SetForceEnabled(true);
    world.AddFile("assets/clips/missile.asset.json", R"({"type": "AudioClip", "fields": {"length": 1}})");
    world.AddFile("resources/Audio/AudioLibrary.asset.json", R"({"type": "AudioLibraryConfig", "fields": {
        "_entries": [{"_name": "Basemissile", "_clip": {"asset": "clips/missile"}}]}})");
    // The fragment brings its own trailing comma, so the object list stays valid JSON with or
    // without the manager.
    std::string gm = withManager
                         ? R"({"id": "Gm", "components": [{"type": "gamemanager", "fields": {"cI": {"ref": "Cam"}}}]},)"
                         : "";
    world.Load(R"({"objects": [{"id": "Audio", "components": [{"type": "AudioManager"}]},
        {"id": "Cam", "components": [{"type": "ImpulseSource"}]},)" +
               gm + R"({"id": "Boom", "transform": {"p": [5, 0, 9]}, "components": [{"type": "Explosionshake"}]}]})");
    ASSERT_TRUE(world.lastLoadErrors().empty());
    world.Frames(1);
    auto plays = eng::testing::AudioLogOf(AudioCommand::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "missile");
    auto* cam = world.Find<ImpulseSource>("Cam");
    // The source is in the scene both times; only the manager's reference to it makes the
    // explosion shake it.
    EXPECT_EQ(cam->impulseCount(), withManager ? 1 : 0);
    if (withManager) {
      EXPECT_EQ(cam->lastPosition(), Vec3(5, 0, 9));
    }
    // A scene without a game manager is an accepted case and is not reported.
    EXPECT_TRUE(world.LogTexts(LogType::Warning).empty());
  }
}

TEST(LockCameraTest, PinsOneAxisAfterTheBodyStageOnly) {
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "X", "transform": {"p": [1, 2, 3]}, "components": [{"type": "VirtualCamera"},
        {"type": "LockCameraX", "fields": {"m_ZPosition": 7}}]},
    {"id": "Y", "transform": {"p": [1, 2, 3]}, "components": [{"type": "VirtualCamera"}, {"type": "LockCameraY"}]}]})");
  ASSERT_TRUE(world.lastLoadErrors().empty());
  // In LockCameraX the field m_ZPosition sets the x coordinate: 1 becomes 7, while y and z stay.
  EXPECT_EQ(world.Find<VirtualCamera>("X")->ComputeState(0.016f).rawPosition, Vec3(7, 2, 3));
  // The scene gives LockCameraY no value, so the 10 is its default.
  EXPECT_EQ(world.Find<VirtualCamera>("Y")->ComputeState(0.016f).rawPosition, Vec3(1, 10, 3));

  // Calls the extension directly with the other stages, on a state of its own, to show that none
  // of them changes the position.
  CameraState state;
  state.rawPosition = Vec3(1, 2, 3);
  auto* lock = world.Find<LockCameraX>("X");
  for (CameraStage stage : {CameraStage::Aim, CameraStage::Noise, CameraStage::Finalize})
    lock->PostPipelineStage(nullptr, stage, state, 0.016f);
  EXPECT_EQ(state.rawPosition, Vec3(1, 2, 3));
}

TEST(RotateSelfTest, TurnsTheImageAboutZAtItsSpeed) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "Spinner", "transform": {"r": [0, 0, 10]}},
      {"id": "Driver", "components": [{"type": "RotateSelf", "fields": {"imageToRotate": {"ref": "Spinner"}}}]}]})");
  ASSERT_TRUE(world.lastLoadErrors().empty());
  // 30 frames of 1/60 s make half a second. The turn from 10 to 40 degrees thus means 60 degrees
  // per second, the default speed, as the scene sets none.
  world.Frames(30, 1.f / 60);
  Vec3 e = world.FindObject("Spinner")->transform()->localEulerAngles();
  EXPECT_NEAR(e.z, 40, 0.01f);
  EXPECT_NEAR(e.x, 0, 1e-4f);
  EXPECT_NEAR(e.y, 0, 1e-4f);
}

}  // namespace
