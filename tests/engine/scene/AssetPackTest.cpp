/*
 * Checks how assets are found when a whole folder is stored in one pack file. Files are added to a
 * test world, assets are asked for by path, and the results or the reported errors are compared. A
 * pack beside the folder, such as assets/sfx.pack.json, answers for paths under sfx/.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {
// Each key is the asset's name within the folder. blast is also given a file of its own in the
// first test, and odd has a type that can't be created.
const char* kPack = R"({
  "shot": {"type": "AudioClip", "fields": {"length": 0.25, "channels": 1}},
  "blast": {"type": "AudioClip", "fields": {"length": 1.5}},
  "odd": {"type": "NoSuchAsset"}
})";
}  // namespace

TEST(AssetPackTest, TheAssetsOfAFolderComeFromItsPackReadOnceAndAFileOfItsOwnWins) {
  eng::testing::World world;
  world.AddFile("assets/sfx.pack.json", kPack);
  world.AddFile("assets/sfx/blast.asset.json", R"({"type": "AudioClip", "fields": {"length": 9}})");

  auto* shot = dynamic_cast<AudioClip*>(AssetDatabase::Get().Load("sfx/shot"));
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->name(), "shot");
  EXPECT_FLOAT_EQ(shot->length, 0.25f);
  EXPECT_EQ(shot->channels, 1);
  // The same pointer is expected with and without the leading assets/, so both spellings must lead
  // to one cached asset.
  EXPECT_EQ(AssetDatabase::Get().Load("assets/sfx/shot"), shot) << "one asset, however it is named";

  auto* blast = dynamic_cast<AudioClip*>(AssetDatabase::Get().Load("sfx/blast"));
  ASSERT_NE(blast, nullptr);
  EXPECT_FLOAT_EQ(blast->length, 9) << "the asset's own file wins over the pack";

  // The pack was read at the first look-up: a later change of the file is not seen.
  world.AddFile("assets/sfx.pack.json", R"({"late": {"type": "AudioClip"}})");
  EXPECT_EQ(AssetDatabase::Get().Load("sfx/late"), nullptr);
  EXPECT_EQ(AssetDatabase::Get().Load("sfx/missing"), nullptr);
}

TEST(AssetPackTest, ABadEntryOrABrokenPackIsReportedByPackAndName) {
  eng::testing::World world;
  world.AddFile("assets/sfx.pack.json", kPack);
  // This is valid JSON but a list, so it gets past parsing and fails on the check for an object.
  world.AddFile("assets/broken.pack.json", R"(["not", "an", "object"])");
  std::vector<std::string> errors;
  EXPECT_EQ(AssetDatabase::Get().Load("sfx/odd", &errors), nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{"assets/sfx.pack.json: 'odd': unknown asset type '\"NoSuchAsset\"'"});
  // Emptied so that the next comparison sees the broken pack's message alone.
  errors.clear();
  EXPECT_EQ(AssetDatabase::Get().Load("broken/any", &errors), nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{"assets/broken.pack.json: expected an object of assets by name"});
}
