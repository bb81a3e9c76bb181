/*
 * Checks the sounds the front end plays for clip names, from the game's real data and from small
 * descriptions made here. ClipNames gathers the names from the data folder, and the first test
 * asks the bank for each and compares the samples pairwise. The others check synthesis against
 * numbers worked out by hand, and how bad descriptions are treated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonValue.h"
#include "frontend/sound/SoundBank.h"

using frontend::SoundBank;
using frontend::SoundDescription;

namespace {

// The game's clips: those of the clip pack and any with a file of its own.
std::vector<std::string> ClipNames() {
  std::vector<std::string> names;
  const std::string audio = std::string(BOMBRUN_SOURCE_DIR) + "/data/assets/audio";
  std::ifstream pack(audio + "/clips.pack.json");
  // With exceptions turned off, a missing or broken pack gives a value that is no object and adds
  // no names.
  const eng::JsonValue doc = eng::JsonValue::parse(pack, nullptr, false);
  if (doc.is_object())
    for (auto it = doc.begin(); it != doc.end(); ++it) names.push_back(it.key());
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(audio + "/clips", ec)) {
    std::string n = e.path().filename().string();
    const std::string suffix = ".asset.json";
    // "Coin.asset.json" gives "Coin"; a file named by the suffix alone is passed over.
    if (n.size() > suffix.size() && n.ends_with(suffix)) names.push_back(n.substr(0, n.size() - suffix.size()));
  }
  // Folder order is unspecified. Duplicates stay in, so a clip found in both places would be
  // compared with itself below and fail.
  std::sort(names.begin(), names.end());
  return names;
}

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// Every clip of the game has its own described sound: none is made up from
// its name, and no two sound alike.
TEST(SoundBankTest, EveryClipOfTheGameHasItsOwnDistinctSound) {
  SoundBank bank = SoundBank::Load(std::string(BOMBRUN_SOURCE_DIR) + "/data");
  const auto names = ClipNames();
  ASSERT_FALSE(names.empty());
  std::vector<std::vector<float>> sounds;
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    // Needed besides Get, which also answers with a sound for names that have no description.
    EXPECT_TRUE(bank.descriptions().count(n)) << "no description for the clip";
    auto s = bank.Get(n);
    ASSERT_TRUE(s);
    EXPECT_GT(Peak(*s), 0.05f) << "silent";
    EXPECT_LE(Peak(*s), 1.f);
    sounds.push_back(*s);
  }
  for (std::size_t i = 0; i < sounds.size(); ++i)
    for (std::size_t j = i + 1; j < sounds.size(); ++j)
      EXPECT_NE(sounds[i], sounds[j]) << names[i] << " = " << names[j];
}

TEST(SoundBankTest, SynthesisFollowsLengthEnvelopeAndPitch) {
  SoundDescription d;
  d.wave = frontend::Waveform::Sine;
  d.frequency = d.frequencyEnd = 441;  // 100 samples a cycle
  d.length = 0.5f;
  d.attack = 0.1f;
  d.decay = 0;
  d.sustain = 1;
  d.release = 0.1f;
  d.gain = 1;
  const auto s = SoundBank::Synthesize(d, 1);
  ASSERT_EQ(s.size(), static_cast<std::size_t>(0.5f * SoundBank::kSampleRate));
  // Quiet at both ends, full in the middle.
  auto peakIn = [&](float from, float to) {
    float p = 0;
    for (auto i = static_cast<std::size_t>(from * SoundBank::kSampleRate);
         i < static_cast<std::size_t>(to * SoundBank::kSampleRate); ++i)
      p = std::max(p, std::fabs(s[i]));
    return p;
  };
  // After 0.005 s of a 0.1 s attack the level has reached 5 percent, just under the limit; the
  // release mirrors this at the end. From 0.1 to 0.4 s the level is full.
  EXPECT_LT(peakIn(0, 0.005f), 0.06f);
  EXPECT_GT(peakIn(0.2f, 0.3f), 0.98f);
  EXPECT_LT(peakIn(0.495f, 0.5f), 0.06f);
  // Sign changes: two per cycle.
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  // Half a second at 441 Hz is 220.5 cycles, so 441 changes of sign; 3 allows for the ends.
  EXPECT_NEAR(crossings, 2 * 441 / 2, 3);
}

TEST(SoundBankTest, BadDescriptionsAreSkippedAndUnknownNamesStillDiffer) {
  SoundBank bank = SoundBank::FromJson(R"({"sounds": {
      "good": {"wave": "square", "frequency": 300, "length": 0.2},
      "badWave": {"wave": "kazoo"},
      "badLength": {"length": -1},
      "notAnObject": 3}})",
                                       "test");
  // One bad entry is dropped without taking the others with it.
  EXPECT_EQ(bank.descriptions().size(), 1u);
  ASSERT_TRUE(bank.descriptions().count("good"));
  EXPECT_EQ(bank.descriptions().at("good").frequencyEnd, 300.f);  // no glide when not given
  // Both were skipped above, yet each still gets a sound, and the two differ.
  EXPECT_NE(*bank.Get("badWave"), *bank.Get("badLength"));
  EXPECT_NE(*bank.Get("alpha"), *bank.Get("beta"));
  EXPECT_TRUE(SoundBank::FromJson("[1, 2]", "test").descriptions().empty());
}

}  // namespace
