// The attack sequence on the base screen: the pending attacks played one
// after another, each attack step naming its opponent in a speech bubble,
// and the last one bringing the base screen back with the revenge rows.
#include <algorithm>
#include <string>

#include "base/Base.h"
#include "base/attack/BaseAttackRules.h"
#include "base/MetaDataSaver.h"
#include "base/PlayerBase.h"
#include "base/attack/TimeCalculater.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/storage/Prefs.h"

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

// A missing base screen counts as having no bubbles.
int TimeCalculater::Bubbles() const {
  const PlayerBase* screen = pB.get();
  return screen ? static_cast<int>(screen->speechparent.size()) : 0;
}

void TimeCalculater::SetAttackCanvasInput(bool on) {
  if (eng::CanvasGroup* group = attackCanvasInput.get()) group->interactable = on;
}

// Starts one AttackStep per pending attack without waiting for it to finish; the waits here set
// the pace. With 0 pending the loop does not run.
eng::Routine TimeCalculater::AttackSequence() {
  int k = BaseAttackLeftNoPref;
  if (k == 1) {
    StartCoroutine(AttackStep(true, 1, 0));
    co_return;
  }
  // Attacks above the cap are dropped for good, since the reduced count is what the steps count
  // down and save.
  if (k > BaseAttackRules::kMaxPlayed) {
    k = BaseAttackRules::kMaxPlayed;
    BaseAttackLeftNoPref = k;
  }
  int bubble = BaseAttackRules::FirstBubble(k, Bubbles());
  for (int i = 0; i < k; ++i) {
    // Whether a step is the last is read from the shared count, which the step before must already
    // have lowered. With 2 pending, the first step sees 2 and lowers it to 1 after 1.5 s; the
    // second starts at 3 s, sees 1 and ends the sequence.
    StartCoroutine(AttackStep(BaseAttackLeftNoPref == 1, k, bubble));
    bubble -= 1;
    co_await eng::Wait{1.5f};
    // The first step spends 1.5 s on the attacked panel before it strikes, so it gets that much
    // longer.
    if (i == 0) co_await eng::Wait{1.5f};
  }
}

eng::Routine TimeCalculater::AttackStep(bool isEnd, int attackLeftNo, int bubble) {
  // Runs for the first step only. It closes the input and hides the game panel, and the last step
  // must undo both.
  if (!isFirstAttack) {
    isFirstAttack = true;
    if (PlayerBase* screen = pB.get()) {
      screen->statusAttack = 1;
      eng::Debug::Log("BaseLeftNo is : " + std::to_string(BaseAttackLeftNoPref));
      screen->DisableRevengeObject();
      screen->StopShoot(false);
      if (eng::Animator* anim = screen->mainbrickButtonAnim.get()) anim->SetBool("ContinueShake", false);
      Show(screen->zeroBrickObj, false);
      Show(screen->eventSystem, false);
    }
    SetAttackCanvasInput(false);
    Show(gamePanel, false);
    Show(gotAttackedPanel, true);
    co_await eng::Wait{1.5f};
    Show(gotAttackedPanel, false);
  }
  // The attack itself.
  int n = BaseAttackLeftNoPref;
  // A count of 0 is played as one attack, and the stored count then stays at 0.
  if (n == 0) n = 1;
  if (n >= 1) {
    if (Base* b = base.get()) b->AttackBase(pB ? pB->PlayerBasePartNoPref : 0, isEnd);
    BaseAttackLeftNoPref = n - 1;
  } else {
    BaseAttackLeftNoPref = 0;
  }
  // Saved after each strike, so leaving midway keeps only the attacks not yet played.
  eng::Prefs::SetInt("BaseAttackLeftNoPref", BaseAttackLeftNoPref);
  const MetaDataSaver* store = metaSaver.get();
  // attackLeftNo is the number of attacks the sequence began with, not what is left, so the rows
  // cover the whole sequence.
  const int rows = BaseAttackRules::RevengeRows(attackLeftNo, store ? store->GetEnemyCount() : 0, Bubbles());
  co_await eng::Wait{0.7f};
  if (PlayerBase* screen = pB.get()) screen->SetEnemyName(bubble, false);
  // Earlier steps end here; what follows brings the screen back once.
  if (!isEnd) co_return;
  co_await eng::Wait{0.3f};
  if (PlayerBase* screen = pB.get()) screen->SetReverseBubble();
  co_await eng::Wait{0.6f};
  Show(gamePanel, true);
  if (PlayerBase* screen = pB.get()) {
    screen->CheckBrickCount();
    screen->ZeroCameraDisable();
  }
  co_await eng::Wait{0.7f};
  if (PlayerBase* screen = pB.get()) {
    // The rows' faces follow the attack-entry timer (free or video entry).
    const TimeCalculater* entry = screen->AttackTimeCntrl.get();
    screen->SetRevengeObj(rows, entry ? entry->isRv : isRv, attackLeftNo);
  }
  // Clearing both flags lets Update watch the period again and lets the next sequence open with
  // its panel.
  FuncCalled = false;
  isFirstAttack = false;
  if (PlayerBase* screen = pB.get()) Show(screen->eventSystem, true);
  SetAttackCanvasInput(true);
  eng::Debug::Log("IsEnd Calling");
}
