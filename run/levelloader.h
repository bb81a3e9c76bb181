#pragma once
// Lives from "MainMenu" to the end of the app and loads the first level
// scene once the remote configuration is ready: build index 2 (the boss
// level) when the five-step progress stands at its last step, else 1.

#include "engine/core/Behaviour.h"

class levelloader : public eng::Behaviour {
 public:
  int Currentlevel = 1;  // build index of the first level scene
  bool _isLoadingScene = false;

  void Start() override;
  // Loads build index Currentlevel, once; later calls do nothing.
  void LoadScene();
  void ResetLeveProgressNr(int v) { Currentlevel = v; }
  // Keeps the publisher SDK's host object across scene loads.
  static void KeepZKPObjectAlive();
};
