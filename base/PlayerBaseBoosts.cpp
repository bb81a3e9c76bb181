// The screen's remote boosts (on when any of the four base boosts is): the
// boost bar's pictures, the percent texts and the upgrade panel's lines.
#include <string>
#include <vector>

#include "base/PlayerBase.h"
#include "base/buildings/BaseBoostRules.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/RectTransform.h"
#include "foundation/remoteconfig/ABmanager.h"

namespace {

// The holder when the remote boosts are on; none otherwise.
const ABmanager* BoostsOn() {
  const ABmanager* ab = ABmanager::Instance.get();
  // A missing holder and a switched-off flag both come back as null, so the callers below need a
  // single test and then leave the screen's own pictures and texts untouched.
  return ab && ab->base_Use780() ? ab : nullptr;
}

void ShowPicture(eng::Transform* bar, const char* child, const std::string& picture) {
  eng::Transform* t = bar ? bar->Find(child) : nullptr;
  eng::Image* image = t ? t->gameObject()->GetComponent<eng::Image>() : nullptr;
  if (!image) {
    eng::Debug::LogWarning(std::string("PlayerBase:: the boost bar has no picture '") + child + "'.");
    return;
  }
  // The picture is loaded before the image is touched: if it is missing, the image keeps its
  // sprite and its active state.
  eng::Sprite* sprite = eng::Resources::Load<eng::Sprite>(picture);
  if (!sprite) {
    eng::Debug::LogWarning("PlayerBase:: the boost picture '" + picture + "' is missing.");
    return;
  }
  image->sprite = sprite;
  image->gameObject()->SetActive(true);
}

}  // namespace

void PlayerBase::ApplyRemoteBoostBars() {
  const ABmanager* ab = BoostsOn();
  if (!ab) return;
  const std::vector<BaseBoostRules::Boost> boosts = BaseBoostRules::Enabled(ab);
  // One number picks both pictures, so the unlocked and the locked bar stay a pair; a result of 2
  // gives BaseProgressBar_2 and LockedBaseProgressBar_2.
  const std::string n = std::to_string(BaseBoostRules::BarPicture(boosts));
  eng::Transform* bar = boostBarAnim ? boostBarAnim->transform() : nullptr;
  ShowPicture(bar, "UnlockedProgressBar", "BaseProgressBar_" + n);
  ShowPicture(bar, "LockedProgressbar", "LockedBaseProgressBar_" + n);
  // With two or more boosts on, both percent texts are hidden. With fewer they are left as they
  // are; nothing here switches them on again.
  if (boosts.size() < 2) return;
  for (const auto& t : {BoostPercentText, nextBoostPercentText})
    if (eng::Text* text = t.get()) text->gameObject()->SetActive(false);
}

void PlayerBase::ApplyRemoteBoostTexts() {
  const ABmanager* ab = BoostsOn();
  if (!ab) return;
  const BaseBoostRules::Texts t =
      BaseBoostRules::PercentTexts(BaseBoostRules::Enabled(ab), baseLevelNopref, ab->discount_max());
  // Each text is tested on its own, so a screen that has just one of them still gets it filled.
  if (eng::Text* now = BoostPercentText.get()) now->text = t.now;
  if (eng::Text* next = nextBoostPercentText.get()) next->text = t.next;
}

void PlayerBase::ApplyRemoteUpgradeLines() {
  const ABmanager* ab = BoostsOn();
  if (!ab) return;
  const std::vector<BaseBoostRules::Boost> boosts = BaseBoostRules::Enabled(ab);
  // The lines are worked out from baseLevelNopref as it stands, so the level has to be raised
  // first, as CompleteBuilding does before it calls ShowUpgradePanel.
  const BaseBoostRules::Lines lines = BaseBoostRules::UpgradeLines(boosts, baseLevelNopref, ab->discount_max());
  if (eng::Text* message = BaseUpgradeMessageText.get()) message->text = lines.message;
  if (eng::Text* boost = BaseUpgradeBoostText.get()) boost->text = lines.boost;
  // Only the height follows the number of boosts; the width is set to 749 each time.
  if (eng::GameObject* panel = baseUpgradePanel.get())
    if (auto* rect = panel->GetComponent<eng::RectTransform>())
      rect->set_sizeDelta({749.f, BaseBoostRules::PanelHeight(static_cast<int>(boosts.size()))});
}
