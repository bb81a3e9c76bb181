#pragma once
// The player's plane: the model shown, its jet sound, its own forward
// flight where it flies by itself, and its health with the health bar. In
// the rocket run the plane is carried by the bomb stack and takes the
// damage of what hits it.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class newrocketContrlr;

class planeCntrlr : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> planeParent;  // one child per plane model
  std::vector<eng::Ref<eng::AudioSource>> JetAudio;
  eng::Ref<eng::Animator> planeAnim;
  eng::Ref<newrocketContrlr> rC;
  eng::Ref<eng::Text> HealthText, TotalHealthText, minusHealthText;
  eng::Ref<eng::Slider> planehealthFiller;
  eng::Ref<eng::Image> PLaneHealthBarImg;
  eng::Color HalfHealthColor = eng::Color(1, 0.6f, 0, 1);
  eng::Color startHealthColor = eng::Color(0, 1, 0, 1);
  bool isPlaneRunner = false;

  float _speed = -10;
  float _defaultFlySpeed = -17;
  float _preStartJetVolumeMultiplier = 0.6f;
  float _fightJetVolumeMultiplier = 1;
  float _fightJetVolumeFadeDuration = 1.5f;
  float planeHealth = 5;

  bool stopPlane = false;
  float defaultPlaneHealth = 5;
  float halfHealth = 2.5f;
  float LowHealth = 1.25f;
  bool hasImmunity = false;
  int maxCapacity = 0;
  int extraBombs = 0;
  int extraBombPower = 0;
  float durablityDamage = 100;
  std::vector<float> _jetAudioBaseVolumes;

  float Speed() const { return _speed; }
  void set_Speed(float s) { _speed = s; }

  void Awake() override;
  void Start() override;
  void Update() override;

  void GetAbilities(float hp, float capacity, int bombPowerBonus, int bombsExtra);
  void MovePlane(bool startRocket);
  void ReduceHealth();
  void ResetHealth();
  void SetPlane();
  void OffPlane();
  void OnPlane();
  void FadeVol();
  void SetPlanehealth() { defaultPlaneHealth = planeHealth; }
  void DisableObj() { gameObject()->SetActive(false); }

 private:
  void RefreshHealthDisplay();
  void FadeJet(float volume, float duration);
  int SelectedPlane() const { return 0; }
  eng::tw::TweenHandle _jetAudioVolumeTween;
};
