// The runtime's list of root objects: it answers the objects without a parent
// in creation order, and stays right as objects are made, re-parented,
// destroyed, and as scenes load and unload, without walking every object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {

std::vector<std::string> RootNames(bool includeTemplates = false) {
  std::vector<std::string> names;
  for (GameObject* go : Runtime::Get().RootGameObjects(includeTemplates)) names.push_back(go->name());
  return names;
}

// The same answer by the long way: every object, those without a parent.
std::vector<std::string> RootNamesByWalk(bool includeTemplates = false) {
  std::vector<std::string> names;
  for (GameObject* go : Runtime::Get().GameObjects(includeTemplates))
    if (!go->transform()->parent()) names.push_back(go->name());
  return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(RootListTest, NewObjectsAreRootsInCreationOrderUntilTheyGetAParent) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "a", "name": "A"}, {"id": "b", "name": "B", "children": [{"id": "k", "name": "K"}]},
                             {"id": "c", "name": "C"}]})");
  EXPECT_EQ(RootNames(), (Names{"A", "B", "C"}));
  auto* d = new GameObject("D");
  EXPECT_EQ(RootNames(), (Names{"A", "B", "C", "D"}));
  d->transform()->SetParent(world.FindObject("A")->transform(), false);
  EXPECT_EQ(RootNames(), (Names{"A", "B", "C"}));
  // A child that loses its parent takes its creation-order place, not the end.
  world.FindObject("K")->transform()->SetParent(nullptr, true);
  world.FindObject("A")->transform()->SetParent(world.FindObject("C")->transform(), false);
  EXPECT_EQ(RootNames(), (Names{"B", "K", "C"}));
  d->transform()->SetParent(nullptr, false);
  EXPECT_EQ(RootNames(), (Names{"B", "K", "C", "D"}));
  EXPECT_EQ(RootNames(), RootNamesByWalk());
  EXPECT_EQ(Runtime::Get().rootCount(), Runtime::Get().RootGameObjects(true).size());
}

TEST(RootListTest, DestroyedObjectsLeaveTheListAndChildrenGoWithTheirRoot) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "a", "name": "A", "children": [{"id": "k", "name": "K"}]},
                             {"id": "b", "name": "B"}, {"id": "c", "name": "C"}]})");
  Object::Destroy(world.FindObject("B"));
  world.Frames(1);
  EXPECT_EQ(RootNames(), (Names{"A", "C"}));
  // A child taken out and destroyed, a root destroyed at once.
  GameObject* k = world.FindObject("K");
  k->transform()->SetParent(nullptr, false);
  EXPECT_EQ(RootNames(), (Names{"A", "K", "C"}));
  Object::DestroyImmediate(k);
  Object::DestroyImmediate(world.FindObject("A"));
  EXPECT_EQ(RootNames(), (Names{"C"}));
  EXPECT_EQ(RootNames(), RootNamesByWalk());
}

TEST(RootListTest, TemplatesAreRootsOnlyWhenAskedAndScenesAnswerTheirOwnRoots) {
  eng::testing::World world;
  world.AddFile("templates/box.tpl.json",
                R"({"root": {"id": "r", "name": "Box", "children": [{"id": "i", "name": "In"}]}})");
  world.AddFile("build.json", R"(["scenes/One.scene.json", "scenes/Two.scene.json"])");
  world.AddFile("scenes/One.scene.json", R"({"objects": [{"id": "x", "name": "X"},
      {"id": "boxed", "template": "templates/box", "name": "BoxedOne"}]})");
  world.AddFile("scenes/Two.scene.json", R"({"objects": [{"id": "y", "name": "Y"}]})");
  ASSERT_TRUE(world.BootFromData());
  world.Frames(1);
  EXPECT_EQ(RootNames(), (Names{"X", "BoxedOne"}));
  EXPECT_EQ(RootNames(true), RootNamesByWalk(true));
  const Names all = RootNames(true);
  EXPECT_NE(std::find(all.begin(), all.end(), "Box"), all.end()) << "the template's root";
  std::vector<std::string> sceneRoots;
  for (GameObject* go : SceneManager::GetActiveScene().GetRootGameObjects()) sceneRoots.push_back(go->name());
  EXPECT_EQ(sceneRoots, (Names{"X", "BoxedOne"}));
  // An instance made at run time is a root of the active scene.
  auto* tpl = dynamic_cast<Template*>(AssetDatabase::Get().Load("templates/box"));
  ASSERT_NE(tpl, nullptr);
  Object::Instantiate(tpl->root());
  EXPECT_EQ(RootNames(), (Names{"X", "BoxedOne", "Box(Clone)"}));
  SceneManager::LoadScene(1);
  world.Frames(1);
  EXPECT_EQ(RootNames(), (Names{"Y"}));
  EXPECT_EQ(RootNames(true), RootNamesByWalk(true));
  EXPECT_EQ(GameObject::Find("/Y"), world.FindObject("Y"));
  EXPECT_EQ(GameObject::Find("/Box"), nullptr) << "a template is no object of a scene";
}
