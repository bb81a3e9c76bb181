/*
 * Checks how AudioManager turns a sound library into playing sources, using a simulated world with
 * assets, settings and logs held in memory. A test writes library JSON with Entry and Library,
 * registers it under a resource path, and then loads a scene holding the manager. The order
 * matters because the manager picks its library while the scene loads. Results are read back from
 * the log of Play commands, the warning log and the manager's own sounds and pools. The
 * enhanced-feedbacks switch is forced before loading because it decides which of two library paths
 * is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AudioTesting.h"
#include "engine/testing/World.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/switches/EnhancedFeedbacks.h"

using namespace eng;

namespace {

// A library entry as data: name, clip, volume, pitch; no spread unless given.
std::string Entry(const std::string& name, const std::string& clip, float volume = 1, float pitch = 1,
                  float volumeVariance = 0, float pitchVariance = 0) {
  // The pieces are joined as plain text without escaping, so a name or clip holding a quote would
  // break the JSON. std::to_string writes six decimals, so 0.5 becomes 0.500000.
  return R"({"_name": ")" + name + R"(", "_clip": {"asset": "clips/)" + clip + R"("}, "_volume": )" +
         std::to_string(volume) + R"(, "_pitch": )" + std::to_string(pitch) + R"(, "_volumeVariance": )" +
         std::to_string(volumeVariance) + R"(, "_pitchVariance": )" + std::to_string(pitchVariance) + "}";
}

// Takes entries already joined by commas. The extra text holds further config fields and must not
// start with a comma, because one is put in front of it when it is not empty.
std::string Library(const std::string& entries, const std::string& extra = "") {
  return R"({"type": "AudioLibraryConfig", "fields": {"_entries": [)" + entries + "]" +
         (extra.empty() ? "" : ", " + extra) + "}}";
}

// Three gun clips make 0 to 2 the valid clip numbers, while the single explosion clip allows only
// 0. The range cases below depend on these counts.
constexpr const char* kGunClips =
    R"("_gunSounds": [{"asset": "clips/gun0"}, {"asset": "clips/gun1"}, {"asset": "clips/gun2"}],
       "_explodeSounds": [{"asset": "clips/boom0"}])";

// Holds the world for one test. Libraries go in through AddLibrary before LoadManager is called,
// because loading the scene is what builds the sounds and pools.
class AudioManagerTest : public ::testing::Test {
 protected:
  // Registers the clips that the libraries refer to, each one second long, which the test of a
  // still-playing source relies on. Forcing the switch on selects "Audio/AudioLibrary" rather than
  // the "(old)" library unless a test changes it.
  void SetUp() override {
    for (const char* clip : {"cashA", "cashB", "tap", "collect", "wood", "shot", "gun0", "gun1", "gun2", "boom0", "a",
                             "b", "c", "d", "e", "f", "old"})
      world.AddFile(std::string("assets/clips/") + clip + ".asset.json",
                    R"({"type": "AudioClip", "fields": {"length": 1}})");
    EnhancedFeedbacks::SetForceEnabled(true);
  }
  AudioManager* LoadManager(const std::string& fields = "{}") {
    world.Load(R"({"objects": [{"id": "Audio", "components": [{"type": "AudioManager", "fields": )" + fields + "}]}]}");
    // EXPECT is used because googletest's fatal ASSERT macros need a function returning void, and
    // this one returns a pointer.
    EXPECT_TRUE(world.lastLoadErrors().empty());
    return world.Find<AudioManager>("Audio");
  }
  void AddLibrary(const std::string& path, const std::string& json) {
    world.AddFile("resources/" + path + ".asset.json", json);
  }
  // Keeps only Play commands. The log grows over a test, so cases that count plays clear it first.
  std::vector<AudioLogEntry> Plays() { return eng::testing::AudioLogOf(AudioCommand::Play); }

  eng::testing::World world;
};

// A variance is the full width of the spread, so 0.2 gives -0.1 to 0.1, and the drawn value scales
// the base. Volume becomes 0.5 * (1 + 0.1) = 0.55, where adding would give 0.6, and pitch becomes
// 1 * (1 - 0.2) = 0.8.
TEST_F(AudioManagerTest, PlaysTheFirstSoundOfANameWithItsRandomSpread) {
  AddLibrary("Audio/AudioLibrary",
             Library(Entry("cash", "cashA", 0.5f, 1, 0.2f, 0.4f) + "," + Entry("cash", "cashB", 0.9f)));
  AudioManager* audio = LoadManager();
  ASSERT_NE(audio, nullptr);
  // Both entries named "cash" are kept as sounds. The lookup by name settles on the earlier one,
  // so order in the library matters.
  ASSERT_EQ(audio->_sounds.size(), 2u);

  // Volume spread in [-0.1, 0.1], pitch spread in [-0.2, 0.2].
  world.random().QueueRange(-0.1f, 0.1f, 0.1f);
  world.random().QueueRange(-0.2f, 0.2f, -0.2f);
  audio->Play("cash");
  auto plays = Plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "cashA");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.55f);
  EXPECT_FLOAT_EQ(plays[0].pitch, 0.8f);
}

// Play, PlayFxOneShot and Pause each answer an unknown name with the same warning text and go on
// without a crash. Logs are cleared after loading so that only these three warnings are compared.
TEST_F(AudioManagerTest, AnUnknownNameWarnsAndPlaysNothing) {
  AddLibrary("Audio/AudioLibrary", Library(Entry("cash", "cashA")));
  AudioManager* audio = LoadManager();
  world.ClearLogs();
  audio->Play("Cash");  // names are case-sensitive
  audio->PlayFxOneShot("nope", 1);
  audio->Pause("nope");
  EXPECT_TRUE(Plays().empty());
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            (std::vector<std::string>{"Sound: Cash not found!", "Sound: nope not found!", "Sound: nope not found!"}));
}

// With four sources and six sounds, a to d fill slots 0 to 3, then e takes slot 0 and f takes slot
// 1. The next index is therefore 2, and c and d are still in place. The log counts six plays
// because a sound that is cut off later was still started.
TEST_F(AudioManagerTest, OneShotsCycleThroughTheirPoolAndCutOffTheOldestWhenItWraps) {
  std::string entries;
  for (const char* n : {"a", "b", "c", "d", "e", "f"}) entries += (entries.empty() ? "" : ",") + Entry(n, n, 0.8f);
  AddLibrary("Audio/AudioLibrary", Library(entries, R"("_fxAudioPoolSize": 4)"));
  AudioManager* audio = LoadManager();
  ASSERT_EQ(audio->_fxAudioPool.size(), 4u);
  for (const char* n : {"a", "b", "c", "d", "e", "f"}) audio->PlayFxOneShot(n, 1);
  std::vector<std::string> clips;
  for (auto& src : audio->_fxAudioPool) clips.push_back(src->clip->name());
  EXPECT_EQ(clips, (std::vector<std::string>{"e", "f", "c", "d"}));
  EXPECT_EQ(audio->_fxAudioPoolIndex, 2);
  EXPECT_EQ(Plays().size(), 6u);

  // The multiplier scales the volume and never makes it negative.
  struct Case {
    float multiplier, volume;
  };
  // The entry volume is 0.8, so a multiplier of 0.5 gives 0.4, while -2 would give -1.6 and is
  // held at 0. A volume of 0 still counts as a play.
  for (Case c : {Case{0.5f, 0.4f}, Case{-2, 0}}) {
    eng::testing::ClearAudioLog();
    audio->PlayFxOneShot("a", c.multiplier);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_FLOAT_EQ(Plays()[0].volume, c.volume) << c.multiplier;
  }
}

// A size of 0 leaves the bullet and one-shot pools empty, but the wood-hit pool still gets four
// sources. Callers need not check for an empty pool, since playback then falls back to the source
// owned by the sound, here _sounds[1] because "bulletshoot" is the second entry.
TEST_F(AudioManagerTest, PoolSizesComeFromTheLibraryWithAWoodHitFloorAndNoBulletPoolAtZero) {
  AddLibrary("Audio/AudioLibrary",
             Library(Entry("Woodhit", "wood") + "," + Entry("bulletshoot", "shot"),
                     std::string(kGunClips) + R"(, "_bulletAudioPoolSize": 0, "_fxAudioPoolSize": 0,
                                                    "_woodHitAudioPoolSize": 0)"));
  AudioManager* audio = LoadManager();
  EXPECT_TRUE(audio->_bulletAudioPool.empty());
  EXPECT_TRUE(audio->_fxAudioPool.empty());
  EXPECT_EQ(audio->_woodHitAudioPool.size(), 4u);

  audio->PlayWoodHitPooled();
  EXPECT_EQ(audio->_woodHitAudioPool[0]->clip->name(), "wood");
  // No one-shot pool: the sound plays on its own source.
  audio->PlayFxOneShot("bulletshoot", 1);
  EXPECT_TRUE(audio->_sounds[1].source->isPlaying());
  // No bullet pool: the bullet plays on the sound's own source.
  audio->PlayBulletPooled("bulletshoot", 1, false);
  EXPECT_EQ(audio->_sounds[1].source->clip->name(), "gun1");
}

// The pooled path moves a bad clip number to the nearest valid one, so 7 becomes 2 and -1 becomes
// 0. The unpooled methods warn and leave the source as it was.
TEST_F(AudioManagerTest, PooledBulletsClampTheClipNumberAndUnpooledOnesRefuseOneOutOfRange) {
  AddLibrary("Audio/AudioLibrary",
             Library(Entry("bulletshoot", "shot"), std::string(kGunClips) + R"(, "_bulletAudioPoolSize": 2)"));
  AudioManager* audio = LoadManager();
  ASSERT_EQ(audio->_bulletAudioPool.size(), 2u);
  struct Case {
    int soundNo;
    const char* clip;
  };
  for (Case c : {Case{7, "gun2"}, Case{-1, "gun0"}, Case{1, "gun1"}}) {
    eng::testing::ClearAudioLog();
    audio->PlayBulletPooled("bulletshoot", c.soundNo, false);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, c.clip) << c.soundNo;
  }
  // Three bullets through two sources use slots 0, 1 and 0, which leaves 1 as the next slot.
  EXPECT_EQ(audio->_bulletAudioPoolIndex, 1);

  eng::testing::ClearAudioLog();
  world.ClearLogs();
  // Number 3 is one past the last gun clip and number 1 is one past the only explosion clip. Both
  // calls must return before touching the source, which is why its clip is still "shot" below.
  audio->PlayBullet("bulletshoot", 3, false);
  audio->PlayPlaneBullet("bulletshoot", 1);
  EXPECT_TRUE(Plays().empty());
  EXPECT_EQ(world.LogTexts(LogType::Warning).size(), 2u);
  EXPECT_EQ(audio->_sounds[0].source->clip->name(), "shot");

  // The plane gun's explosion: fixed volume and pitch.
  audio->PlayPlaneBullet("bulletshoot", 0);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].clip, "boom0");
  EXPECT_FLOAT_EQ(Plays()[0].volume, 0.3f);
  EXPECT_FLOAT_EQ(Plays()[0].pitch, 1);

  // Clip number 2 on a source that is still playing is not restarted.
  world.Seconds(1.1f);
  eng::testing::ClearAudioLog();
  audio->PlayBullet("bulletshoot", 2, false);
  audio->PlayBullet("bulletshoot", 2, false);
  EXPECT_EQ(Plays().size(), 1u);
}

// The manager listens for the switch's change event, so no reload is needed. A rebuild replaces
// the sources, which means pointers to them must not be kept across a change. The old pointer here
// is only compared and never dereferenced.
TEST_F(AudioManagerTest, TheLibraryFollowsTheEnhancedFeedbacksSwitchAndRebuildsOnItsChange) {
  AddLibrary("Audio/AudioLibrary", Library(Entry("tap", "tap")));
  AddLibrary("Audio/AudioLibrary (old)", Library(Entry("tap", "old")));
  AudioManager* audio = LoadManager();
  EXPECT_EQ(audio->_currentAudioConfig->name(), "AudioLibrary");
  AudioSource* before = audio->_sounds[0].source.get();

  EnhancedFeedbacks::SetForceEnabled(false);  // raises the change event
  EXPECT_EQ(audio->_currentAudioConfig->name(), "AudioLibrary (old)");
  EXPECT_EQ(audio->_sounds[0].clip->name(), "old");
  EXPECT_NE(audio->_sounds[0].source.get(), before);
  // Old sources are gone: one per sound plus the default pools (8 + 4 + 4).
  EXPECT_EQ(audio->gameObject()->GetComponents<AudioSource>().size(), 17u);
  audio->Play("tap");
  EXPECT_EQ(Plays().back().clip, "old");
}

// A missing legacy library falls back to the enhanced one, whose "tap" entry replaces the scene's
// sound and plays clip "a". If that is missing too, a second warning follows and the sound set in
// the scene plays its own clip "tap". With the switch on, the legacy warning does not appear.
TEST_F(AudioManagerTest, MissingLibrariesWarnAndKeepTheSceneSounds) {
  struct Case {
    bool enhanced;
    bool enhancedLibrary;
    std::vector<std::string> warnings;
    const char* clip;
  };
  const std::string legacyMissing =
      "AudioManager: EnhancedFeedbacks disabled but Legacy Audio Config is not assigned. Using enhanced config as "
      "fallback.";
  const std::string noLibrary = "AudioManager: AudioLibraryConfig is not assigned. Using existing inspector data.";
  for (const Case& c : {Case{false, true, {legacyMissing}, "a"}, Case{false, false, {legacyMissing, noLibrary}, "tap"},
                        Case{true, false, {noLibrary}, "tap"}}) {
    SCOPED_TRACE(c.enhanced);
    eng::testing::World local;
    for (const char* clip : {"tap", "a"})
      local.AddFile(std::string("assets/clips/") + clip + ".asset.json", R"({"type": "AudioClip"})");
    if (c.enhancedLibrary) local.AddFile("resources/Audio/AudioLibrary.asset.json", Library(Entry("tap", "a")));
    EnhancedFeedbacks::SetForceEnabled(c.enhanced);
    local.Load(R"({"objects": [{"id": "Audio", "components": [{"type": "AudioManager", "fields":
                  {"_sounds": [{"name": "tap", "clip": {"asset": "clips/tap"}, "volume": 0.5}]}}]}]})");
    EXPECT_EQ(local.LogTexts(LogType::Warning), c.warnings);
    AudioManager* audio = local.Find<AudioManager>("Audio");
    ASSERT_EQ(audio->_sounds.size(), 1u);
    audio->Play("tap");
    ASSERT_FALSE(eng::testing::AudioLogOf(AudioCommand::Play).empty());
    EXPECT_EQ(eng::testing::AudioLogOf(AudioCommand::Play).back().clip, c.clip);
  }
}

// An empty entry list does not wipe the sounds set in the scene, yet the rest of the library still
// applies, as the one-shot pool of size 1 shows. Applying the config again replaces the source of
// a kept sound.
TEST_F(AudioManagerTest, ALibraryWithoutEntriesKeepsTheSoundsAndRebuildsTheirSources) {
  AddLibrary("Audio/AudioLibrary", Library("", R"("_fxAudioPoolSize": 1)"));
  AudioManager* audio = LoadManager(R"({"_sounds": [{"name": "tap", "clip": {"asset": "clips/tap"}}]})");
  ASSERT_EQ(audio->_sounds.size(), 1u);
  AudioSource* before = audio->_sounds[0].source.get();
  ASSERT_NE(before, nullptr);
  audio->ApplyAudioConfigWithSwitches();
  ASSERT_EQ(audio->_sounds.size(), 1u);
  EXPECT_EQ(audio->_sounds[0].name, "tap");
  ASSERT_TRUE(audio->_sounds[0].source);
  EXPECT_NE(audio->_sounds[0].source.get(), before);
  EXPECT_EQ(audio->_fxAudioPool.size(), 1u);
}

// Stored sound value 0 means audible, while 1 and 2 both mute. The cases run 1, 0, 2, so each
// expected volume differs from the one before it and a call that did nothing would be noticed.
TEST_F(AudioManagerTest, MuteAndAdsMuteSetTheGlobalListenerVolumeFromTheSoundSetting) {
  AddLibrary("Audio/AudioLibrary", Library(Entry("tap", "tap")));
  AudioManager* audio = LoadManager();
  audio->Mute(true);
  EXPECT_EQ(static_cast<float>(AudioListener::volume), 0);
  audio->Mute(false);
  EXPECT_EQ(static_cast<float>(AudioListener::volume), 1);

  // Without a haptics manager the stored setting decides.
  struct Case {
    int sound;
    float volume;
  };
  for (Case c : {Case{1, 0}, Case{0, 1}, Case{2, 0}}) {
    Prefs::SetInt("sound", c.sound);
    audio->AdsMute();
    EXPECT_EQ(static_cast<float>(AudioListener::volume), c.volume) << c.sound;
  }
  // With one, it reads the setting through it.
  auto* go = new GameObject("Haptics");
  auto* vm = go->AddComponent<VibrationManager>();
  Prefs::SetInt("sound", 1);
  // The volume is already 0 from the last case, so soundNo below is what shows that the setting
  // was read through the haptics manager.
  audio->AdsMute();
  EXPECT_EQ(static_cast<float>(AudioListener::volume), 0);
  EXPECT_EQ(vm->soundNo, 1);
}

// The first manager stays the shared instance. The duplicate takes its whole game object with it,
// and one frame is run before the check so that the removal has taken effect.
TEST_F(AudioManagerTest, ASecondManagerRemovesItsWholeObject) {
  AddLibrary("Audio/AudioLibrary", Library(Entry("tap", "tap")));
  AudioManager* first = LoadManager();
  auto* go = new GameObject("Second");
  go->AddComponent<AudioManager>();
  world.Frames(1);
  EXPECT_EQ(AudioManager::instance.get(), first);
  EXPECT_EQ(world.FindObject("Second"), nullptr);
}

}  // namespace
