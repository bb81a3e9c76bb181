#pragma once
// The button of a store tile: taking the tile turns the no-ads flag on when
// the tile grants it, grants the tile's record (from the store or from a
// popup) and closes its popup. The store's no-ads button (outside popups)
// shows whether the device has internet, and without it opens the
// no-internet popup instead.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/ui/graphics/Image.h"

class IapItem;

class IapsButton : public eng::Behaviour {
 public:
  enum class Reward { NoAds, Shop };

  Reward RewardTypes = Reward::Shop;
  eng::Ref<::IapItem> IapItem;
  bool isPopUp = false;
  eng::Ref<eng::GameObject> popUp;
  bool noAds = false;
  eng::Ref<eng::Image> _button;
  eng::Ref<eng::Sprite> enableButtonSprite, disableButtonSprite;

  // The store's no-ads button: its look follows the device's internet.
  bool NeedsInternet() const;
  void Start() override;
  // The player takes the tile.
  void Take();
  void GrantReward();
  void ClosePopUp();
};

ENG_ENUM(IapsButton::Reward, NoAds, Shop)
