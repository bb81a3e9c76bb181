#pragma once
// Opens and closes the game's popups by key, on two layers with a dimming
// background each: a top layer of simple alerts (Alert) and a second layer of
// richer popups (PopupBase). A layer's background is on exactly while a popup
// of that layer is open. Also shows short-lived tooltips.
//
// A popup's object name is its key. One manager per scene: the scene's
// manager registers when it wakes and goes with its scene, so each scene's
// popups are opened by the manager that holds them (a scene without one
// opens none).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "engine/ui/graphics/Image.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/ui/Alert.h"
#include "foundation/ui/PopupBase.h"

class PopupManager : public eng::Behaviour {
 public:
  // The scene's manager; none (and an error in the log) when there is none.
  static PopupManager* Instance();
  // The scene's manager, or none, without a log line.
  static PopupManager* Live() { return _instance.get(); }
  struct PopupType {
    static constexpr std::string_view PopupNoInternet = "PopupNoInternet";
    static constexpr std::string_view PopupNeedCards = "PopupNeedCards";
    static constexpr std::string_view PopupNeedBricks = "PopupNeedBricks";
    static constexpr std::string_view IAPOfferPanel = "IAPOfferPanel";
    static constexpr std::string_view IAPOfferAll = "IAPOfferAll";
    static constexpr std::string_view ToolTipMoney = "ToolTipMoney";
  };
  enum CanvasOrderTypd {
    Default = 0,
    SettingCanvas = 10,
    IAPCanvas = 20,
    ArmoryCanvas = 30,
    IAPCanvs2 = 40,
    CommomCanvas = 50,
    CameraCanvas = 60,
    TOP = 3333,
  };

  // The scene's currency-burst player (the game's UIEffectManager), for the
  // popups that pay out with a burst.
  eng::Ref<eng::Behaviour> uiEffectManager;
  std::vector<eng::Ref<::Alert>> topPopups;
  std::vector<eng::Ref<eng::GameObject>> secondPopups;
  std::vector<eng::Ref<eng::GameObject>> toolTipPopups;
  eng::Ref<eng::GameObject> topPopupsParent;
  eng::Ref<eng::GameObject> secondPopupsParent;

  // Opens a top-layer alert.
  void Alert(std::string_view popupType);
  // Opens a second-layer popup and returns it typed (none when the key is not
  // registered, its popup is gone or is not a T).
  template <class T = PopupBase>
  T* Show(std::string_view popupType) {
    return dynamic_cast<T*>(ShowPopup(popupType));
  }
  PopupBase* ShowPopup(std::string_view popupType);
  // Closes a popup of either layer.
  void Hide(PopupBase* popup);
  // Closes the first open popup under the key; nothing when none is open.
  void Hide(std::string_view popupType);
  void ToolTip(std::string_view ty, eng::Vec3 position);
  void SetBackgroundVisiable(PopupBase* p, bool v);
  // Developer shortcut, only in a session the debug lock has unlocked: the
  // key Y opens a crate of kind 3 as from the shop.
  void Update() override;
  // Registers this manager as the scene's and reads its popup lists.
  void Awake() override;

  // Read-only views for the popups' callers and tests.
  bool IsOpen(std::string_view popupType) const;
  int openTopCount() const { return static_cast<int>(_topOpenedPopups.size()); }
  int openSecondCount() const { return static_cast<int>(_secondOpenedPopups.size()); }

 private:
  void InitSingleton();
  void ScaleIn(PopupBase* popup, bool isAlert);
  static void SetShown(const eng::Ref<eng::Image>& background, bool on);

  eng::Ref<eng::Image> _topPopupBackground;
  eng::Ref<eng::Image> _secondPopupBackground;
  std::map<std::string, eng::Ref<::Alert>, std::less<>> _topPopupsDic;
  std::map<std::string, eng::Ref<PopupBase>, std::less<>> _secondPopupsDic;
  std::map<std::string, eng::Ref<eng::GameObject>, std::less<>> _toolTipDic;
  std::map<std::string, eng::Ref<PopupBase>, std::less<>> _opendedPopupsDic;
  std::vector<eng::Ref<::Alert>> _topOpenedPopups;
  std::vector<eng::Ref<PopupBase>> _secondOpenedPopups;

  static inline eng::Ref<PopupManager> _instance;
};
