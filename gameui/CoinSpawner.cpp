/*
 * Turns one spawn request into a set of coin objects under the spawner. SpawnCoins works out a
 * shared start point, splits the count with CoinAmounts, and hands each coin its settings for
 * CoinFX to carry out. The camera taken in Start is needed only for world positions.
 */
#include "gameui/CoinSpawner.h"

#include "engine/device/Screen.h"
#include "engine/scene/Reflection.h"
#include "gameui/CoinFX.h"

ENG_COMPONENT(CoinSpawner, eng::Behaviour)
ENG_FIELDS(CoinSpawner, coinPrefab, coinWorldFXPrefab, CoinUITargetPos, spread)

std::vector<int> CoinSpawner::CoinAmounts(int count, int overwriteCount) {
  // Count 5 with 3 coins gives 1, 1, 1 and an extra coin of 2; count 2 with 4 coins gives 1, 1, 0,
  // 0. The amounts add up to count in both cases.
  const int coins = overwriteCount == -1 ? count : overwriteCount;
  std::vector<int> amounts;
  for (int i = 0; i < coins; ++i) amounts.push_back(i < count ? 1 : 0);
  if (count > coins) amounts.push_back(count - coins);
  return amounts;
}

void CoinSpawner::Awake() { instance = this; }

void CoinSpawner::Start() { mainCamera = eng::Camera::main(); }

void CoinSpawner::SpawnCoins(eng::Vec3 WorldPos, int count, int overwriteCount, bool UseWorldPos, bool useGravity) {
  eng::Vec3 start = eng::Vec3::zero;
  if (UseWorldPos) {
    if (const eng::Camera* camera = mainCamera.get()) {
      const eng::Vec3 screen = camera->WorldToScreenPoint(WorldPos);
      // Moves the origin from the screen's corner to its centre, as the coins are placed in local
      // coordinates: on a 1920 by 1080 screen, x 1440 and y 540 become 480 and 0.
      start = eng::Vec3(screen.x - eng::Screen::width() / 2.f, screen.y - eng::Screen::height() / 2.f, screen.z);
    }
    if (eng::GameObject* fx = coinWorldFXPrefab.get()) {
      eng::GameObject* copy = Instantiate(fx);
      copy->transform()->set_position(WorldPos);
      copy->SetActive(true);
    }
  }
  eng::GameObject* prefab = coinPrefab.get();
  if (!prefab) return;
  for (int amount : CoinAmounts(count, overwriteCount)) {
    eng::GameObject* coin = Instantiate(prefab, transform());
    coin->transform()->set_localPosition(start);
    if (CoinFX* fx = coin->GetComponent<CoinFX>()) {
      // The settings are filled in before the coin is activated, because CoinFX::Start reads
      // useGravity and spread to choose the throw.
      fx->target = CoinUITargetPos;
      fx->amount = amount;
      fx->useGravity = useGravity;
      fx->spread = spread;
    }
    coin->SetActive(true);
  }
}
