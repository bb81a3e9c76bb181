#pragma once
// The per-scene hub of a level scene.

#include "engine/camera/ImpulseSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

#include <vector>

class IapDataSaver;

class gamemanager : public eng::Behaviour {
 public:
  static inline eng::Ref<gamemanager> Instance;

  // Scene flags, one set per level scene: ordinary rocket level, attack level
  // on another base, boss level.
  bool isRocketGame = false;
  bool isAttackGame = false;
  bool isBaseLevel = false;
  // Camera impulse sources: explosions, bullet hits.
  eng::Ref<eng::ImpulseSource> cI;
  eng::Ref<eng::ImpulseSource> bulletcI;
  // Set once by the sound manager when it stops the bomb-drop sound.
  bool pauseBombSound = false;
  // The scene's store-state store, and the menu's skip-ticket marks.
  eng::Ref<IapDataSaver> iapData;
  std::vector<eng::Ref<eng::GameObject>> menuSkipIts;

  void Awake() override;

  // Impulse from cI at pos along the world forward axis.
  void Shake(eng::Vec3 pos);
  // Impulse from bulletcI at pos along the world up axis.
  void BulletShake(eng::Vec3 pos);

  // True when the store-state store holds a skip ticket.
  bool HasSkipIts() const;
  // Hides every menu skip-ticket mark when no ticket is held.
  void CheckMenuSkipIts();
};
