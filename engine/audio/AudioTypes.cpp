// Registration of the audio types for scene and asset files.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"

// The source's playback position and private play state are not listed among its fields. The
// listed methods take no arguments, unlike PlayOneShot, which is left out.
ENG_ASSET_NAMED(eng::AudioClip, eng::Asset, "AudioClip")
ENG_FIELDS(eng::AudioClip, length, channels, frequency)
ENG_ASSET_NAMED(eng::AudioMixerGroup, eng::Asset, "AudioMixerGroup")
ENG_COMPONENT_NAMED(eng::AudioSource, eng::Behaviour, "AudioSource")
ENG_FIELDS(eng::AudioSource, clip, volume, pitch, loop, playOnAwake, mute, outputAudioMixerGroup)
ENG_METHODS(eng::AudioSource, Play, Stop, Pause, UnPause)
