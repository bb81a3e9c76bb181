#pragma once
// The "not enough bricks" popup, opened by the player base. Its video grants
// 50 bricks in a burst of 10; the popup stays until the bricks have landed,
// then hides itself and reports to its opener.

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/ui/PopupBase.h"

class PopupNeedBricksPanel : public PopupBase {
 public:
  enum class OnClickType { None = 0, Close = 1, OfferTaken = 2, StartNewLevel = 3, GetSomeBricksByRv = 4 };

  std::function<void(OnClickType)> OnClick;  // set by the opener after Show
  eng::Ref<eng::GameObject> skipItObj;       // skip-ticket marker on the video button
  eng::Ref<eng::Transform> _particleTarget;  // where the bricks fly

  void PopupShow() override;
  void PopupClose() override;
  void GetSomeBricksByRv();
  void GrantMultiplyRv(bool isSuccess);
  void playEffect(int addVal, int pCount, std::function<void()> callback);
  void playEffect(int addVal, int pCount, std::function<void()> callback, std::string_view source);
  // The player takes the popup's brick offer: 1,000 bricks in a burst of 50,
  // reported as taken once they have landed.
  void TakeOffer();
  void StartNewLevel();
  void NoThanks();

 private:
  void Report(OnClickType type);
};
