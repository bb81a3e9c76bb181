/*
 * Runs the end of an attack level, from the player's arrival to the win. At start it decides on
 * the enemy shield and shows the next building layout; the trigger then switches cameras and takes
 * the blast values from the rocket stack. Bombs that hit are queued by StartBlast and set off one
 * at a time in Update, which throws building pieces about. BlastAllRocket instead finishes the
 * whole stack at once, after a ground hit or on the shield. Both ways end in CheckLevelWin, which
 * lets the win routine start only once.
 */
#include "base/attack/AttackEndPart.h"

#include <algorithm>
#include <string>

#include "base/MetaDataSaver.h"
#include "base/attack/AttackParts.h"
#include "base/buildings/BaseShield.h"
#include "base/metamanager.h"
#include "combat/endphase/destroyer/explosionParent.h"
#include "engine/camera/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/random/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "run/gamemanager.h"
#include "run/hud/BattleWinPanel.h"
#include "run/hud/IngameUI.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(AttackEndPart, eng::Behaviour)
ENG_FIELDS(AttackEndPart, Base, attackBaseNoPref, blastRadius, rocketPower, defaultBlasttimer, piecesLayer,
           FireParticles, TreeFireParticles, attackLevelPlayedPref, shields, shieldNo, totalFaceCount, endCam, rC, cB,
           exP, gM, metaM, metaSaver, shieldpanel, vM)
ENG_METHODS(AttackEndPart, EnableEndCam, BreakShield, CheckSlowMo, CheckLevelWin)

namespace {
constexpr const char* kLayoutPref = "attackBaseNoPref";
constexpr const char* kPlayedPref = "attackLevelPlayedPref";
constexpr int kMaxShields = 3;        // a player base holds at most three
constexpr int kGroundFullBlasts = 4;  // bombs blasted with pieces on a ground hit
constexpr int kShieldBlasts = 12;     // bombs blasted on the shield
constexpr float kFaceImpulse = 150;
}  // namespace

// ---- scene start -----------------------------------------------------------

void AttackEndPart::Start() {
  // Each missing reference is found through the one before it: the game manager leads to the HUD,
  // the HUD to metaM, and metaM to the saver. The order matters.
  if (!gM) gM = gamemanager::Instance;
  if (!metaM) {
    if (IngameUI* hud = HUD()) metaM = hud->metaM;
  }
  if (!metaSaver && metaM) metaSaver = metaM->revengeData;
  attackLevelPlayedPref = eng::Prefs::GetInt(kPlayedPref, attackLevelPlayedPref);
  SetShields();
  SetLayout();
}

void AttackEndPart::SetShields() {
  BattleWinPanel* panel = nullptr;
  if (IngameUI* hud = HUD()) panel = hud->battleWinPanel.get();
  // Without the metagame there is no shield count to raise: no reward.
  if (!metaM || metaM->shieldNoPref >= kMaxShields) {
    // Returning here also leaves the played count alone, so it rises only on levels that can give
    // a shield.
    shieldNo = 0;
    ShowShields(0);
    if (panel) panel->SetRewardShield(0);
    return;
  }
  attackLevelPlayedPref += 1;
  eng::Prefs::SetInt(kPlayedPref, attackLevelPlayedPref);
  // A true result means the base stands without a shield; the same is assumed when there is no
  // saver.
  const bool unshielded = metaSaver ? metaSaver->AddEnemyShield() : true;
  if (unshielded || shields.empty()) {
    // A layout without shield objects stands unshielded: a shield that
    // cannot be seen or broken would keep every bomb off the buildings.
    if (!unshielded) eng::Debug::LogWarning("AttackEndPart:: no enemy shield objects; the base stands unshielded.");
    shieldNo = 0;
    hasShield = false;
  } else {
    // At least one shield is shown, and no more than exist: with two objects, 0 becomes 1 and 5
    // becomes 2.
    shieldNo = std::clamp(shieldNo, 1, static_cast<int>(shields.size()));
    hasShield = true;
  }
  ShowShields(shieldNo);
  if (panel) panel->SetRewardShield(1);
}

void AttackEndPart::ShowShields(int n) {
  for (int i = 0; i < static_cast<int>(shields.size()); ++i)
    if (BaseShield* shield = shields[static_cast<std::size_t>(i)].get()) {
      shield->isPlayerBase = false;
      shield->gameObject()->SetActive(i < n);
    }
}

// Shows one layout and saves the next, so the layouts come round in turn. With three of them and a
// stored index of 2, layout 2 is shown and 0 is saved.
void AttackEndPart::SetLayout() {
  attackBaseNoPref = eng::Prefs::GetInt(kLayoutPref, attackBaseNoPref);
  const int count = static_cast<int>(Base.size());
  if (count == 0) return;
  // A stored index past the layouts (fewer layouts than when it was saved)
  // starts the cycle again.
  if (attackBaseNoPref < 0 || attackBaseNoPref >= count) attackBaseNoPref = 0;
  for (int i = 0; i < count; ++i)
    if (eng::GameObject* layout = Base[static_cast<std::size_t>(i)].get()) layout->SetActive(i == attackBaseNoPref);
  // From here on the member holds the index for the next attack, not that of the layout on screen.
  attackBaseNoPref = (attackBaseNoPref + 1) % count;
  eng::Prefs::SetInt(kLayoutPref, attackBaseNoPref);
}

IngameUI* AttackEndPart::HUD() const {
  if (gM && gM->UI) return gM->UI.get();
  return IngameUI::Instance.get();
}

// ---- arrival -----------------------------------------------------------------

void AttackEndPart::OnTriggerEnter(eng::Collider* other) {
  if (other && other->gameObject()->CompareTag("Player")) ReachTarget(other);
}

void AttackEndPart::ReachTarget(eng::Collider* player) {
  // Arrival counts once. Removing the Player tag as well keeps this collider from passing the tag
  // test in OnTriggerEnter again.
  if (reached_) return;
  reached_ = true;
  if (player) player->gameObject()->set_tag("Untagged");
  newrocketContrlr* stack = rC.get();
  if (stack) stack->SetAttackEnd();
  if (cB) cB->defaultBlend.time = 1.5f;
  // The stack's own radius and power replace the values set on this component; without a stack
  // those stay in use.
  if (stack) {
    blastRadius = stack->rocketRadius;
    rocketPower = stack->rocketPower;
  }
  if (endCam) endCam->SetActive(true);
  if (stack) {
    stack->OnBombDropToDestroyCameraTransition();
    stack->PlayEndPhaseRocketVfx();
  }
  Invoke("EnableEndCam", 2.5f);
  if (!shields.empty())
    if (BaseShield* first = shields.front().get()) first->SetShieldValue(transform()->localPosition().y);
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("bombdrop");
}

void AttackEndPart::EnableEndCam() {
  // Detached from its parent, the end camera no longer follows the parent's movement.
  if (endCam) endCam->transform()->SetParent(nullptr, true);
}

// ---- the blast queue -----------------------------------------------------------

void AttackEndPart::StartBlast(eng::GameObject* bomb, float groundHeight) {
  if (!bomb) return;
  // The bomb and its ground height go into two lists that share an index, so they must be added
  // and removed together, as BlastStep does.
  blastableRockets.emplace_back(bomb);
  groundPos.push_back(groundHeight);
  canBlast = true;
}

// With dontRemove the bomb is only hidden and still counts as active. Otherwise it leaves the
// active list, which is what brings ActiveBombs down, and entries that have become null go with
// it.
void AttackEndPart::RemoveRocket(eng::GameObject* bomb, bool dontRemove) {
  if (!bomb) return;
  if (dontRemove) {
    bomb->SetActive(false);
    return;
  }
  newrocketContrlr* stack = rC.get();
  if (!stack) return;
  auto& list = stack->activeRocketList;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [bomb](const eng::Ref<meshRocket>& r) { return !r || r->gameObject() == bomb; }),
             list.end());
}

void AttackEndPart::Update() {
  const float dt = eng::Time::deltaTime();
  if (stopRockets) {
    rocketSpeed -= kBrakeRate * dt;
    // The speed is set to exactly zero before it is handed to the stack, so the last value written
    // is a full stop.
    if (rocketSpeed <= 0) {
      rocketSpeed = 0;
      stopRockets = false;
    }
    if (rC) rC->moveSpeed = rocketSpeed;
  }
  if (!canBlast) return;
  if (blastTimer <= 0) {
    blastTimer = defaultBlasttimer;
    // With a single bomb left, all parts are released before the step that may set it off, so that
    // the final blast can move them.
    if (ActiveBombs() == 1) EnableExplodeAll();
    BlastStep();
  } else {
    blastTimer -= dt;
  }
}

void AttackEndPart::BlastStep() {
  if (blastableRockets.empty()) {
    canBlast = false;
  } else {
    // The reference is copied out first, because erasing the front entry would leave nothing to
    // hold on to.
    eng::Ref<eng::GameObject> bomb = blastableRockets.front();
    const float height = groundPos.empty() ? transform()->position().y : groundPos.front();
    blastableRockets.erase(blastableRockets.begin());
    if (!groundPos.empty()) groundPos.erase(groundPos.begin());
    if (eng::GameObject* b = bomb.get()) {
      const eng::Vec3 at = b->transform()->position();
      if (exP) {
        exP->PlayFx(at, BombType(), true);
        exP->PlayDecal(at, height);
      }
      if (gM) gM->Shake(at);
      // The position was read beforehand, so hiding the bomb does not affect the pieces thrown
      // from that point.
      b->SetActive(false);
      FlingPieces(at);
      if (VibrationManager* haptics = vM ? vM.get() : VibrationManager::instance.get()) haptics->VibrateCollect();
    }
  }
  // This is checked even when the queue is empty, so the level can still end after the last bomb
  // has left the active list by another way.
  if (ActiveBombs() == 0) CheckLevelWin();
}

// Pushes every piece within the blast radius. Most fly away from the blast, while a limited number
// are sent towards the camera instead.
void AttackEndPart::FlingPieces(eng::Vec3 at) {
  const eng::Camera* camera = eng::Camera::main();
  for (eng::Collider* piece : eng::Physics::OverlapSphere(at, blastRadius, piecesLayer)) {
    eng::Rigidbody* body = piece ? piece->attachedRigidbody() : nullptr;
    if (!body) continue;
    eng::GameObject* go = body->gameObject();
    // A kinematic body ignores forces, so this must come before the push.
    body->isKinematic = false;
    const float force = eng::Random::Range(400.f, rocketPower + 1);
    const float radius = static_cast<float>(eng::Random::Range(60, 100));
    const float lift = static_cast<float>(eng::Random::Range(10, 50));
    const bool isTree = go->CompareTag("trees");
    // The draw gives 0 to 9, so 6 to 9 pass: four in ten pieces that are not trees, until
    // totalFaceCount is used up.
    if (totalFaceCount > 0 && !isTree && eng::Random::Range(0, 10) > 5) {
      totalFaceCount -= 1;
      go->set_layer(0);
      body->velocity = eng::Vec3::zero;
      eng::Vec3 toCamera = camera ? camera->transform()->position() - body->transform()->position() : eng::Vec3::zero;
      // A piece almost at the camera's position, or a scene without a camera, gives a zero
      // direction and so no push, instead of a division by nearly zero.
      toCamera = toCamera.magnitude() > 0.00001f ? toCamera.normalized() : eng::Vec3::zero;
      body->AddForce(toCamera * kFaceImpulse, eng::ForceMode::Impulse);
      eng::Debug::Log("Rb added name Is : " + go->name());
    } else {
      body->AddExplosionForce(force, at, radius, lift);
    }
    AttachFire(go, isTree);
    // Moved to layer 0, the piece is not found by later blasts as long as piecesLayer leaves that
    // layer out.
    go->set_layer(0);
  }
}

void AttackEndPart::AttachFire(eng::GameObject* piece, bool isTree) {
  std::vector<eng::Ref<eng::GameObject>>& pool = isTree ? TreeFireParticles : FireParticles;
  int& next = isTree ? TreePartno : firePartno;
  // The draw gives 0 to 49 and only 42 to 49 pass, so about 16 in 100 ordinary pieces catch fire;
  // trees skip the draw.
  if (!isTree && eng::Random::Range(0, 50) < 42) return;
  // Each fire object is used once. When the pool runs out, further pieces simply do not burn.
  if (next < 0 || next >= static_cast<int>(pool.size())) return;
  eng::GameObject* fire = pool[static_cast<std::size_t>(next)].get();
  ++next;
  if (!fire) return;
  fire->transform()->set_position(piece->transform()->position());
  fire->transform()->SetParent(piece->transform(), true);
  fire->SetActive(true);
}

void AttackEndPart::EnableExplodeAll() {
  // The loop runs over a copy, so a part that changes aParts while exploding cannot upset it.
  const std::vector<eng::Ref<AttackParts>> parts = aParts;
  for (const auto& part : parts)
    if (part) part->EnableExplode();
}

int AttackEndPart::ActiveBombs() const { return rC ? static_cast<int>(rC->activeRocketList.size()) : 0; }

// Gives null for an index past the end, which matters to the routines below: the list can shrink
// during their waits.
eng::GameObject* AttackEndPart::ActiveBomb(int i) const {
  if (!rC || i < 0 || i >= static_cast<int>(rC->activeRocketList.size())) return nullptr;
  meshRocket* bomb = rC->activeRocketList[static_cast<std::size_t>(i)].get();
  return bomb ? bomb->gameObject() : nullptr;
}

int AttackEndPart::BombType() const { return rC ? rC->selectedRocketNo : 0; }

// ---- slow motion and win -------------------------------------------------------

void AttackEndPart::CheckSlowMo() {
  if (isRocketStoped) return;
  isRocketStoped = true;
  if (gM) gM->StartSlowMO();
}

void AttackEndPart::CheckLevelWin() {
  // BlastStep and BlastAll can both get here; the first call starts the routine and later ones do
  // nothing.
  if (isLevelCompleted) return;
  isLevelCompleted = true;
  StartCoroutine(WinRoutine());
}

eng::Routine AttackEndPart::WinRoutine() {
  // An attack level is always won.
  if (IngameUI* hud = HUD(); hud && hud->starVal <= 0) hud->starVal = 1;
  co_await eng::Wait{2};
  // The same limit as in SetShields: with at most two shields held there is room for the reward,
  // so its panel is shown. The win check then comes after 3.8 s instead of 2 s.
  if (metaM && metaM->shieldNoPref <= 2 && shieldpanel) {
    shieldpanel->SetActive(true);
    co_await eng::Wait{1.8f};
    if (shieldpanel) shieldpanel->SetActive(false);
  }
  if (gM) gM->CheckWin(0, false);
}

// ---- blast-all -------------------------------------------------------------------

void AttackEndPart::BlastAllRocket(float speed, bool isground) {
  // canBlastAll serves as a mark that the finish has begun, so a second hit does not start the
  // routines again.
  if (canBlastAll) return;
  // The speed at impact is where Update begins to brake, bringing the stack down to zero
  // gradually.
  rocketSpeed = speed;
  canBlastAll = true;
  stopRockets = true;
  if (rC && rC->LevelDisplayObj) rC->LevelDisplayObj->SetActive(false);
  canBlast = true;
  if (isground) {
    // Only a ground hit releases the building parts; a hit on the shield leaves them standing.
    EnableExplodeAll();
  } else {
    StartCoroutine(Decoys());
  }
  StartCoroutine(BlastAll(isground));
}

void AttackEndPart::BreakShield() {
  CheckSlowMo();
  BlastAllRocket(rC ? rC->moveSpeed : 0, false);
}

// Goes through the bombs in order, with full effects for the first few and less for the rest. Of
// 20 bombs on the ground, 0 to 3 are queued as real blasts and 4 to 19 only play a silent effect.
eng::Routine AttackEndPart::BlastAll(bool isground) {
  eng::Debug::Log("AllBalsting");
  defaultBlasttimer = 0.1f;
  const int count = ActiveBombs();
  const int full = isground ? kGroundFullBlasts : kShieldBlasts;
  for (int i = 0; i < count; ++i) {
    eng::Ref<eng::GameObject> bomb = ActiveBomb(i);
    if (!bomb) continue;
    const eng::Vec3 at = bomb->transform()->position();
    if (i < full) {
      if (isground) {
        // The bomb is hidden shortly after it is queued; BlastStep can still use it, since it
        // needs only the object and its position.
        StartBlast(bomb.get(), transform()->position().y);
        co_await eng::Wait{0.01f};
      } else {
        if (exP) exP->PlayFx(at, BombType(), true);
        if (gM) gM->Shake(at);
        co_await eng::Wait{0.05f};
        co_await eng::Wait{0.01f};
      }
      if (bomb) bomb->SetActive(false);
    } else if (isground) {
      if (exP) exP->PlayblastFxWithoutAudio(at, BombType());
      co_await eng::Wait{0.01f};
      if (bomb) bomb->SetActive(false);
    } else {
      // Bombs from index 12 on get their effects from Decoys, which runs alongside, so here they
      // are only hidden.
      bomb->SetActive(false);
    }
  }
  // The shields are marked as damaged only after the loop, once the bombs have gone off against
  // them.
  if (hasShield) {
    for (int i = 0; i < shieldNo && i < static_cast<int>(shields.size()); ++i)
      if (BaseShield* shield = shields[static_cast<std::size_t>(i)].get()) shield->isDamaged = true;
    shieldNo = 0;
  }
  co_await eng::Wait{0.5f};
  // The win is called without looking at ActiveBombs, because bombs hidden here stay in the active
  // list.
  CheckLevelWin();
}

// Gives the bombs beyond the first 12 a silent effect, one every 0.02 s. With 15 bombs these are
// 12, 13 and 14; with 12 or fewer the loop does nothing.
eng::Routine AttackEndPart::Decoys() {
  const int count = ActiveBombs();
  for (int i = kShieldBlasts; i < count; ++i) {
    eng::Ref<eng::GameObject> bomb = ActiveBomb(i);
    if (!bomb) continue;
    if (exP) exP->PlayblastFxWithoutAudio(bomb->transform()->position(), BombType());
    bomb->SetActive(false);
    co_await eng::Wait{0.02f};
  }
}
