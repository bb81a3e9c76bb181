#pragma once
// A sound library: the named sounds, the clip lists of soldiers' deaths, gun
// shots and explosions, and the sizes of the sound manager's source pools.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "foundation/audio/AudioEntry.h"

class AudioLibraryConfig : public eng::Asset {
 public:
  using ClipList = std::vector<eng::Ref<eng::AudioClip>>;

  const std::vector<AudioEntry>& Entries() const { return _entries; }
  const ClipList& DieClips() const { return _dieClips; }
  const ClipList& GunSounds() const { return _gunSounds; }
  const ClipList& ExplodeSounds() const { return _explodeSounds; }
  int BulletAudioPoolSize() const { return _bulletAudioPoolSize; }
  int FxAudioPoolSize() const { return _fxAudioPoolSize; }
  int WoodHitAudioPoolSize() const { return _woodHitAudioPoolSize; }

 private:
  template <class>
  friend struct eng::reflect::Record;
  std::vector<AudioEntry> _entries;
  ClipList _dieClips;
  ClipList _gunSounds;
  ClipList _explodeSounds;
  int _bulletAudioPoolSize = 8;
  int _fxAudioPoolSize = 4;
  int _woodHitAudioPoolSize = 4;
};
