/*
 * Turns sound names into playback on audio sources that this component adds to its own object.
 * Setup runs in a fixed order: choose a library, copy its values into the sound list and clip
 * lists, build one source per sound, then fill the three pools. A play call looks up the name,
 * picks the sound's own source or the next pooled one, and sets volume and pitch afresh before
 * starting it. When the enhanced-feedbacks switch changes, the sources are destroyed and the same
 * setup runs again, so source pointers must not be kept across that event.
 */
#include "foundation/audio/AudioManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/random/Random.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/GameHooks.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/switches/BulletVolumeSwitch.h"
#include "foundation/switches/EnhancedFeedbacks.h"

ENG_ASSET(AudioLibraryConfig, eng::Asset)
ENG_FIELDS(AudioLibraryConfig, _entries, _dieClips, _gunSounds, _explodeSounds, _bulletAudioPoolSize, _fxAudioPoolSize,
           _woodHitAudioPoolSize)

ENG_COMPONENT(AudioManager, eng::Behaviour)
ENG_FIELDS(AudioManager, dieAudio, _audioConfig, _legacyAudioConfig, _sounds)
ENG_METHODS(AudioManager, PlayWoodHitPooled, PlayDie, PauseBombSound, AdsMute, ApplyAudioConfigWithSwitches,
            ApplyBulletVolumeSwitch, ReapplySwitchesFromConfig)

namespace {
// These names are compared exactly, letter case included, with the entry names of the library: an
// entry called "woodhit" would not be found.
constexpr const char* kWoodHit = "Woodhit";
constexpr const char* kBulletShoot = "bulletshoot";
constexpr const char* kBombDrop = "bombdrop";
// The plane gun's explosion plays at a fixed volume and pitch.
constexpr float kPlaneBulletVolume = 0.3f;
// The wood-hit pool is never smaller than this.
constexpr int kMinWoodHitPool = 4;
// Clip number 2 is the looping burst: a playing source is not restarted.
constexpr int kSustainedShot = 2;
}  // namespace

void AudioManager::Awake() {
  // An instance that fails the claim stops here, so it builds no sources or pools of its own.
  if (!FirstInstance::Claim(instance, this)) return;
  SetUp();
}

void AudioManager::OnEnable() {
  EnhancedFeedbacks::ConfigChanged += eng::Bind(this, &AudioManager::OnEnhancedFeedbacksChanged);
}

void AudioManager::OnDisable() {
  EnhancedFeedbacks::ConfigChanged -= eng::Bind(this, &AudioManager::OnEnhancedFeedbacksChanged);
}

void AudioManager::OnEnhancedFeedbacksChanged() { ApplyAudioConfigWithSwitches(); }

// Teardown has to come first: setup replaces the sound list, and with it the references through
// which the old sources are found and destroyed. Anything still sounding on those sources is cut
// off.
void AudioManager::ApplyAudioConfigWithSwitches() {
  TearDownSources();
  SetUp();
}

void AudioManager::SetUp() {
  SelectConfig();
  ApplyConfig();
  BuildSources();
  BuildPools();
}

void AudioManager::TearDownSources() {
  for (Sound& s : _sounds) {
    if (s.source) eng::Object::DestroyImmediate(s.source.get());
    s.source = nullptr;
  }
  for (auto* pool : {&_bulletAudioPool, &_fxAudioPool, &_woodHitAudioPool}) {
    for (auto& src : *pool)
      if (src) eng::Object::DestroyImmediate(src.get());
    pool->clear();
  }
  _bulletAudioPoolIndex = _fxAudioPoolIndex = _woodHitAudioPoolIndex = 0;
}

// Each mode tries its own library first, from the scene field and then from the default path, and
// falls back on the other mode's library. The result can still be none, which ApplyConfig handles.
void AudioManager::SelectConfig() {
  const bool enhanced = EnhancedFeedbacks::IsEnabled();
  auto loadEnhanced = [] { return eng::Resources::Load<AudioLibraryConfig>(DefaultEnhancedLibraryPath); };
  AudioLibraryConfig* chosen = nullptr;
  if (enhanced) {
    chosen = _audioConfig ? _audioConfig.get() : loadEnhanced();
    if (!chosen && _legacyAudioConfig) chosen = _legacyAudioConfig.get();
  } else {
    // A legacy library loaded by path is kept in the field, so later switches find it without
    // loading again. The enhanced one is not stored and is loaded at each selection that needs it.
    if (!_legacyAudioConfig) _legacyAudioConfig = eng::Resources::Load<AudioLibraryConfig>(DefaultLegacyLibraryPath);
    if (_legacyAudioConfig) {
      chosen = _legacyAudioConfig.get();
    } else {
      chosen = _audioConfig ? _audioConfig.get() : loadEnhanced();
      eng::Debug::LogWarning(
          "AudioManager: EnhancedFeedbacks disabled but Legacy Audio Config is not assigned. Using enhanced config "
          "as fallback.",
          this);
    }
  }
  _currentAudioConfig = chosen;
  if (EnhancedFeedbacks::LogDiagnostics())
    eng::Debug::Log(std::string("[Enchanced] AudioManager Mode=") + (enhanced ? "Enhanced" : "Legacy") +
                        " AudioConfig=" + (chosen ? chosen->name() : std::string("Missing")),
                    this);
}

// Copies the library into the manager, so later changes such as the bullet volume touch the copy
// and leave the asset as it was. Without a library the scene-set sounds and default pool sizes
// stay, and the bullet volume switch is not applied.
void AudioManager::ApplyConfig() {
  AudioLibraryConfig* config = _currentAudioConfig.get();
  if (!config) {
    eng::Debug::LogWarning("AudioManager: AudioLibraryConfig is not assigned. Using existing inspector data.", this);
    return;
  }
  // An empty entry list keeps the sounds already there, whereas the clip lists and pool sizes
  // below are taken over even when empty or zero.
  if (!config->Entries().empty()) {
    std::vector<Sound> sounds;
    sounds.reserve(config->Entries().size());
    for (const AudioEntry& e : config->Entries()) {
      Sound s;
      s.name = e.name();
      s.clip = e.clip();
      s.volume = e.volume();
      s.volumeVariance = e.volumeVariance();
      s.pitch = e.pitch();
      s.pitchVariance = e.pitchVariance();
      s.loop = e.loop();
      s.mixerGroup = e.mixerGroup();
      sounds.push_back(std::move(s));
    }
    _sounds = std::move(sounds);
  }
  _dieClips = config->DieClips();
  _gunSounds = config->GunSounds();
  _explodeSounds = config->ExplodeSounds();
  _bulletAudioPoolSize = config->BulletAudioPoolSize();
  _fxAudioPoolSize = config->FxAudioPoolSize();
  _woodHitAudioPoolSize = config->WoodHitAudioPoolSize();
  // Must follow the copy, which resets the volume to the library's value, and precede
  // BuildSources, which hands that volume to the source.
  ApplyBulletVolumeSwitch();
}

void AudioManager::BuildSources() {
  for (Sound& s : _sounds) {
    auto* src = gameObject()->AddComponent<eng::AudioSource>();
    src->playOnAwake = false;
    src->loop = s.loop;
    src->clip = s.clip;
    src->outputAudioMixerGroup = s.mixerGroup;
    src->volume = s.volume;
    s.source = src;
  }
}

eng::AudioSource* AudioManager::NewPoolSource(eng::AudioMixerGroup* group) {
  auto* src = gameObject()->AddComponent<eng::AudioSource>();
  src->playOnAwake = false;
  src->loop = false;
  src->outputAudioMixerGroup = group;
  return src;
}

// Needs the finished sound list, because the bullet and wood-hit pools take their output bus from
// the sounds of those names. A missing sound only leaves the bus unset, hence the lookup without a
// warning.
void AudioManager::BuildPools() {
  if (_bulletAudioPoolSize > 0) {
    const Sound* shot = FindQuiet(kBulletShoot);
    eng::AudioMixerGroup* group = shot ? shot->mixerGroup.get() : nullptr;
    for (int i = 0; i < _bulletAudioPoolSize; ++i) _bulletAudioPool.push_back(NewPoolSource(group));
  }
  // Built without a bus, since this pool serves sounds of different names; PlayPooled sets the bus
  // at each play.
  for (int i = 0; i < _fxAudioPoolSize; ++i) _fxAudioPool.push_back(NewPoolSource(nullptr));
  // Only a size of zero or less is replaced by 4; a configured 1 to 3 is kept.
  if (_woodHitAudioPoolSize <= 0) _woodHitAudioPoolSize = kMinWoodHitPool;
  const Sound* wood = FindQuiet(kWoodHit);
  eng::AudioMixerGroup* woodGroup = wood ? wood->mixerGroup.get() : nullptr;
  for (int i = 0; i < _woodHitAudioPoolSize; ++i) _woodHitAudioPool.push_back(NewPoolSource(woodGroup));
}

// The pointer leads into the sound list and is valid only until ApplyConfig replaces that list, so
// use it within the call and don't store it.
Sound* AudioManager::FindQuiet(std::string_view name) {
  for (Sound& s : _sounds)
    if (s.name == name) return &s;
  return nullptr;
}

Sound* AudioManager::Find(std::string_view name) {
  Sound* s = FindQuiet(name);
  if (!s) eng::Debug::LogWarning("Sound: " + std::string(name) + " not found!", this);
  return s;
}

// Hands out sources in turn, whether or not the next one is still playing, so the oldest use is
// taken over first. With 4 sources and index 3 it returns the last one and the index goes back to
// 0. The result can also be null if that source was destroyed.
eng::AudioSource* AudioManager::Next(std::vector<eng::Ref<eng::AudioSource>>& pool, int& index) {
  if (pool.empty()) return nullptr;
  const int size = static_cast<int>(pool.size());
  if (index < 0 || index >= size) index = 0;
  eng::AudioSource* src = pool[static_cast<std::size_t>(index)].get();
  index = (index + 1) % size;
  return src;
}

// The variance is the full width of the spread, relative to the base value. Volume 0.75 with
// variance 0.1 gives a factor from 0.95 to 1.05, so 0.7125 to 0.7875.
void AudioManager::Spread(eng::AudioSource* source, const Sound& s, float baseVolume) {
  const float r = eng::Random::Range(-s.volumeVariance / 2, s.volumeVariance / 2);
  const float q = eng::Random::Range(-s.pitchVariance / 2, s.pitchVariance / 2);
  source->volume = baseVolume * (1 + r);
  source->pitch = s.pitch * (1 + q);
}

eng::AudioClip* AudioManager::ClipAt(std::string_view sound, int SoundNo, bool isExplode) {
  const auto& clips = isExplode ? _explodeSounds : _gunSounds;
  if (SoundNo < 0 || SoundNo >= static_cast<int>(clips.size())) {
    eng::Debug::LogWarning("AudioManager: clip number " + std::to_string(SoundNo) + " for \"" + std::string(sound) +
                               "\" is outside the " + (isExplode ? "explosion" : "gun") + " clips (" +
                               std::to_string(clips.size()) + "); nothing played.",
                           this);
    return nullptr;
  }
  return clips[static_cast<std::size_t>(SoundNo)].get();
}

void AudioManager::Play(std::string_view sound) {
  Sound* s = Find(sound);
  if (!s || !s->source) return;
  Spread(s->source.get(), *s, s->volume);
  s->source->Play();
}

void AudioManager::Pause(std::string_view sound) {
  Sound* s = Find(sound);
  if (!s || !s->source) return;
  // Stops rather than pauses, so the next Play starts the sound from its beginning.
  s->source->Stop();
}

void AudioManager::PlayPooled(std::vector<eng::Ref<eng::AudioSource>>& pool, int& index, std::string_view sound,
                              float volumeMultiplier) {
  // Without a pool the sound plays on its own source at its normal volume; the multiplier is not
  // used there.
  if (pool.empty()) {
    Play(sound);
    return;
  }
  Sound* s = Find(sound);
  if (!s) return;
  eng::AudioSource* src = Next(pool, index);
  if (!src) return;
  src->clip = s->clip;
  src->loop = false;
  // A negative multiplier is held at volume 0.
  Spread(src, *s, std::max(0.f, s->volume * volumeMultiplier));
  src->outputAudioMixerGroup = s->mixerGroup;
  src->Play();
}

void AudioManager::PlayFxOneShot(std::string_view sound, float volumeMultiplier) {
  PlayPooled(_fxAudioPool, _fxAudioPoolIndex, sound, volumeMultiplier);
}

void AudioManager::PlayWoodHitPooled() { PlayPooled(_woodHitAudioPool, _woodHitAudioPoolIndex, kWoodHit, 1); }

// Shared by PlayBullet and PauseBullet. Null tells the caller to do nothing: the name is unknown,
// it has no source, the clip is out of range or empty, or the sustained shot is still sounding.
eng::AudioSource* AudioManager::PrepareBullet(std::string_view sound, int SoundNo, bool isExplode) {
  Sound* s = Find(sound);
  if (!s || !s->source) return nullptr;
  eng::AudioClip* clip = ClipAt(sound, SoundNo, isExplode);
  if (!clip) return nullptr;
  eng::AudioSource* src = s->source.get();
  src->clip = clip;
  Spread(src, *s, s->volume);
  // The sustained shot is not restarted while it still sounds.
  if (SoundNo == kSustainedShot && src->isPlaying()) return nullptr;
  return src;
}

void AudioManager::PlayBullet(std::string_view sound, int SoundNo, bool isExplode) {
  if (eng::AudioSource* src = PrepareBullet(sound, SoundNo, isExplode)) src->Play();
}

void AudioManager::PlayBulletPooled(std::string_view sound, int SoundNo, bool isExplode) {
  const auto& clips = isExplode ? _explodeSounds : _gunSounds;
  if (!_bulletAudioPool.empty() && !clips.empty()) {
    const int last = static_cast<int>(clips.size()) - 1;
    // Out-of-range numbers are clamped here without a warning, unlike in ClipAt: with 5 clips, 9
    // plays clip 4 and -1 plays clip 0.
    eng::AudioClip* clip = clips[static_cast<std::size_t>(std::clamp(SoundNo, 0, last))].get();
    if (clip) {
      Sound* s = Find(sound);
      if (!s) return;
      eng::AudioSource* src = Next(_bulletAudioPool, _bulletAudioPoolIndex);
      if (!src) return;
      src->clip = clip;
      src->loop = false;
      Spread(src, *s, s->volume);
      // The output bus is left as BuildPools set it, so every sound played through this pool uses
      // the bus of "bulletshoot".
      src->Play();
      return;
    }
  }
  // Reached when the pool or the clip list is empty or the chosen clip is unset. PlayBullet then
  // uses the sound's own source and applies its stricter range check.
  PlayBullet(sound, SoundNo, isExplode);
}

// Always takes its clip from the explosion list. It bypasses PrepareBullet, so there is no random
// spread and clip number 2 is restarted like the others.
void AudioManager::PlayPlaneBullet(std::string_view sound, int SoundNo) {
  Sound* s = Find(sound);
  if (!s || !s->source) return;
  eng::AudioClip* clip = ClipAt(sound, SoundNo, true);
  if (!clip) return;
  s->source->clip = clip;
  s->source->volume = kPlaneBulletVolume;
  s->source->pitch = 1;
  s->source->Play();
}

void AudioManager::PauseBullet(std::string_view sound, int SoundNo, bool isExplode) {
  if (eng::AudioSource* src = PrepareBullet(sound, SoundNo, isExplode)) src->Pause();
}

void AudioManager::PlayDie() {
  if (_dieClips.empty() || !dieAudio) return;
  // The pick must stay below the list size, so this relies on the integer range leaving out its
  // upper end: three clips give 0, 1 or 2.
  const int pick = eng::Random::Range(0, static_cast<int>(_dieClips.size()));
  dieAudio->clip = _dieClips[static_cast<std::size_t>(pick)];
  dieAudio->Play();
}

void AudioManager::PauseBombSound() {
  if (!GameHooks::takeBombSoundPause || !GameHooks::takeBombSoundPause()) return;
  Pause(kBombDrop);
}

// Acts on the listener and so on all sound at once. Passing false sets full volume without looking
// at the player's setting; AdsMute is the call that respects it.
void AudioManager::Mute(bool isMuted) { eng::AudioListener::volume = isMuted ? 0.f : 1.f; }

void AudioManager::AdsMute() {
  // The player's sound setting, through the scene's haptics manager; a scene
  // without one still honours the stored setting.
  bool soundOff = false;
  if (VibrationManager* vm = VibrationManager::instance.get())
    soundOff = vm->CheckSound();
  else
    soundOff = VibrationManager::ReadSoundOff();
  eng::AudioListener::volume = soundOff ? 0.f : 1.f;
}

void AudioManager::ApplyBulletVolumeSwitch() {
  // Changes the stored volume only. A source that is already built gets it at its next play or
  // through ReapplySwitchesFromConfig.
  if (Sound* shot = FindQuiet(kBulletShoot)) shot->volume = BulletVolumeSwitch::GetBulletVolume(shot->volume);
}

void AudioManager::ReapplySwitchesFromConfig() {
  ApplyBulletVolumeSwitch();
  // Pushes the stored volumes to the sounds' own sources, replacing the last random spread. Pooled
  // sources need no update, as each play sets their volume anew.
  for (Sound& s : _sounds)
    if (s.source) s.source->volume = s.volume;
}
