#pragma once
// Loads animator controllers and clips from the data folder's anim/ files
// (anim/<path>.controller.json, anim/<path>.clip.json) through the asset
// database's file reader, once per run; the asset database owns them. Load
// errors are logged and the asset is then missing (nullptr).

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace eng {

class AnimationClip;
class AnimatorController;

class AnimationLibrary final : public RuntimeService {
 public:
  static AnimationLibrary& Get() { return Runtime::Get().Service<AnimationLibrary>(); }

  AnimatorController* LoadController(std::string_view path);
  AnimationClip* LoadClip(std::string_view path);

 private:
  std::map<std::string, Ref<AnimatorController>, std::less<>> controllers_;
  std::map<std::string, Ref<AnimationClip>, std::less<>> clips_;
  std::map<std::string, bool, std::less<>> failed_;  // reported once
};

}  // namespace eng
