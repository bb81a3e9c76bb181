#pragma once
// The HUD's fuel bar: the plane's remaining fuel as a smoothly moving fill
// with a "current / maximum" text, a fill sprite per fuel band and a
// bouncing, glowing warning while the drawn fill is below the low band. In
// the upgrade-stats mode it also sits on the menu, a little above its flight
// position, and pops when the fuel stat is upgraded. The bomb stack drives it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "engine/scene/MediaAssets.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace eng

class PlaneFuelBarUI : public eng::Behaviour {
 public:
  // Settings.
  float _lowThreshold = 0.33f;
  float _highThreshold = 0.66f;
  float _showDuration = 0.25f;
  float _hideDuration = 0.2f;
  float _hiddenAnchoredX = -200;
  float _fillLerpSpeed = 8;
  float _lowFuelSlideDuration = 0.2f;
  float _lowFuelHiddenOffsetY = 80;
  float _lowFuelBounceDuration = 0.3f;
  float _lowFuelBounceScaleMultiplier = 1.15f;
  float _lowFuelBouncePingPongDuration = 0.4f;
  float _lowFuelGlowAlphaMin = 0.2f;
  float _lowFuelGlowAlphaMax = 0.6f;
  float _lowFuelGlowPingPongDuration = 0.5f;
  float _popScale = 1.2f;
  float _popDuration = 0.35f;
  float _menuYOffset = 80;
  float _slideToGameplayDuration = 0.4f;
  // References.
  eng::Ref<eng::RectTransform> _container;  // the bar's own rectangle when not set
  eng::Ref<eng::Slider> _fillSlider;
  eng::Ref<eng::Text> _fuelText;
  eng::Ref<eng::Text> _lowFuelText;
  eng::Ref<eng::Image> _fillImage;  // the slider's fill image when not set
  eng::Ref<eng::Image> _lowFuelGlowImage;
  eng::Ref<eng::Sprite> _spriteLow, _spriteMid, _spriteHigh;

  void Awake() override;

  // Hidden and full, the warning down.
  void Init();
  // Closes part of the gap to `normalized` (speed x frame time of it) and
  // draws it; the second form also writes the fuel text.
  void UpdateFill(float normalized);
  void UpdateFill(float normalized, float currentFuel, float maxFuel);
  // Slides in from the left.
  void Show();
  // At once on the menu, `_menuYOffset` above the flight position.
  void ShowOnMenu();
  // From the menu position down to the flight position.
  void SlideToGameplayPosition();
  // Slides out to the left and deactivates.
  void Hide();
  // Grows and settles back, on a fuel upgrade.
  void Pop();

  float DisplayedFill() const { return _displayedFill; }
  bool IsLowFuelTextVisible() const { return _isLowFuelTextVisible; }
  eng::Vec2 VisiblePosition() const;

 private:
  void Capture();
  void DrawFill(float f);
  void ShowLowFuelWarning();
  void HideLowFuelWarning();
  void RecordLowFuelPlace();
  void KillWarning();

  float _displayedFill = 1;
  float _visibleAnchoredX = 0, _visibleAnchoredY = 0;
  float _lowFuelVisibleAnchoredY = 0;
  eng::Vec3 _lowFuelTextNormalScale{1, 1, 1};
  bool _captured = false;
  bool _lowFuelPlaceRecorded = false;
  bool _isLowFuelTextVisible = false;
  eng::tw::TweenHandle _showHideTween, _menuSlideTween, _popTween, _lowFuelSlideTween, _lowFuelBounceTween,
      _lowFuelGlowTween;
};
