#pragma once
// A simple flying-coin effect: coins start at a point (a world position's
// screen point, or the spawner's origin), each flies to the counter and
// goes. No game code starts it; the coins carry amounts but credit nothing.

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"

class CoinSpawner : public eng::Behaviour {
 public:
  static inline eng::Ref<CoinSpawner> instance;

  eng::Ref<eng::GameObject> coinPrefab;         // holds a CoinFX
  eng::Ref<eng::GameObject> coinWorldFXPrefab;  // the burst left at a world position
  eng::Ref<eng::Transform> CoinUITargetPos;
  bool spread = false;  // coins thrown twice as wide
  eng::Ref<eng::Camera> mainCamera;

  // What each coin carries: 1 for each of `count` while the coins last, 0
  // after, and one more coin with the remainder when `count` exceeds them;
  // `overwriteCount` -1 makes one coin per count.
  static std::vector<int> CoinAmounts(int count, int overwriteCount);

  void Awake() override;
  void Start() override;
  void SpawnCoins(eng::Vec3 WorldPos, int count, int overwriteCount, bool UseWorldPos, bool useGravity);
};
