#pragma once
// The store manager of a level scene: it registers itself and the scene's
// offer panel with the offer manager when it starts, shows the store's no-ads
// state (the no-ads buttons and the store's line of text), and plays the
// store's currency bursts through the interface's UI effect manager, which
// credits each amount when its particles land.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"

class IapCanvas;
class IapDataSaver;
class IAPOfferPanel;

class IapManager : public eng::Behaviour {
 public:
  static constexpr int FirstPremiumPlaneIndex = 5;
  static constexpr const char* kNoAdsText = "With No-Ads you can still watch videos for reward";
  static constexpr const char* kPlayMoreText = "Play more levels to unlock new items & get exciting offers !";

  eng::Ref<IapCanvas> iapCanvas;
  eng::Ref<IapDataSaver> IapDataSave;
  std::vector<eng::Ref<eng::GameObject>> noAdsDisableButton;    // shown before the grant
  std::vector<eng::Ref<eng::GameObject>> noAdsPurchasedButton;  // shown after it
  eng::Ref<eng::Text> noadsShopText;
  eng::Ref<eng::GameObject> noADsShopButtonParent;
  // The skip-ticket counter used while bricks are not yet shown (level 7 and below).
  eng::Ref<eng::RectTransform> NobrickSkipItsPos;
  eng::Ref<IAPOfferPanel> iapOfferPanel;
  // The counters the bursts fly to.
  eng::Ref<eng::Transform> cashTarget, brickTarget, skipItsTarget;
  int AddCashVal = 0, AddBrickVal = 0, AddSKipItsVal = 0;
  // The offer system leaves the one-time and no-ads popup checks to the
  // scene: with this set they run when the store starts (the level's menu).
  bool popUpChecksAtStart = false;

  void Start() override;
  void CheckNoAds();
  void EnableNoAds();
  // The one-time popup at its first level (or its repeat level and the menu
  // button once it was shown); the no-ads popup likewise; the one-time
  // popup's repeat, which also hides the banner.
  void CheckStartOneTimeOffer();
  void CheckNoAdsPopUp();
  void CheckEndOneTimeOffer();
  // The counter a burst of that currency (StoreHooks::Currency as int) flies
  // to; skip tickets fly to NobrickSkipItsPos up to displayed level 7.
  eng::Transform* CounterOf(int currency) const;
  // A burst of `count` particles of that currency from `pos`, crediting
  // `amount` when it lands; `source` names the grant in its transaction
  // event. False when no burst could start.
  bool PlayParticle(int currency, int amount, int count, eng::Vec3 pos, const std::string& source,
                    std::function<void()> done);
};
