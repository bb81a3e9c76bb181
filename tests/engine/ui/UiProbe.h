#pragma once
// A behaviour the UI tests bind scene events to: it records each call.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace uitest {

class UiProbe : public eng::Behaviour {
 public:
  std::vector<std::string> calls;
  void Note(std::string what) { calls.push_back(what); }
  void Level(float v) { calls.push_back("level " + std::to_string(static_cast<int>(v))); }
};

}  // namespace uitest
