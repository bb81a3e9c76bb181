/*
 * Checks how objects are copied, found, kept across scene loads and destroyed, with scenes and
 * templates given as inline JSON. Linker carries references and a value through loading and
 * copying and counts its Awake calls, which shows where a copied reference points and whether
 * callbacks ran. Singleton keeps a static reference that outlives a world, so its test resets it
 * before booting. Where destruction is deferred, a test runs frames or seconds before it reads the
 * result.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

using namespace eng;

namespace {
// The tests use inner for a reference inside the copied tree, outer for one that leads out of it,
// and self for a reference to a component instead of an object.
class Linker : public Behaviour {
 public:
  Ref<GameObject> inner;
  Ref<GameObject> outer;
  Ref<Linker> self;
  int value = 0;
  int awakes = 0;
  void Awake() override { ++awakes; }
};

class Singleton : public Behaviour {
 public:
  static Ref<Singleton> Instance;
  int awakes = 0;
  void Awake() override {
    // A later copy finds Instance set to another object, queues its own for destruction and
    // returns before counting an Awake. If the earlier instance has been destroyed, the handle
    // reads as false and the newcomer takes its place.
    if (Instance && Instance.get() != this) {
      Object::Destroy(gameObject());
      return;
    }
    Instance = this;
    // Takes the object out of its scene, so that unloading the scene leaves it alive.
    Object::DontDestroyOnLoad(gameObject());
    ++awakes;
  }
};
Ref<Singleton> Singleton::Instance;
}  // namespace

ENG_COMPONENT(Linker, eng::Behaviour)
ENG_FIELDS(Linker, inner, outer, self, value)
ENG_COMPONENT(Singleton, eng::Behaviour)

TEST(ObjectTest, InstantiateNamesTheCopyRemapsInnerReferencesAndRunsAwakeInsideTheCall) {
  eng::testing::World world;
  world.AddFile("templates/linked.tpl.json", R"({"root": {"id": "r", "name": "Linked",
      "transform": {"p": [1, 2, 3], "s": [2, 2, 2]},
      "components": [{"type": "Linker", "fields": {"inner": {"ref": "kid"}, "self": {"ref": "r#Linker"}, "value": 7}}],
      "children": [{"id": "kid", "name": "Kid"}]}})");
  world.Load(R"({"objects": [{"id": "outside", "name": "Outside"},
      {"id": "holder", "name": "Holder", "transform": {"p": [10, 0, 0]}}]})");
  ASSERT_TRUE(world.lastLoadErrors().empty());
  auto* tpl = dynamic_cast<Template*>(AssetDatabase::Get().Load("templates/linked"));
  ASSERT_NE(tpl, nullptr);
  Linker* original = tpl->root()->GetComponent<Linker>();
  // Set in code after loading, because the template's own data refers only to objects inside it.
  original->outer = world.FindObject("Outside");
  EXPECT_EQ(original->awakes, 0);  // templates never run callbacks
  EXPECT_FALSE(tpl->root()->scene().IsValid());

  Transform* holder = world.FindObject("Holder")->transform();
  GameObject* copy = Object::Instantiate(tpl->root(), holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Linked(Clone)");
  auto* linker = copy->GetComponent<Linker>();
  EXPECT_EQ(linker->awakes, 1);
  EXPECT_EQ(linker->value, 7);
  // The reference must lead to the Kid of the copy. Copying the field unchanged would leave it
  // pointing at the template's child.
  EXPECT_EQ(linker->inner.get(), copy->transform()->Find("Kid")->gameObject());
  EXPECT_EQ(linker->self.get(), linker);
  EXPECT_EQ(linker->outer.get(), world.FindObject("Outside"));  // outside references stay
  EXPECT_NE(copy->GetInstanceID(), tpl->root()->GetInstanceID());
  // The template's local position is kept under the new parent. With the holder at x = 10, local x
  // = 1 becomes world x = 11.
  EXPECT_TRUE(copy->transform()->localPosition().Equals(Vec3(1, 2, 3)));
  EXPECT_TRUE(copy->transform()->position().Equals(Vec3(11, 2, 3)));
  EXPECT_TRUE(copy->scene().IsValid());
}

TEST(ObjectTest, DontDestroyOnLoadOnAChildLogsTheWarningAndDoesNothing) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "p", "children": [{"id": "c"}]}]})");
  GameObject* child = world.FindObject("c");
  // Remembered so that the check at the end can show the child was not moved to another scene.
  int scene = child->sceneId();
  Object::DontDestroyOnLoad(child);
  EXPECT_EQ(
      world.LogTexts(LogType::Warning),
      std::vector<std::string>{"DontDestroyOnLoad only works for root GameObjects or components on root GameObjects."});
  EXPECT_EQ(child->sceneId(), scene);
}

TEST(ObjectTest, APersistentSingletonSurvivesTwoLoadsAndASecondCopyDestroysItself) {
  eng::testing::World world;
  const char* scene = R"({"objects": [{"id": "s", "name": "Services", "components": [{"type": "Singleton"}]},
                                      {"id": "x", "name": "SceneThing"}]})";
  world.AddFile("build.json", R"(["scenes/A.scene.json", "scenes/B.scene.json"])");
  world.AddFile("scenes/A.scene.json", scene);
  world.AddFile("scenes/B.scene.json", scene);
  // The reference is static, so it is cleared first to let the Singleton from this boot become the
  // instance.
  Singleton::Instance = nullptr;
  ASSERT_TRUE(world.BootFromData());
  Ref<Singleton> first = Singleton::Instance;
  ASSERT_TRUE(first);
  for (int load = 0; load < 2; ++load) {
    // The first round loads index 1 and the second index 0, so both swaps go to a different scene,
    // and each brings in another Services object.
    SceneManager::LoadScene(1 - load);
    // The frames leave room for the swap and for the deferred destruction of the second copy,
    // which must be over before the count is read.
    world.Frames(2);
    EXPECT_EQ(Singleton::Instance.get(), first.get());
    EXPECT_EQ(Object::FindObjectsOfType<Singleton>().size(), 1u);
    EXPECT_NE(world.FindObject("SceneThing"), nullptr);
  }
  EXPECT_EQ(first->awakes, 1);
  EXPECT_EQ(first->gameObject()->scene().name(), "DontDestroyOnLoad");
}

TEST(ObjectTest, FindObjectOfTypeSkipsInactiveObjectsUnlessAskedAndTemplatesNeedTheAllForm) {
  eng::testing::World world;
  world.AddFile("templates/t.tpl.json", R"({"root": {"id": "t", "components": [{"type": "Linker"}]}})");
  world.Load(R"({"objects": [{"id": "off", "active": false, "components": [{"type": "Linker", "fields": {"value": 1}}]},
                             {"id": "on", "components": [{"type": "Linker", "fields": {"value": 2}}]}]})");
  // The result is not needed: loading brings the template's Linker into memory. The All form then
  // finds three, two of them in the scene and one in the template, which belongs to no scene.
  AssetDatabase::Get().Load("templates/t");
  EXPECT_EQ(Object::FindObjectOfType<Linker>()->value, 2);
  // Once inactive objects are included, the object off comes first and gives 1. Without the flag
  // it is passed over and on gives 2.
  EXPECT_EQ(Object::FindObjectOfType<Linker>(true)->value, 1);
  auto all = Object::FindObjectsOfTypeAll<Linker>();
  EXPECT_EQ(all.size(), 3u);
  int inScenes = 0;
  for (Linker* l : all) inScenes += l->gameObject()->scene().IsValid() ? 1 : 0;
  EXPECT_EQ(inScenes, 2);
}

TEST(ObjectTest, DeactivatingAParentDisablesChildrenAndReactivationDoesNotAwakeAgain) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "p", "children": [{"id": "c", "components": [{"type": "Linker"}]}]}]})");
  world.Frames(1);
  auto* l = world.Find<Linker>("c");
  // The child's own flag stays set, and it counts as inactive only through its parent. Switching
  // the parent on again therefore brings it back without a second Awake.
  world.FindObject("p")->SetActive(false);
  EXPECT_FALSE(l->gameObject()->activeInHierarchy());
  EXPECT_TRUE(l->gameObject()->activeSelf());
  world.FindObject("p")->SetActive(true);
  EXPECT_EQ(l->awakes, 1);
}

TEST(ObjectTest, DestroyImmediateActsAtOnceAndTimedDestroyWaitsForGameTime) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "a"}, {"id": "b"}]})");
  Ref<GameObject> a = world.FindObject("a");
  Ref<GameObject> b = world.FindObject("b");
  Object::DestroyImmediate(a.get());
  EXPECT_FALSE(a);
  Time::set_timeScale(0);
  // The delay counts game time. Three seconds at scale 0 add nothing, 1.4 s at scale 1 stay below
  // 1.5, and another 0.2 s makes 1.6 and passes it.
  Object::Destroy(b.get(), 1.5f);
  world.Seconds(3);
  EXPECT_TRUE(b);  // no game time passes at time scale 0
  Time::set_timeScale(1);
  world.Seconds(1.4f);
  EXPECT_TRUE(b);
  world.Seconds(0.2f);
  EXPECT_FALSE(b);
}

TEST(ObjectTest, AReferenceToATemplateGivesItsRootOrItsRootsComponent) {
  eng::testing::World world;
  world.AddFile(
      "templates/bullet.tpl.json",
      R"({"root": {"id": "b", "name": "Bullet", "components": [{"type": "Linker", "fields": {"value": 3}}]}})");
  // Both fields name the same template, and the type of the field decides what it gets: the root
  // object for inner, the root's Linker for self.
  world.Load(R"({"objects": [{"id": "gun", "components": [{"type": "Linker", "fields": {
      "inner": {"template": "bullet"}, "self": {"template": "bullet"}}}]}]})");
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  auto* gun = world.Find<Linker>("gun");
  ASSERT_TRUE(gun->inner);
  EXPECT_EQ(gun->inner->name(), "Bullet");
  EXPECT_FALSE(gun->inner->scene().IsValid());
  ASSERT_TRUE(gun->self);
  EXPECT_EQ(gun->self->value, 3);
  // The root reached through the reference can be instantiated directly, and the copy brings the
  // template's value of 3 along.
  GameObject* shot = Object::Instantiate(gun->inner.get());
  EXPECT_EQ(shot->GetComponent<Linker>()->value, 3);
}
