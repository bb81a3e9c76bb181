#include "combat/endphase/endPart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "combat/endphase/DestructionPhaseSwitch.h"
#include "combat/endphase/EndPhaseSettings.h"
#include "combat/endphase/EndPhaseShooterConfig.h"
#include "combat/endphase/RocketAbs.h"
#include "combat/endphase/explosionParent.h"
#include "combat/endphase/partrocket.h"
#include "combat/endphase/partsDestroyer.h"
#include "combat/gun/CriticalHit.h"
#include "engine/core/Debug.h"
#include "engine/core/Lookup.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/math/RtMath.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "foundation/CheckedIndex.h"
#include "foundation/CombatPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/events/EventConstants.h"
#include "foundation/events/EventManager.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "foundation/switches/GreenBombFeature.h"
#include "progression/economy/EconomyManager.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(endPart, eng::Behaviour)
ENG_FIELDS(endPart, rC, cB, eM, gM, exP, points, trajectoryHeight, trajectoryWidth, pRocket, storedpRocket,
           pRocketPrefab, RocketTrails, endBuildings, endBigCam, bossCam, PartsParent, smokeParticle,
           buildingFinishParticle, endCamWindEffect, bossNames, landObj, buildingIntervalList, highScoreObj,
           _shooterConfig, rocketData)
ENG_METHODS(endPart, EnterEndZone, StartShoot, ChangeCam, FailDestroyRocket, RemoveExplodeEffect, SetGameWin, SaveBoss)

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBrakeRate = 40;  // units per second
constexpr int kBossStage = 13;    // targets destroyed when the boss is under fire
constexpr int kLastBuilding = 12;

constexpr std::string_view kJackpotBossNo = "jackpotBossNopref";
constexpr std::string_view kBossHealthMulti = "jackpotbossHealthMultiPref";
constexpr std::string_view kMiniBossNo = "miniBossNopref";
constexpr std::string_view kHighscoreBoard = CombatPrefKeys::HighscoreBoardNo;
constexpr std::string_view kLastLevelIndex = CombatPrefKeys::LastLevelIndex;
constexpr std::string_view kLastBuildingHealth = "LastBuildingHealth";
constexpr std::string_view kLastDestroyedPart = "LastDestroyedPart";
constexpr std::string_view kLastBuildingStart = CombatPrefKeys::LastBuildingStart;
constexpr std::string_view kTempDestroyedPart = CombatPrefKeys::TempDestroyedPart;
}  // namespace

// ---- lifecycle -------------------------------------------------------------

void endPart::Awake() {
  EventManager::AddListener(EventConstants::WIN_EVENT, eng::Bind(this, &endPart::SetGameWin));
  EventManager::AddListener(EventConstants::SAVE_BOSS_EVENT, eng::Bind(this, &endPart::SaveBoss));
  jackpotBossNopref = eng::Prefs::GetInt(kJackpotBossNo, 0);
  jackpotbossHealthMultiPref = StartBossHealthMulti();
  miniBossNopref = eng::Prefs::GetInt(kMiniBossNo, 1);
  HighscoreBoardNoPref = eng::Prefs::GetInt(kHighscoreBoard, -1);
  LastBuildingHealth = eng::Prefs::GetInt(kLastBuildingHealth, 0);
  LastLevelIndex = eng::Prefs::GetInt(kLastLevelIndex, 0);
  LastBuildingStart = LastDestroyedPart = LastLevelIndex;
  eng::Prefs::SetInt(kLastBuildingStart, LastBuildingStart);
  if (!EndPhaseSettings::PersistentLevel()) LastBuildingHealth = LastLevelIndex = 0;
  currentBossName = BossNameAt(bossNames, jackpotBossNopref);
}

std::string endPart::BossNameAt(const std::vector<std::string>& names, int no) {
  if (no >= 0 && no < static_cast<int>(names.size())) return names[static_cast<std::size_t>(no)];
  return names.empty() ? std::string() : names.front();
}

std::string endPart::StartBossName() const { return BossNameAt(bossNames, eng::Prefs::GetInt(kJackpotBossNo, 0)); }

int endPart::StartBossHealthMulti() const { return eng::Prefs::GetInt(kBossHealthMulti, 0); }

void endPart::OnDestroy() {
  EventManager::RemoveListener(EventConstants::WIN_EVENT, eng::Bind(this, &endPart::SetGameWin));
  EventManager::RemoveListener(EventConstants::SAVE_BOSS_EVENT, eng::Bind(this, &endPart::SaveBoss));
}

void endPart::Start() {
  if (!gM) gM = gamemanager::Instance;
  if (EndPhaseShooterConfig* chosen = DestructionPhaseSwitch::GetShooterConfig(_shooterConfig.get()))
    _shooterConfig = chosen;
  if (RocketAbs* chosen = DestructionPhaseSwitch::GetRocketAbs(rocketData.get())) rocketData = chosen;
  if (const RocketAbs* data = rocketData.get()) {
    startRocketSpeed = data->InitialProjectileSpeed;
    rocketSpeeds = data->ProjectilePhaseSpeeds;
    startBigCam = data->StartWithBigCamera;
    rocketVarno = data->VariantIndex;
  }
  if (const EndPhaseShooterConfig* config = _shooterConfig.get())
    for (const auto& target : endBuildings)
      if (target) target->ApplyColliderZOffset(config->ColliderZOffset);
}

void endPart::OnTriggerEnter(eng::Collider* other) {
  if (other && other->gameObject()->CompareTag("Player")) EnterEndZone();
}

void endPart::EnterEndZone() {
  if (reachedEnd) return;
  reachedEnd = true;
  EndPhaseStart();
  StartCoroutine(RiseTargets());
  if (newrocketContrlr* stack = rC.get()) stack->CallEndMiniEvent();
}

eng::Routine endPart::RiseTargets() {
  co_await eng::Wait{0.5f};
  const std::vector<eng::Ref<partsDestroyer>> row = endBuildings;
  for (const auto& target : row) {
    if (!target) continue;
    target->gameObject()->SetActive(true);
    target->MoveUp();
    co_await eng::Wait{0.1f};
  }
}

// ---- end-phase start -------------------------------------------------------

void endPart::EndPhaseStart() {
  ResumeRow();
  newrocketContrlr* stack = rC.get();
  IngameUI* ui = gM && gM->UI ? gM->UI.get() : IngameUI::Instance.get();
  if (stack) {
    stack->ApplyDamageStat();
    if (ui) ui->SetSliderValue();
    if (EconomyManager* economy = eM.get()) economy->SetReward(static_cast<float>(stack->currentPowerNo), false);
  }
  SetBuildings(true);
  if (startBigCam) {
    for (const auto& missile : storedpRocket)
      if (missile) missile->transform()->set_localScale(eng::Vec3(1.5f, 1.5f, 1.5f));
    if (stack) {
      stack->swipeSpeed = 40;
      stack->xMin = -9;
      stack->xMax = 9;
    }
    if (gM) gM->ChangeCam(false);
    if (stack && stack->rocketObj) eng::tw::Scale(stack->rocketObj.get(), 2.5f, 1).SetLink(stack->gameObject());
  } else if (gM) {
    gM->ChangeCam(false);
  }
  if (stack) stack->OnBombDropToDestroyCameraTransition();
  if (cB) cB->defaultBlend.time = 1.5f;
  if (stack) stack->RotateBombEnd();
  RecomputeRocketPower();
  if (!EndPhaseSettings::FireModeOn() && ui) ui->HideGameplayPanelForEndPhase(0.25f);
  if (stack) {
    stack->isEndPart = true;
    stack->SetLevelSlider();
  }
  if (gM) gM->SetEndSky();
  PlaceHighScoreMarker();
  if (endCamWindEffect) {
    if (EnhancedFeedbacks::IsEnabled())
      endCamWindEffect->Play();
    else
      endCamWindEffect->gameObject()->SetActive(false);
  }
  if (stack) stack->PlayEndPhaseRocketVfx();
}

void endPart::ResumeRow() {
  if (LastLevelIndex <= 0) return;
  const int removed = std::min(LastLevelIndex, static_cast<int>(endBuildings.size()));
  if (removed < LastLevelIndex)
    eng::Debug::LogWarning("LastLevelIndex " + std::to_string(LastLevelIndex) + " is past the row of " +
                               std::to_string(endBuildings.size()) + "; the whole row is skipped",
                           this);
  endBuildings.erase(endBuildings.begin(), endBuildings.begin() + removed);
  std::int64_t back = 0;
  const int intervals = std::min(LastLevelIndex, static_cast<int>(buildingIntervalList.size()));
  for (int i = 0; i < intervals; ++i) back += buildingIntervalList[static_cast<std::size_t>(i)];
  if (landObj) landObj->transform()->SetParent(transform()->parent(), true);
  const eng::Vec3 p = transform()->localPosition();
  transform()->set_localPosition(eng::Vec3(p.x, p.y, p.z - static_cast<float>(back)));
}

void endPart::PlaceHighScoreMarker() {
  if (HighscoreBoardNoPref == -1 || EndPhaseSettings::PersistentLevel() || !highScoreObj || !PartsParent) return;
  if (HighscoreBoardNoPref < 0 || HighscoreBoardNoPref >= PartsParent->childCount()) {
    eng::Debug::LogWarning("HighscoreBoardNoPref: index " + std::to_string(HighscoreBoardNoPref) +
                               " is outside the row of " + std::to_string(PartsParent->childCount()),
                           this);
    return;
  }
  const partsDestroyer* target =
      PartsParent->GetChild(HighscoreBoardNoPref)->gameObject()->GetComponent<partsDestroyer>();
  if (!target || !target->HighScoreBoardPos) return;
  eng::Transform* marker = highScoreObj.get();
  marker->SetParent(target->HighScoreBoardPos.get(), false);
  marker->set_localPosition(eng::Vec3::zero);
  marker->set_localScale(eng::Vec3(1, 1, 1));
  marker->gameObject()->SetActive(true);
}

void endPart::SetBuildings(bool isStart) {
  if (!isStart && currentBuilding) {
    auto at = std::find(endBuildings.begin(), endBuildings.end(), currentBuilding);
    if (at != endBuildings.end()) endBuildings.erase(at);
  }
  if (!endBuildings.empty()) {
    currentBuilding = endBuildings.front();
    if (partsDestroyer* target = currentBuilding.get(); target && target->healthBarUI)
      target->healthBarUI->gameObject()->SetActive(true);
    if (isStart && LastBuildingHealth > 0 && currentBuilding) {
      partsDestroyer* front = currentBuilding.get();
      if (front->startHealth < static_cast<float>(LastBuildingHealth) ||
          (LastLevelIndex > kLastBuilding && !EndPhaseSettings::PersistentBossHp()))
        LastBuildingHealth = static_cast<int>(front->startHealth);
      front->UIHealth = static_cast<float>(LastBuildingHealth);
      front->totalHealth = LastBuildingHealth;
      front->SetLevelHealthBar();
    }
  } else {
    StopAtEndOfRow();
  }
  canShoot = false;
  _hasPreviousShootProbePos = false;
  _awaitingShootFallback = static_cast<bool>(currentBuilding);
}

// The row or the bombs are used up: the stack's level display runs down once.
void endPart::StopAtEndOfRow() {
  canShoot = false;
  if (gameOver) return;
  gameOver = true;
  if (newrocketContrlr* stack = rC.get()) {
    stack->currentLevel = 0;
    stack->DisplayLevelText(1);
  }
}

// ---- firing ------------------------------------------------------------------

void endPart::StartShoot() {
  canShoot = true;
  _fireTimer = 0;
  _awaitingShootFallback = false;
  if (isFirstChangeLastLevel && LastBuildingHealth > 0 && LastLevelIndex > 0) {
    isFirstChangeLastLevel = false;
    StartCoroutine(CatchUp());
  }
}

eng::Routine endPart::CatchUp() {
  co_await eng::Wait{0.3f};
  ChangeEndCam(true);
}

void endPart::Update() {
  if (!canShoot && _awaitingShootFallback) ShootProbe();
  if (canShoot) {
    _fireTimer -= eng::Time::deltaTime();
    if (_fireTimer <= 0) {
      VolleyStep();
      _fireTimer = _shooterConfig ? _shooterConfig->FireInterval() : 0.f;
    }
  }
  if (stopRockets) {
    newrocketContrlr* stack = rC.get();
    if (rocketSpeed > 0) {
      rocketSpeed -= kBrakeRate * eng::Time::deltaTime();
      if (stack) stack->moveSpeed = rocketSpeed;
    } else {
      stopRockets = false;
      if (stack) {
        stack->moveSpeed = 0;
        if (stack->LevelDisplayObj) stack->LevelDisplayObj->SetActive(false);
        stack->stopMovement = true;
      }
      StopWind();
    }
  }
}

void endPart::ShootProbe() {
  partsDestroyer* target = currentBuilding.get();
  newrocketContrlr* stack = rC.get();
  if (!target || !stack) return;
  if (!target->gameObject()->activeInHierarchy()) {
    _hasPreviousShootProbePos = false;
    return;
  }
  const eng::Collider* endCollider = stack->playerEndCollider.get();
  const eng::Vec3 probe = endCollider ? endCollider->bounds().center : stack->transform()->position();
  if (_hasPreviousShootProbePos &&
      (SegmentCrosses(_previousShootProbePos, probe, target->boxColls.get(), target->transform()->position()) ||
       HasPassed(_previousShootProbePos, probe, target->boxColls.get(), target->transform()->position()))) {
    _previousShootProbePos = probe;
    StartShoot();
    return;
  }
  _previousShootProbePos = probe;
  _hasPreviousShootProbePos = true;
}

bool endPart::SegmentCrosses(eng::Vec3 a, eng::Vec3 b, const eng::Collider* collider, eng::Vec3 fallbackCenter) {
  const eng::Vec3 d = b - a;
  const float length = d.magnitude();
  if (length <= std::numeric_limits<float>::epsilon()) return false;
  if (collider && collider->enabled()) {
    eng::RaycastHit hit;
    if (collider->Raycast(eng::Ray(a, d), hit, length + 0.25f)) return true;
  }
  const eng::Bounds box =
      collider ? collider->bounds() : eng::Bounds::FromCenterSize(fallbackCenter, eng::Vec3(2, 2, 2));
  return SegmentCrossesBounds(a, b, box);
}

bool endPart::HasPassed(eng::Vec3 a, eng::Vec3 b, const eng::Collider* collider, eng::Vec3 fallbackCenter) {
  const eng::Vec3 d = b - a;
  if (d.magnitude() <= std::numeric_limits<float>::epsilon()) return false;
  const eng::Bounds box =
      collider ? collider->bounds() : eng::Bounds::FromCenterSize(fallbackCenter, eng::Vec3(2, 2, 2));
  return eng::Vec3::Dot(a - box.center, d.normalized()) > box.extents.magnitude();
}

bool endPart::SegmentCrossesBounds(eng::Vec3 a, eng::Vec3 b, const eng::Bounds& box) {
  const eng::Vec3 mn = box.min(), mx = box.max();
  const float start[3] = {a.x, a.y, a.z};
  const float extent[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
  const float lo[3] = {mn.x, mn.y, mn.z};
  const float hi[3] = {mx.x, mx.y, mx.z};
  float tMin = 0, tMax = 1;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(extent[axis]) < 0.0001f) {
      if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - start[axis]) / extent[axis];
    float t2 = (hi[axis] - start[axis]) / extent[axis];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  return true;
}

void endPart::RecomputeRocketPower() {
  const newrocketContrlr* stack = rC.get();
  if (!stack || stack->activeRocketList.empty()) return;
  rocketPower = stack->powerLevel / static_cast<int>(stack->activeRocketList.size());
}

void endPart::StackLoses(int power) {
  // A target booked below 0 by a critical hit costs nothing more: the stack
  // never regains power from an overkill.
  if (newrocketContrlr* stack = rC.get()) stack->ReducePower(std::max(power, 0));
}

partrocket* endPart::TakeMissile() {
  while (!pRocket.empty()) {
    partrocket* missile = pRocket.front().get();
    pRocket.erase(pRocket.begin());
    if (missile) return missile;
  }
  if (!pRocketPrefab) {
    eng::Debug::LogWarning("endPart.pRocketPrefab: no missile template; the volley stops", this);
    return nullptr;
  }
  partrocket* missile = eng::Object::Instantiate(pRocketPrefab.get(), transform(), true);
  if (!missile) return nullptr;
  if (!missile->endP) missile->endP = this;
  if (!missile->eP) missile->eP = exP;
  missile->gameObject()->SetActive(true);
  storedpRocket.emplace_back(missile);
  return missile;
}

void endPart::VolleyStep() {
  newrocketContrlr* stack = rC.get();
  partsDestroyer* target = currentBuilding.get();
  if (!stack || stack->activeRocketList.empty() || endBuildings.empty() || !target) {
    StopAtEndOfRow();
    return;
  }
  const int H = target->totalHealth;
  const int P = rocketPower;
  if (H < P && target->isHit) {
    StackLoses(H);
    canShoot = false;
    RecomputeRocketPower();
    SetBuildings(false);
    return;
  }
  meshRocket* bomb = stack->activeRocketList.front().get();
  if (!bomb) {
    stack->activeRocketList.erase(stack->activeRocketList.begin());
    return;
  }
  partrocket* missile = TakeMissile();
  if (!missile) {
    StopAtEndOfRow();
    return;
  }
  missile->isLast = false;
  if (stack->rocketAccuracy < 0) {
    LaunchMiss(missile, bomb);
    stack->activeRocketList.erase(stack->activeRocketList.begin());
    if (!stack->activeRocketList.empty())
      StackLoses(P);
    else
      LastBomb(missile);
    return;
  }
  ShootMissile(missile, bomb, target->RandomPos());
  stack->activeRocketList.erase(stack->activeRocketList.begin());
  if (stack->activeRocketList.empty()) {
    LastBomb(missile);
  } else if (H < P) {
    StackLoses(H);
    canShoot = false;
    RecomputeRocketPower();
    SetBuildings(false);
  } else {
    StackLoses(P);
  }
}

void endPart::LaunchMiss(partrocket* missile, meshRocket* bomb) {
  partsDestroyer* target = currentBuilding.get();
  missile->isMiss = true;
  missile->idestroy = false;
  BuildArc(bomb->transform()->position(), target->RandomMissPos());
  missile->gameObject()->SetActive(true);
  missile->MoveRocket(points, bomb->transform(), target);
}

void endPart::ShootMissile(partrocket* missile, meshRocket* bomb, eng::Vec3 aim) {
  partsDestroyer* target = currentBuilding.get();
  newrocketContrlr* stack = rC.get();
  const int roll = eng::Random::Range(0, 100);
  BuildArc(bomb->transform()->position(), aim);
  missile->isMiss = false;
  missile->gameObject()->SetActive(true);
  missile->MoveRocket(points, bomb->transform(), target);
  const int P = rocketPower;
  if (stack && CriticalHit::IsCritical(stack->rocketCriticalHit, roll))
    target->ReduceHealth(eng::RtMath::SaturatingMul(2, P), true);
  else
    target->ReduceHealth(P, false);
  missile->idestroy = target->totalHealth < P;
}

void endPart::LastBomb(partrocket* missile) {
  newrocketContrlr* stack = rC.get();
  if (!stack) return;
  StackLoses(stack->powerLevel);
  rocketSpeed = stack->moveSpeed;
  stopRockets = true;
  missile->isLast = true;
  stack->OnBombDropPhaseCompleted();
}

void endPart::BuildArc(eng::Vec3 start, eng::Vec3 end) {
  const bool wasRight = isRight;
  isRight = !isRight;
  width = eng::Random::Range(1.f, wasRight ? trajectoryWidth.x : trajectoryWidth.y);
  height = eng::Random::Range(trajectoryHeight.x, trajectoryHeight.y);
  if (points.size() < static_cast<std::size_t>(kPathPoints)) points.resize(kPathPoints);
  for (int i = 0; i < kPathPoints; ++i) {
    const float t = static_cast<float>(i) / kPathPoints;
    const float bend = std::sin(kPi * t);
    eng::Vec3 p = start + (end - start) * t;
    p.x += bend * width;
    p.y += bend * height;
    points[static_cast<std::size_t>(i)] = p;
  }
}

// ---- camera and speed stages ---------------------------------------------------

void endPart::ChangeEndCam(bool isStart) {
  newrocketContrlr* stack = rC.get();
  if (!stack) return;
  const int n = isStart ? LastLevelIndex : stack->partDestroyed + 1;
  stack->partDestroyed = n;
  if (n >= kBossStage) {
    if (exP) exP->transform()->set_localScale(eng::Vec3(3, 3, 3));
    const float* speed = rocketSpeeds.size() > 1 ? &rocketSpeeds[1] : nullptr;
    if (!speed) CheckedIndex::At(rocketSpeeds, 1, "endPart.rocketSpeeds", this);
    for (const auto& missile : storedpRocket) {
      if (!missile) continue;
      if (speed) missile->moveSpeed = *speed;
      missile->transform()->set_localScale(eng::Vec3(4, 4, 4));
    }
    Invoke("ChangeCam", 0.5f);
    if (!isStart)
      if (const float* move = CheckedIndex::At(stack->moveSpeeds, 1, "newrocketContrlr.moveSpeeds", this))
        stack->moveSpeed = *move;
    return;
  }
  if (n == 11 || n == 12) {
    if (exP) exP->transform()->set_localScale(eng::Vec3(1.3f, 1.3f, 1.3f));
    if (isStart) BigCamSetUp();
    return;
  }
  if (n == 9 || n == 10) BigCamSetUp();
}

void endPart::BigCamSetUp() {
  newrocketContrlr* stack = rC.get();
  if (!stack) return;
  if (const float* move = CheckedIndex::At(stack->moveSpeeds, 0, "newrocketContrlr.moveSpeeds", this))
    stack->moveSpeed = *move;
  if (endBigCam) endBigCam->SetActive(true);
  const float* speed = CheckedIndex::At(rocketSpeeds, 0, "endPart.rocketSpeeds", this);
  for (const auto& missile : storedpRocket) {
    if (!missile) continue;
    if (speed) missile->moveSpeed = *speed;
    missile->transform()->set_localScale(eng::Vec3(2, 2, 2));
  }
  if (stack->rocketObj) eng::tw::Scale(stack->rocketObj.get(), 3.f, 1).SetLink(stack->gameObject());
  stack->SetBigCamDisplay();
}

void endPart::ChangeCam() {
  if (endBigCam) endBigCam->SetActive(false);
  if (bossCam) bossCam->SetActive(true);
  if (cB) {
    if (rocketVarno == 2) cB->defaultBlend.time = 1;
    if (rocketVarno == 1) cB->defaultBlend.time = 1.3f;
  }
  stopRockets = true;
  if (currentBuilding && currentBuilding->isBoss && !canShoot) StartShoot();
}

void endPart::StopWind() {
  if (endCamWindEffect) endCamWindEffect->Stop();
}

// ---- fail sequence and effects -------------------------------------------------

void endPart::FailDestroyRocket() { StartCoroutine(FailSequence()); }

eng::Routine endPart::FailSequence() {
  if (rC && rC->upgradeUIAnim) rC->upgradeUIAnim->gameObject()->SetActive(false);
  if (endBigCam) endBigCam->SetActive(true);
  co_await eng::Wait{0.3f};
  const std::vector<eng::Ref<meshRocket>> bombs = rC ? rC->activeRocketList : std::vector<eng::Ref<meshRocket>>{};
  for (const auto& bomb : bombs) {
    if (!bomb) continue;
    if (exP) exP->PlayEndPhaseFx(bomb->transform()->position(), rC ? rC->selectedRocketNo : 0, true);
    bomb->gameObject()->SetActive(false);
    co_await eng::Wait{0.1f};
  }
  StopWind();
  IngameUI* ui = gM && gM->UI ? gM->UI.get() : IngameUI::Instance.get();
  if (ui) ui->Fail(1, false);
}

void endPart::RemoveExplodeEffect(int no) {
  newrocketContrlr* stack = rC.get();
  if (!stack || !exP) return;
  if (meshRocket* bomb = CheckedIndex::Get(stack->activeRocketList, no, "newrocketContrlr.activeRocketList", this))
    exP->PlayEndPhaseFx(bomb->transform()->position(), stack->selectedRocketNo, true);
}

void endPart::PlaySmokePart(eng::Vec3 position) {
  if (!smokeParticle) return;
  smokeParticle->transform()->set_position(position);
  smokeParticle->Play();
}

void endPart::PlayBuildingParticle(eng::Transform* parent) {
  if (!buildingFinishParticle || !parent) return;
  eng::Transform* t = buildingFinishParticle->transform();
  t->SetParent(parent, false);
  t->set_localPosition(eng::Vec3::zero);
  t->set_localScale(eng::Vec3(1, 1, 1));
  buildingFinishParticle->Play();
}

void endPart::PlayBrickParticle(eng::Vec3 position) {
  if (EconomyManager* economy = eM.get()) economy->PlayBrickParticle(position);
}

void endPart::SpawnRocektTrails(eng::Transform* parent) {
  newrocketContrlr* stack = rC.get();
  if (RocketTrails.empty() || !stack || !parent) return;
  int index = stack->selectedRocketNo;
  bool greenFirst = false;
  if (GreenBombFeature::TryGetEnabled(greenFirst))
    index = GreenBombFeature::ResolveFirstTwoIndexForGreenFirstDefault(index, greenFirst);
  index = std::clamp(index, 0, static_cast<int>(RocketTrails.size()) - 1);
  eng::GameObject* trail = RocketTrails[static_cast<std::size_t>(index)].get();
  if (!trail) return;
  if (eng::GameObject* copy = eng::Object::Instantiate(trail, parent, false)) {
    copy->transform()->set_localPosition(eng::Vec3::zero);
    copy->SetActive(true);
  }
}

// ---- progress and counters --------------------------------------------------

int endPart::LevelIndex() const {
  return StoredValues::PrefLevel(RunPrefKeys::LevelNo, 0, 0, StoredValues::kMaxLevelNo, "endPart");
}

void endPart::SaveLevelBuildingInfo(int no) {
  if (EndPhaseSettings::PersistentLevel()) LastLevelIndex = no;
}

void endPart::SaveLastBuildingDestroy() {
  if ((LevelIndex() + 1) % 5 == 0 || !currentBuilding) {
    eng::Debug::LogError("Current Building is null", this);
    return;
  }
  int passed = 0;
  if (EndPhaseSettings::PersistentLevel()) {
    const int i = LastLevelIndex >= kBossStage && currentBuilding->UIHealth <= 0 ? 14 : LastLevelIndex;
    passed = eng::RtMath::SaturatingSub(i, LastDestroyedPart);
  }
  eng::Prefs::SetInt(kTempDestroyedPart, passed);
}

void endPart::SaveHighSCore(int no) {
  if (no > HighscoreBoardNoPref) eng::Prefs::SetInt(kHighscoreBoard, no);
}

void endPart::SetGameWin() {
  // The win panel's video meter can raise the event again in the same scene;
  // only the first arrival saves the row.
  if (gameWinHandled_) return;
  gameWinHandled_ = true;
  if (!EndPhaseSettings::PersistentLevel()) {
    LastBuildingHealth = LastLevelIndex = 0;
    return;
  }
  partsDestroyer* current = currentBuilding.get();
  if ((LevelIndex() + 1) % 5 == 0 || !current) {
    eng::Debug::LogError("Current Building is null", this);
    return;
  }
  LastBuildingHealth = eng::RtMath::SaturatingToInt(current->UIHealth);
  const int i = LastLevelIndex >= kBossStage && LastBuildingHealth <= 0 ? 14 : LastLevelIndex;
  const int destroyed = eng::RtMath::SaturatingSub(i, LastDestroyedPart);
  eng::Prefs::SetInt(kLastDestroyedPart, destroyed);
  eng::Debug::Log("Level Set Last Destroyed Part is : " + std::to_string(destroyed));
  if (LastLevelIndex >= kBossStage) {
    if (LastBuildingHealth <= 0)
      LastLevelIndex = LastBuildingHealth = 0;
    else if (!EndPhaseSettings::PersistentBossHp())
      LastBuildingHealth = static_cast<int>(current->startHealth);
  } else if (LastLevelIndex >= 1 && LastBuildingHealth <= 0) {
    LastLevelIndex = eng::RtMath::SaturatingAdd(LastLevelIndex, 1);
    const auto at = std::find(endBuildings.begin(), endBuildings.end(), currentBuilding);
    const int next = at == endBuildings.end() ? 0 : static_cast<int>(at - endBuildings.begin()) + 1;
    if (partsDestroyer* following = CheckedIndex::Get(endBuildings, next, "endPart.endBuildings", this))
      LastBuildingHealth = following->totalHealth;
    if (LastLevelIndex == kBossStage && !EndPhaseSettings::PersistentBossHp())
      LastBuildingHealth = static_cast<int>(current->startHealth);
  }
  eng::Prefs::SetInt(kLastLevelIndex, LastLevelIndex);
  eng::Prefs::SetInt(kLastBuildingHealth, LastBuildingHealth);
  eng::Debug::Log("Level Set Last Building Index is : " + std::to_string(LastLevelIndex));
  eng::Debug::Log("Level Set Last Building Health is : " + std::to_string(LastBuildingHealth));
}

void endPart::SaveBoss() {
  // The counters advance once per won run, however often the event comes.
  if (saveBossHandled_) return;
  saveBossHandled_ = true;
  if (!isSaveBoss) return;
  ++jackpotBossNopref;
  ++jackpotbossHealthMultiPref;
  ++miniBossNopref;
  eng::Prefs::SetInt(kJackpotBossNo, jackpotBossNopref);
  eng::Prefs::SetInt(kBossHealthMulti, jackpotbossHealthMultiPref);
  eng::Prefs::SetInt(kMiniBossNo, miniBossNopref);
}
