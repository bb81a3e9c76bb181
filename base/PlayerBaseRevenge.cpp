// The screen's opponents: the pool of names and flags drawn for attackers,
// the speech bubbles over the base, the revenge list's rows with their loot
// shares, and the revenge panel whose rows follow the attack-entry timer.
#include <algorithm>
#include <string>

#include "base/Base.h"
#include "base/MetaConfig.h"
#include "base/MetaDataSaver.h"
#include "base/PlayerBase.h"
#include "base/attack/BaseAttackRules.h"
#include "base/attack/TimeCalculater.h"
#include "base/speechBubble.h"
#include "engine/core/Debug.h"
#include "engine/math/random/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Button.h"

ENG_METHODS(PlayerBase, EnableRevengeText, DisableRevengeText, DisableSpeechBubble, SetReverseBubble)

namespace {
void Show(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// Gives null for an index outside the list as well as for an empty slot. The row lists are filled
// separately and may differ in length, so callers test the result and skip what is absent.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
void ShowChild(eng::Button* button, int child, bool on) {
  if (!button) return;
  eng::Transform* t = button->transform();
  if (child < t->childCount()) t->GetChild(child)->gameObject()->SetActive(on);
}
// The scale is set to zero before the tween starts, so the object grows from nothing to full size,
// overshooting slightly, even if it was already showing.
void PopIn(eng::GameObject* go, float seconds) {
  if (!go) return;
  go->SetActive(true);
  go->transform()->set_localScale(eng::Vec3::zero);
  eng::tw::Scale(go->transform(), 1, seconds).SetEase(eng::tw::Ease::OutBack).SetLink(go);
}
}  // namespace

// Adds to the pool instead of replacing it, so a second call would put each name and flag in
// twice.
void PlayerBase::FillOpponentPool() {
  if (const MetaConfig* config = metaConfig.get()) {
    names.insert(names.end(), config->enemyNames.begin(), config->enemyNames.end());
    flags.insert(flags.end(), config->enemyFlags.begin(), config->enemyFlags.end());
  }
}

// Works in two ways. At start it only shows the stored opponent of slot i; otherwise it draws a
// new name and flag, stores them and opens the bubble.
void PlayerBase::SetEnemyName(int i, bool isStart) {
  speechBubble* bubble = At(speechparent, i);
  MetaDataSaver* store = revengeData.get();
  if (isStart) {
    if (!store) return;
    const std::string name = store->GetEnemyName(i);
    const int flag = store->GetFlgNo(i);
    if (bubble) {
      if (eng::TextMesh* text = bubble->enemyName.get()) text->text = name;
      if (eng::SpriteRenderer* img = bubble->flagImg.get()) img->sprite = At(flags, flag);
    }
    // A stored opponent's name leaves the pool, so a new attacker does not get the same name while
    // other names remain.
    if (auto it = std::find(names.begin(), names.end(), name); it != names.end()) names.erase(it);
    eng::Debug::Log("Startname");
    return;
  }
  // A new attacker. Once every name of the pool is taken in this visit the
  // names are drawn from the full list again.
  if (names.empty())
    if (const MetaConfig* config = metaConfig.get()) names = config->enemyNames;
  // The list size is passed as an exclusive upper bound: five names give an index from 0 to 4. An
  // empty list falls back to a fixed name.
  enemyName = names.empty() ? std::string("ENEMY")
                            : names[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(names.size())))];
  const int flag = flags.empty() ? 0 : eng::Random::Range(0, static_cast<int>(flags.size()));
  if (auto it = std::find(names.begin(), names.end(), enemyName); it != names.end()) names.erase(it);
  const int stored = store ? store->GetEnemyCount() : 0;
  const int bubbles = static_cast<int>(speechparent.size());
  eng::Debug::Log("Enemy Count is : " + std::to_string(stored));
  eng::Debug::Log("SpeechLength is : " + std::to_string(bubbles));
  eng::Debug::Log("index is : " + std::to_string(i));
  if (store) {
    // While there are fewer stored opponents than bubbles the new one is appended, whatever i is;
    // after that it overwrites entry i. With 5 bubbles, a fourth attacker is appended and a sixth
    // replaces an entry.
    if (stored < bubbles)
      store->AddEnemyData(enemyName, flag);
    else
      store->ReplaceEnemyData(i, enemyName, flag);
  }
  if (bubble) {
    if (eng::TextMesh* text = bubble->enemyName.get()) text->text = enemyName;
    if (eng::SpriteRenderer* img = bubble->flagImg.get()) img->sprite = At(flags, flag);
    bubble->gameObject()->SetActive(true);
  }
}

void PlayerBase::SetReverseBubble() {
  for (const auto& b : speechparent)
    if (speechBubble* bubble = b.get(); bubble && bubble->gameObject()->activeSelf()) bubble->ScaleDown();
}

void PlayerBase::DisableSpeechBubble() {
  for (const auto& b : speechparent)
    if (speechBubble* bubble = b.get()) bubble->gameObject()->SetActive(false);
}

// Fills one row per opponent and hides the rest. The requested total is cut to the stored
// opponents and the rows on screen: 5 asked for, 3 stored and 4 rows give 3.
void PlayerBase::SetRevengeObj(int total, bool isRv, int attacks) {
  MetaDataSaver* store = revengeData.get();
  const int stored = store ? store->GetEnemyCount() : 0;
  // A row stands for a stored opponent: rows past the list would be blank.
  total = std::clamp(total, 0, std::min(stored, static_cast<int>(revengeEnemyContainers.size())));
  if (eng::Text* t = revengeCountText.get()) t->text = std::to_string(total);
  PopIn(revengeObj.get(), 0.3f);
  // SetRowFaces and UpdateRevengeRows loop up to this count, so it must hold the reduced total.
  enemyCount = total;
  const int pool = base ? base->RepairBrickNoPref : 0;
  eng::Debug::Log("TotalLoot iS : " + std::to_string(pool));
  eng::Debug::Log("attackLeftNo is : " + std::to_string(attacks));
  const int unlock = metaConfig ? metaConfig->attackLevelUnlockLevel : MetaConfig().attackLevelUnlockLevel;
  // The timer's level is preferred, then the one held by the base's tC, and 0 when neither is
  // there.
  const int level = AttackTimeCntrl ? AttackTimeCntrl->levelNoPref : base && base->tC ? base->tC->levelNoPref : 0;
  // The store is used without a test inside the loop: with no store the total was cut to 0, so the
  // body does not run.
  for (int i = 0; i < total; ++i) {
    if (eng::Text* t = At(revengeNames, i)) t->text = store->GetEnemyName(i);
    if (eng::Image* img = At(revengeFlags, i)) img->sprite = At(Dummyflags, store->GetFlgNo(i));
    // An attacks value of -1, passed by CheckStartRevengeCall, means that only saved loot is shown
    // and no new shares are added.
    if (attacks != -1 && store->GetLootCount() < store->GetEnemyCount()) {
      const int share = BaseAttackRules::LootShare(pool, attacks, i);
      eng::Debug::Log("SavingLoot iS : " + std::to_string(share));
      store->AddLoot(share);
    }
    if (eng::Text* t = At(revengeLoot, i))
      t->text = i < store->GetLootCount() ? std::to_string(store->metaData.loots[static_cast<std::size_t>(i)]) : "0";
    eng::Button* button = At(revengeButtons, i);
    if (button) {
      // The level counts from zero. With an unlock level of 5, a level of 3 gives 4 and stays
      // locked, while 4 gives 5 and opens.
      if (level + 1 < unlock) {
        button->interactable = false;
        // Child 3 is the locked face, child 2 the video face and child 1 the ordinary one; each
        // branch sets all three so that no earlier face remains.
        ShowChild(button, 1, false);
        ShowChild(button, 2, false);
        ShowChild(button, 3, true);
      } else {
        button->interactable = true;
        ShowChild(button, 3, false);
        ShowChild(button, 2, isRv);
        ShowChild(button, 1, !isRv);
      }
    }
    Show(At(revengeEnemyContainers, i), true);
  }
  for (int i = total; i < static_cast<int>(revengeEnemyContainers.size()); ++i)
    Show(At(revengeEnemyContainers, i), false);
}

// Rebuilds the bubbles and rows from the saved opponents. Names are restored first, which also
// takes them out of the pool before any new attacker is drawn.
void PlayerBase::CheckStartRevengeCall(bool isRv) {
  const MetaDataSaver* store = revengeData.get();
  const int n = std::min(store ? store->GetEnemyCount() : 0, static_cast<int>(speechparent.size()));
  if (n == 0) return;
  for (int i = 0; i < n; ++i) SetEnemyName(i, true);
  SetRevengeObj(n, isRv, -1);
  // An attack sequence that began in this frame keeps the revenge objects
  // hidden until it ends.
  if (statusAttack == 1) DisableRevengeObject();
}

void PlayerBase::SetRowFaces(bool video) {
  for (int i = 0; i < enemyCount; ++i) {
    eng::Button* button = At(revengeButtons, i);
    // A locked row has a button that is not interactable; skipping it keeps its locked face.
    if (!button || !button->interactable) continue;
    ShowChild(button, 1, !video);
    ShowChild(button, 2, video);
    Show(At(RevengeContainerSkipIts, i), video && HoldsSkipTicket());
  }
}

void PlayerBase::EnableRevengeText() {
  updaterevengeTimer = true;
  if (eng::GameObject* panel = revengeattackPanel.get()) {
    panel->SetActive(true);
    if (panel->transform()->childCount() > 0) PopIn(panel->transform()->GetChild(0)->gameObject(), 0.5f);
  }
  SetRowFaces(AttackTimeCntrl && AttackTimeCntrl->isRv);
}

void PlayerBase::DisableRevengeText() {
  updaterevengeTimer = false;
  Show(revengeattackPanel.get(), false);
}

// Called from Update on every frame; copies the countdown into the rows until the timer no longer
// asks for a video.
void PlayerBase::UpdateRevengeRows() {
  if (!updaterevengeTimer) return;
  const TimeCalculater* timer = AttackTimeCntrl.get();
  const int unlock = metaConfig ? metaConfig->attackLevelUnlockLevel : MetaConfig().attackLevelUnlockLevel;
  if (!timer || timer->levelNoPref + 1 < unlock) return;
  if (!timer->isRv) {
    // The change back to ordinary faces is made once. Clearing the flag ends the per-frame work
    // until EnableRevengeText sets it again.
    SetRowFaces(false);
    updaterevengeTimer = false;
    return;
  }
  // The text already on the timer is preferred, so the rows read the same as the timer itself.
  const std::string countdown = timer->Time ? timer->Time->text : timer->CountdownText();
  for (int i = 0; i < enemyCount; ++i)
    if (eng::Text* t = At(revengeTimer, i)) t->text = countdown;
}
