#pragma once
// The game's one sound player. Components play sounds by name; the manager
// looks the name up in its sound list (copied from the sound library chosen
// by the enhanced-feedbacks switch), plays it on the sound's own source with
// a small random spread of volume and pitch, and keeps three fixed pools of
// extra sources (bullets, one-shot effects, wood hits) so that rapid repeats
// overlap without allocating. It also owns the global mute (listener volume).
// One manager lives for the whole run of the app.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/audio/AudioLibraryConfig.h"
#include "foundation/audio/Sound.h"

class AudioManager : public eng::Behaviour {
 public:
  static inline eng::Ref<AudioManager> instance;

  static constexpr std::string_view DefaultEnhancedLibraryPath = "Audio/AudioLibrary";
  static constexpr std::string_view DefaultLegacyLibraryPath = "Audio/AudioLibrary (old)";

  // Scene-set.
  eng::Ref<eng::AudioSource> dieAudio;
  eng::Ref<AudioLibraryConfig> _audioConfig;
  eng::Ref<AudioLibraryConfig> _legacyAudioConfig;
  std::vector<Sound> _sounds;

  // The library in use (none when no library was found).
  eng::Ref<AudioLibraryConfig> _currentAudioConfig;
  AudioLibraryConfig::ClipList _dieClips;
  AudioLibraryConfig::ClipList _gunSounds;
  AudioLibraryConfig::ClipList _explodeSounds;

  std::vector<eng::Ref<eng::AudioSource>> _bulletAudioPool;
  int _bulletAudioPoolSize = 8;
  int _bulletAudioPoolIndex = 0;
  std::vector<eng::Ref<eng::AudioSource>> _fxAudioPool;
  int _fxAudioPoolSize = 4;
  int _fxAudioPoolIndex = 0;
  std::vector<eng::Ref<eng::AudioSource>> _woodHitAudioPool;
  int _woodHitAudioPoolSize = 4;
  int _woodHitAudioPoolIndex = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Play(std::string_view sound);
  void Pause(std::string_view sound);
  void PlayFxOneShot(std::string_view sound, float volumeMultiplier = 1);
  void PlayWoodHitPooled();
  void PlayBullet(std::string_view sound, int SoundNo, bool isExplode);
  void PlayBulletPooled(std::string_view sound, int SoundNo, bool isExplode);
  void PlayPlaneBullet(std::string_view sound, int SoundNo);
  void PauseBullet(std::string_view sound, int SoundNo, bool isExplode);
  void PlayDie();
  void PauseBombSound();
  int GunSoundCount() const { return static_cast<int>(_gunSounds.size()); }
  int ExplodeSoundCount() const { return static_cast<int>(_explodeSounds.size()); }

  void Mute(bool isMuted);
  void AdsMute();

  void ApplyAudioConfigWithSwitches();
  void ApplyBulletVolumeSwitch();
  void ReapplySwitchesFromConfig();

 private:
  void OnEnhancedFeedbacksChanged();
  void SetUp();
  void TearDownSources();
  void SelectConfig();
  void ApplyConfig();
  void BuildSources();
  void BuildPools();
  eng::AudioSource* NewPoolSource(eng::AudioMixerGroup* group);

  // The first sound of that name, or none after the "not found" warning.
  Sound* Find(std::string_view name);
  Sound* FindQuiet(std::string_view name);
  // The next source of a pool (cyclic); none when the pool is empty.
  static eng::AudioSource* Next(std::vector<eng::Ref<eng::AudioSource>>& pool, int& index);
  // Clip number SoundNo of the chosen list; none, with a warning, outside it.
  eng::AudioClip* ClipAt(std::string_view sound, int SoundNo, bool isExplode);
  // The named sound's source with the numbered clip and spread applied, or
  // nullptr when nothing should sound.
  eng::AudioSource* PrepareBullet(std::string_view sound, int SoundNo, bool isExplode);
  // Sets volume and pitch from the sound with its random spreads.
  static void Spread(eng::AudioSource* source, const Sound& s, float baseVolume);
  void PlayPooled(std::vector<eng::Ref<eng::AudioSource>>& pool, int& index, std::string_view sound,
                  float volumeMultiplier);
};
