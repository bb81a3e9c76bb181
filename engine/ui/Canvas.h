#pragma once
// A canvas: the root of a UI hierarchy. Overlay canvases live in screen
// pixels (origin bottom-left, z 0, scaled by the canvas scaler); camera
// canvases lie `planeDistance` in front of their camera (the main camera when
// none is set) and cover its view; world-space canvases are ordinary objects.
// Higher `sortingOrder` draws on top and takes the pointer first. A canvas
// inside another one is part of it unless it sets `overrideSorting`.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"

namespace eng {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class RectTransform;

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Any component of the camera's object (the camera module's Camera).
  Ref<Component> worldCamera;
  int sortingOrder = 0;
  bool overrideSorting = false;
  float planeDistance = 100;
  float scaleFactor = 1;  // used when no canvas scaler is enabled

  // Places every canvas's rectangles and rebuilds changed layouts now.
  static void ForceUpdateCanvases();

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas whose sort order applies to this one.
  const Canvas* sortingCanvas() const;
  // The camera that sees this canvas, none for overlay.
  Component* eventCamera() const;
  float effectiveScaleFactor() const;
  RectTransform* rectTransform() const;
  // Sizes and places a root canvas over the screen or its camera's view.
  void FitToScreen();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng

ENG_ENUM(eng::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)
