// Data files that nest absurdly deep or contain themselves give an error that
// says so, never a stack overflow or a misleading "not found".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"

namespace scene_deep_data_test {
namespace {

// Writes all openings and then all closings, so Deep("[", 3, "]") gives "[[[]]]". Zero levels give
// an empty string.
std::string Deep(const std::string& open, int levels, const std::string& close) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += open;
  for (int i = 0; i < levels; ++i) s += close;
  return s;
}

// Looks for a part of a line, so a test need not fix the whole message or how many other errors
// come with it. An empty list gives false.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST(DeepAndCyclicData, DeepFilesAreRefusedWithTheirName) {
  struct Case {
    const char* name;
    const char* file;
    std::string text;
  };
  // Every text is well formed, so depth alone is the reason to refuse it. In the second row each
  // level opens an object and a list, which makes 5000 levels about 10000 deep.
  const Case cases[] = {
      {"scene", "scenes/Deep.scene.json", R"({"objects": [{"id": "a", "children": )" + Deep("[", 200000, "]") + "}]}"},
      {"children of children", "scenes/Deep.scene.json",
       R"({"objects": [)" + Deep(R"({"id": "x", "children": [)", 5000, "]}") + "]}"},
      {"template", "templates/Deep.tpl.json", R"({"root": )" + Deep("{\"a\":", 100000, "}") + "}"},
      {"asset", "assets/Deep.asset.json", R"({"type": )" + Deep("[", 100000, "]") + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row, since two rows write the same scene file.
    eng::testing::World world;
    world.AddFile(c.file, c.text);
    std::vector<std::string> errors;
    const std::string file = c.file;
    // Scenes are reached by booting, which needs a build list and reports through the log.
    // Templates and assets are loaded by path and report into the list passed in. Both ways end in
    // the same errors variable for the one check below.
    if (file.rfind("scenes/", 0) == 0) {
      world.AddFile("build.json", R"(["scenes/Deep.scene.json"])");
      EXPECT_FALSE(world.BootFromData());
      errors = world.LogTexts(eng::LogType::Error);
    } else {
      const std::string path = file.rfind("templates/", 0) == 0 ? "templates/Deep" : "assets/Deep";
      EXPECT_EQ(eng::AssetDatabase::Get().Load(path, &errors), nullptr);
    }
    EXPECT_TRUE(AnyContains(errors, file + ": not valid JSON (or nested deeper than 256 levels)"))
        << (errors.empty() ? "no error" : errors.front());
  }
}

// An asset type that is a deep value (within the limit) is named, cut short.
TEST(DeepAndCyclicData, AnUnknownAssetTypeIsNamedShortly) {
  eng::testing::World world;
  // 200 lists inside one object stay below the limit of 256, so the file parses and the fault
  // found is the type.
  world.AddFile("assets/Odd.asset.json", R"({"type": )" + Deep("[", 200, "]") + "}");
  std::vector<std::string> errors;
  EXPECT_EQ(eng::AssetDatabase::Get().Load("assets/Odd", &errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  // The type's text would be 200 opening and 200 closing brackets; the message keeps the first 80
  // characters and adds three dots.
  EXPECT_EQ(errors[0], "assets/Odd.asset.json: unknown asset type '" + std::string(80, '[') + "...'");
}

TEST(DeepAndCyclicData, ATemplateThatContainsItselfIsReportedAsSuch) {
  struct Case {
    const char* name;
    // File path and content of each template the row needs, added to the world before the scene is
    // loaded.
    std::vector<std::pair<const char*, const char*>> files;
  };
  const Case cases[] = {
      {"directly",
       {{"templates/Loop.tpl.json",
         R"({"root": {"id": "r", "children": [{"id": "c", "template": "templates/Loop"}]}})"}}},
      {"through another",
       {{"templates/Loop.tpl.json",
         R"({"root": {"id": "r", "children": [{"id": "c", "template": "templates/Other"}]}})"},
        {"templates/Other.tpl.json",
         R"({"root": {"id": "o", "children": [{"id": "d", "template": "templates/Loop"}]}})"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::testing::World world;
    for (const auto& [file, text] : c.files) world.AddFile(file, text);
    // The scene asks for Loop in both rows. In the second the chain is Loop, Other, Loop, so the
    // message names the template that came round again, not the one in between.
    world.Load(R"({"objects": [{"id": "x", "template": "templates/Loop"}]})");
    EXPECT_TRUE(AnyContains(world.LogTexts(eng::LogType::Error), "template 'templates/Loop' contains itself"))
        << ::testing::PrintToString(world.LogTexts(eng::LogType::Error));
  }
}

}  // namespace
}  // namespace scene_deep_data_test
