#pragma once
// Facts about the running application.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"

namespace eng {

struct Application {
  static int targetFrameRate;  // recorded; the headless loop steps fixed frames
  static std::string persistentDataPath();
  static std::string dataPath();
  static void OpenURL(std::string_view url);
  static Delegate<void()> lowMemory;
  static bool isMobilePlatform();
  static bool isEditor();
  static void Quit();
  static std::string version();

  // Where OpenURL goes (the device layer installs its handler).
  static void SetUrlHandler(std::function<void(std::string_view)> handler);
  // Set by the engine at boot.
  static void SetPaths(std::string persistent, std::string data);
};

}  // namespace eng
