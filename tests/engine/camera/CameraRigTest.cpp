/*
 * Tests how a CameraBrain picks one virtual camera and moves the main camera to it, by cut or by
 * blend, and what extensions, look-at targets and impulses do to the result. Scenes come from
 * JSON. Tests show, hide or reprioritise cameras and then step at least one frame, because the
 * brain updates the main camera as frames run. Most checks read the main camera's position rather
 * than the brain's internals. The final test covers fog and sky settings, which belong to a run
 * and not to a scene object.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraExtension.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/RenderSettings.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/CameraTesting.h"
#include "engine/testing/World.h"

using namespace eng;
using eng::testing::camera::MainCameraPosition;

namespace {
// Pins the camera's x after the Body stage, as the game's axis locks do.
class PinX : public CameraExtension {
 public:
  // The value is applied to x, whatever the field's name suggests.
  float m_ZPosition = 0;
  std::vector<CameraStage> stages;
  // Called once per stage, so the list shows the order of the pipeline. Position is overwritten
  // only after Body, the stage that has placed the camera by then; changing it earlier would be
  // undone by the follow offset.
  void PostPipelineStage(VirtualCamera*, CameraStage stage, CameraState& state, float) override {
    stages.push_back(stage);
    if (stage == CameraStage::Body) state.rawPosition.x = m_ZPosition;
  }
};
}  // namespace

// Lets the scene text attach a PinX by name and set its field.
ENG_COMPONENT(PinX, eng::CameraExtension)
ENG_FIELDS(PinX, m_ZPosition)

namespace {
// A main camera with a brain, and four virtual cameras cam0..cam3 at x = 0,
// 10, 20, 30 of which only cam0 is shown.
constexpr const char* kRig = R"({"objects": [
  {"id": "Main Camera", "tag": "MainCamera", "components": [
     {"type": "Camera"}, {"type": "CameraBrain", "fields": {"defaultBlend": {"style": "Cut", "time": 0}}}]},
  {"id": "cam0", "transform": {"p": [0, 0, 0]}, "components": [{"type": "VirtualCamera"}]},
  {"id": "cam1", "active": false, "transform": {"p": [10, 0, 0]}, "components": [{"type": "VirtualCamera"}]},
  {"id": "cam2", "active": false, "transform": {"p": [20, 0, 0]}, "components": [{"type": "VirtualCamera"}]},
  {"id": "cam3", "active": false, "transform": {"p": [30, 0, 0]}, "components": [{"type": "VirtualCamera"}]}
]})";

class CameraRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(kRig);
    // A failed load ends SetUp here, before the brain is looked up.
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    brain = world.Find<CameraBrain>("Main Camera");
    // One frame makes cam0 the active camera, so that the tests' own changes are switches from a
    // known start.
    world.Frames(1);
  }
  VirtualCamera* Cam(int i) { return world.Find<VirtualCamera>("cam" + std::to_string(i)); }
  // Works on hidden cameras too, which is how cam1 to cam3 are first brought up.
  void Show(int i, bool on) { world.FindObject("cam" + std::to_string(i))->SetActive(on); }
  eng::testing::World world;
  CameraBrain* brain = nullptr;
};
}  // namespace

TEST_F(CameraRigTest, EqualPrioritiesGoToTheMostRecentlyShownAndPriorityWins) {
  EXPECT_EQ(brain->activeVirtualCamera(), Cam(0));
  EXPECT_FLOAT_EQ(MainCameraPosition().x, 0);

  // Switching as the game does: hide one, show another of equal priority.
  Show(0, false);
  Show(3, true);
  world.Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), Cam(3));
  EXPECT_FLOAT_EQ(MainCameraPosition().x, 30);

  // Shown later than cam3 with the same priority: cam2 takes over, and gives
  // back when hidden.
  Show(2, true);
  world.Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), Cam(2));
  Show(2, false);

  // A celebration camera at 100 wins; back at 0 it hands back.
  Show(1, true);
  // At 0 this camera loses to cam3 although it was shown later, so recency decides only between
  // equal priorities.
  Cam(1)->priority = 0;
  world.Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), Cam(3));
  Cam(1)->priority = 100;
  world.Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), Cam(1));
  Cam(1)->priority = 0;
  world.Frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), Cam(3));
}

// One row of the blend table: the style and length of the blend, how many frames to run after the
// switch, and where the main camera should be by then.
struct BlendCase {
  const char* name;
  BlendDefinition::Style style;
  float time;
  int frames;  // at 1/60 s after the switch
  float x;     // main camera x, blending from 0 to 30
};

class CameraBlends : public CameraRigTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(CameraBlends, TheMainCameraMovesByTheBlendCurve) {
  const BlendCase& c = GetParam();
  // Replaces the rig's cut only after cam0 has become active, so the switch to cam3 below is the
  // one that blends.
  brain->defaultBlend = {c.style, c.time};
  Show(0, false);
  Show(3, true);
  world.Frames(c.frames);
  EXPECT_NEAR(MainCameraPosition().x, c.x, 1e-3f);
}

// A blend of 0.3 s takes 18 frames. Linear after 3 frames is 3 / 18 of 30, which is 5. The eased
// curve is t x t x (3 - 2t): at t = 1/6 it gives about 0.074, so x is about 2.22, and at t = 1/2
// it gives exactly half, 15. A cut or a zero time arrives on the first frame.
INSTANTIATE_TEST_SUITE_P(Curves, CameraBlends,
                         ::testing::Values(BlendCase{"EaseInOutMidway", BlendDefinition::Style::EaseInOut, 0.3f, 9, 15},
                                           BlendCase{"EaseInOutStartsSlow", BlendDefinition::Style::EaseInOut, 0.3f, 3,
                                                     30 * (1.f / 36) * (3 - 2.f / 6)},
                                           BlendCase{"EaseInOutReachesTheTarget", BlendDefinition::Style::EaseInOut,
                                                     0.3f, 18, 30},
                                           BlendCase{"LinearEarly", BlendDefinition::Style::Linear, 0.3f, 3, 5},
                                           BlendCase{"CutAtOnce", BlendDefinition::Style::Cut, 0.3f, 1, 30},
                                           BlendCase{"ZeroTimeAtOnce", BlendDefinition::Style::EaseInOut, 0, 1, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigTest, ABlendInProgressIsWhereTheNextBlendStarts) {
  brain->defaultBlend = {BlendDefinition::Style::Linear, 0.3f};
  Show(0, false);
  Show(3, true);
  world.Frames(9);  // halfway: x = 15
  EXPECT_NEAR(MainCameraPosition().x, 15, 1e-3f);
  // Turning back in mid-blend must start from the blended 15, not from cam3's 30, or the picture
  // would jump.
  Show(3, false);
  Show(0, true);
  world.Frames(1);  // from 15 towards 0, one eighteenth of the way
  EXPECT_NEAR(MainCameraPosition().x, 15 - 15.f / 18, 1e-3f);
  EXPECT_TRUE(brain->isBlending());
  // The new blend runs its own full 18 frames, one above and 17 here, although it has only half
  // the distance to cover.
  world.Frames(17);
  EXPECT_NEAR(MainCameraPosition().x, 0, 1e-4f);
  EXPECT_FALSE(brain->isBlending());
}

TEST(CameraExtensions, AnAxisLockAfterTheBodyStageHoldsTheCameraOnThatAxis) {
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
    {"id": "plane", "transform": {"p": [3, 4, 5]}},
    {"id": "vcam", "components": [
       {"type": "VirtualCamera", "fields": {"follow": {"ref": "plane"}, "followOffset": [0, 2, -10],
                                            "lens": {"fieldOfView": 65}}},
       {"type": "PinX", "fields": {"m_ZPosition": 10}}]}
  ]})");
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  Transform* plane = world.FindObject("plane")->transform();
  // The target jumps far between passes, yet one frame is enough to follow it exactly. For (-40,
  // 7, 50) the camera stands at y 7 + 2 = 9 and z 50 - 10 = 40, while x stays at 10.
  for (Vec3 p : {Vec3(3, 4, 5), Vec3(-40, 7, 50), Vec3(99, -1, 200)}) {
    plane->set_position(p);
    world.Frames(1);
    EXPECT_FLOAT_EQ(MainCameraPosition().x, 10);
    EXPECT_FLOAT_EQ(MainCameraPosition().y, p.y + 2);
    EXPECT_FLOAT_EQ(MainCameraPosition().z, p.z - 10);
  }
  // The virtual camera's lens is carried over to the real camera as well.
  EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 65);
  auto* pin = world.Find<PinX>("vcam");
  ASSERT_GE(pin->stages.size(), 3u);
  // Only the first three calls are compared, since the list goes on growing with each update.
  EXPECT_EQ(std::vector<CameraStage>(pin->stages.begin(), pin->stages.begin() + 3),
            (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise}));
}

TEST(CameraExtensions, LookAtFacesTheTarget) {
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
    {"id": "rocket", "transform": {"p": [0, 0, 20]}},
    {"id": "vcam", "transform": {"p": [0, 20, 0]}, "components": [
       {"type": "VirtualCamera", "fields": {"lookAt": {"ref": "rocket"}}}]}
  ]})");
  world.Frames(1);
  // The virtual camera looks down at 45 degrees from height 20 to a target 20 ahead. If it faces
  // the target, that point projects to the centre of the 1080 x 1920 screen.
  const Vec3 s = Camera::main()->WorldToScreenPoint(Vec3(0, 0, 20));
  EXPECT_NEAR(s.x, 540, 0.01f);
  EXPECT_NEAR(s.y, 960, 0.01f);
}

TEST(CameraImpulses, AnImpulseIsRecordedAndShakesOnlyListenersInRangeForItsDuration) {
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
    {"id": "vcam", "components": [{"type": "VirtualCamera"}, {"type": "ImpulseListener"}]},
    {"id": "shake", "components": [{"type": "ImpulseSource",
       "fields": {"amplitude": 2, "frequency": 5, "duration": 0.5, "dissipationDistance": 50}}]}
  ]})");
  world.Frames(1);
  auto* source = world.Find<ImpulseSource>("shake");
  // The distance of 100 is beyond the dissipation distance of 50. The source still counts the
  // impulse, but the listener must not move at all.
  source->GenerateImpulseAt({0, 0, 100}, {0, 1, 0});  // too far to feel
  EXPECT_EQ(source->impulseCount(), 1);
  float maxShake = 0;
  for (int i = 0; i < 30; ++i) {
    world.Frames(1);
    // The virtual camera rests at the origin, so the main camera's distance from it is the shake
    // itself.
    maxShake = std::max(maxShake, MainCameraPosition().magnitude());
  }
  EXPECT_EQ(maxShake, 0);

  source->GenerateImpulseAt({0, 0, 10}, {0, 0.5f, 0});
  EXPECT_EQ(source->impulseCount(), 2);
  EXPECT_EQ(source->lastPosition(), Vec3(0, 0, 10));
  EXPECT_EQ(source->lastVelocity(), Vec3(0, 0.5f, 0));
  // Thirty frames at 1/60 s are exactly the impulse's duration of 0.5 s.
  for (int i = 0; i < 30; ++i) {
    world.Frames(1);
    const Vec3 p = MainCameraPosition();
    EXPECT_FLOAT_EQ(p.x, 0);  // along the velocity only
    maxShake = std::max(maxShake, std::abs(p.y));
  }
  EXPECT_GT(maxShake, 0.1f);
  // Amplitude 2 times a velocity of length 0.5 bounds the shake at 1.
  EXPECT_LE(maxShake, 1.f);                     // amplitude x |velocity|
  EXPECT_EQ(MainCameraPosition(), Vec3::zero);  // settled once the duration is over

  world.ClearLogs();
  // A velocity that is not a number is refused with one warning and leaves the count unchanged, so
  // it cannot spread into the camera's position.
  source->GenerateImpulse({NAN, 0, 0});
  EXPECT_EQ(source->impulseCount(), 2);
  EXPECT_EQ(world.LogTexts(LogType::Warning).size(), 1u);
}

TEST(RenderSettings, FogAndSkyAreStateOfTheRun) {
  {
    eng::testing::World world;
    RenderSettings::set_fog(true);
    RenderSettings::set_fogStartDistance(500);
    RenderSettings::set_fogEndDistance(650);
    // The setter ignores a value that is not a number, so the end distance stays at 650.
    RenderSettings::set_fogEndDistance(NAN);
    RenderSettings::set_fogColor(Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogStartDistance(), 500);
    EXPECT_EQ(RenderSettings::fogEndDistance(), 650);
  }
  // The first world has ended with its braces. The settings are static, so the new world must find
  // them back at their defaults: no fog and no skybox.
  eng::testing::World next;
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
}
