#pragma once
// The jackpot boss's death: explosion, dissolve and the money packs that jump
// out of it before the reward.

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

class BossDeathConfig : public eng::Asset {
 public:
  eng::Ref<eng::GameObject> explosionPrefab;
  float explosionDuration = 1.5f;
  float dissolveDuration = 1.5f;
  eng::tw::Ease dissolveEase = eng::tw::Ease::InQuad;
  eng::Ref<eng::GameObject> moneyPackPrefab;
  int moneyPackCount = 15;
  int moneyPacksPerWave = 3;  // at least 1 is used
  float spawnInterval = 0.05f;
  float arcHeight = 8;
  float landingRadius = 2;
  float arcDuration = 0.5f;
  float physicsHandoffRatio = 0.8f;  // part of the arc after which physics takes over, 0 to 1
  float settleWaitTime = 2;
};
