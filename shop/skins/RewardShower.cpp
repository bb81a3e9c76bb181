/*
 * Runs the claim of a reward as one timed sequence: RewardCollected starts the bounces and the
 * cheer at once, queues ChangeSprtie and CheckBoolMethod by name, and schedules the end of its own
 * object. The scene references are optional, so a panel without one of them skips that part.
 */
#include "shop/skins/RewardShower.h"

#include "engine/core/Debug.h"
#include "engine/math/random/Random.h"
#include "engine/math/vector/Vec3.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"

ENG_COMPONENT(RewardShower, eng::Behaviour)
ENG_FIELDS(RewardShower, itemUnlockObj, CollectSprite, rewardAnim, rewardsWords, collectedtext, itemImg, ButtonObj,
           callStart, BordImg, successSprite)
ENG_METHODS(RewardShower, RewardCollected, CheckBoolMethod, ChangeSprtie)

void RewardShower::Start() {
  if (callStart) gameObject()->SetActive(false);
}

void RewardShower::RewardCollected(float delay) {
  if (ButtonObj) eng::Object::Destroy(ButtonObj.get());
  Invoke("ChangeSprtie", 0.05f);
  if (rewardAnim) rewardAnim->SetBool("Collect", true);
  if (eng::Image* badge = itemUnlockObj.get()) {
    if (CollectSprite) badge->sprite = CollectSprite;
    // The badge's shake: a short bounce of its scale.
    eng::tw::PunchScale(badge->transform(), eng::Vec3(0.8f, 0.8f, 0.8f), 0.5f, 7, 0.65f).SetLink(badge->gameObject());
  }
  if (eng::Transform* picture = itemImg.get())
    eng::tw::PunchScale(picture, eng::Vec3(1.25f, 1.25f, 1.25f), 0.5f, 7, 0.65f).SetLink(picture->gameObject());
  // An empty list leaves the label as it is; three words give Range(0, 3), for indices 0 to 2.
  if (eng::Text* cheer = collectedtext.get(); cheer && !rewardsWords.empty())
    cheer->text = rewardsWords[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(rewardsWords.size())))];
  eng::Debug::Log("CollectingAnim");
  Invoke("CheckBoolMethod", 0.52f);
  // The delay counts from this call, like the two Invoke times, so one under 0.52 ends the object
  // before CheckBoolMethod is due.
  eng::Object::Destroy(gameObject(), delay);
}

void RewardShower::CheckBoolMethod() {
  eng::Debug::Log("CheckingAgain");
  // The flag is set a second time, so it is true here even if it was reset since the claim.
  if (rewardAnim) rewardAnim->SetBool("Collect", true);
}

void RewardShower::ChangeSprtie() {
  if (BordImg && successSprite) BordImg->sprite = successSprite;
}
