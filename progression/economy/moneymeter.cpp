/*
 * Multiplies the level's reward by the segment under a needle and pays it through EconomyManager.
 * Start takes the base amount, SetReward follows the needle, RVExtraMoney stops it and asks for
 * the video, and GrantMultiplyRv pays and starts the particle flight. The product on the label is
 * for display: the payment passes multiVal and lets the economy work out the amount.
 */
#include "progression/economy/moneymeter.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/device/Screen.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "foundation/GameHooks.h"
#include "foundation/ads/RewardPayment.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/events/EventConstants.h"
#include "foundation/events/EventManager.h"
#include "progression/economy/EconomyManager.h"
#include "shop/ParticleControlScript.h"
#include "shop/shopmanager.h"

ENG_COMPONENT(moneymeter, eng::Behaviour)
ENG_FIELDS(moneymeter, eM, reward, multiVal, multiplayRewardtext, dummYReward, multiplier, Anim, ButtonAnim, sM,
           eventSystem, isBrick, isRewardDone, moneySkipItObj)
ENG_METHODS(moneymeter, SetReward, RVExtraMoney, GrantMultiplyRv)

void moneymeter::Start() {
  // A meter in a template finds the scene's economy.
  if (!eM) eM = eng::Object::FindObjectOfType<EconomyManager>();
  // Read once, so the economy has to have set CurrentReward before this runs; without an economy
  // the field keeps its value.
  if (const EconomyManager* economy = eM.get()) reward = static_cast<float>(economy->CurrentReward);
  // Bricks are a fifth of the cash, with the fraction kept: 252 gives 50.4.
  if (isBrick) reward /= 5;
  eng::Time::set_timeScale(1);
  if (RewardPayment::SceneHoldsTicket() && moneySkipItObj) moneySkipItObj->SetActive(true);
}

void moneymeter::SetReward(int index) {
  // A rejected index leaves the previous multiplier and label in force.
  if (index < 0 || index >= static_cast<int>(multiplier.size())) {
    eng::Debug::LogWarning("moneymeter:: no multiplier for segment " + std::to_string(index) + ".");
    return;
  }
  multiVal = multiplier[static_cast<std::size_t>(index)];
  // The fraction is cut, not rounded: 50.4 times 2 is 100.8 and shows as +100.
  dummYReward = static_cast<float>(eng::RtMath::TruncToInt(reward * multiVal));
  if (eng::Text* text = multiplayRewardtext.get()) text->text = "+" + std::to_string(static_cast<int>(dummYReward));
}

void moneymeter::RVExtraMoney() {
  if (isRewardDone) return;
  EventManager::TriggerEvent(EventConstants::WIN_EVENT);
  EventManager::TriggerEvent(EventConstants::SAVE_BOSS_EVENT);
  // Stopped before the video is requested, so the needle cannot enter another segment and change
  // multiVal before the grant.
  if (eng::Animator* needle = Anim.get()) {
    needle->speed = 0;
    needle->set_enabled(false);
  }
  admanager::RewardButtonFor(isBrick ? "Mutiplier_Brick" : "Mutiplier_Money", this, &moneymeter::GrantMultiplyRv,
                             moneySkipItObj.get(), true);
}

void moneymeter::GrantMultiplyRv(bool success) {
  if (!success || isRewardDone) return;
  if (eng::Animator* button = ButtonAnim.get()) button->set_enabled(false);
  EconomyManager* economy = eM.get();
  if (!economy) {
    eng::Debug::LogWarning("moneymeter:: no economy to multiply; the reward stays as it is.", this);
    return;
  }
  // One multiplied grant per level: a second press (or a second video
  // result) pays nothing more, on this meter or on the other currency's
  // meter that shares the needle.
  for (moneymeter* meter : gameObject()->GetComponents<moneymeter>()) meter->isRewardDone = true;
  // The multiplied reward is stored here, before the flight starts, so the
  // flight only shows it arriving.
  const float amount = isBrick ? economy->AddBrickReward(multiVal) : economy->AddReward(multiVal);
  if (GameHooks::skipLevelEndAds) GameHooks::skipLevelEndAds();
  const eng::Vec2 centre(static_cast<float>(eng::Screen::width()) / 2, static_cast<float>(eng::Screen::height()) / 2);
  // The meter's own link goes before the shared instance. With neither, the reward is still paid
  // and only the flight is missing.
  if (shopmanager* shop = sM ? sM.get() : shopmanager::Instance.get()) {
    if (shop->shopPS) shop->shopPS->coinsCount = 30;
    if (isBrick)
      shop->ShowStoredBrickPart(centre, amount);
    else
      shop->ShowStoredCashPart(centre, amount);
  }
  // Input stays off while the economy's two-second move to the next level runs.
  if (eng::GameObject* input = eventSystem.get()) input->SetActive(false);
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("cash");
}
