#include "app/InputScript.h"

#include <sstream>

#include "engine/math/Text.h"

namespace bombrun {

bool ParseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  double lastTime = 0;
  while (std::getline(in, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "input script line " + std::to_string(number) + ": " + why;
      return false;
    };
    InputEvent e;
    e.line = number;
    float t = 0;
    if (!eng::text::ParseFloatInvariant(w[0], t) || !(t >= 0)) return fail("expected a time in seconds");
    if (t < lastTime) return fail("times must not go backwards");
    lastTime = e.time = t;
    if (w.size() < 2) return fail("expected an action");
    e.action = w[1];
    if (e.action == "tap" || e.action == "down" || e.action == "move" || e.action == "up") {
      if (w.size() != 4 || !eng::text::ParseFloatInvariant(w[2], e.x) || !eng::text::ParseFloatInvariant(w[3], e.y))
        return fail(e.action + " expects x and y in screen pixels");
    } else if (e.action == "keydown" || e.action == "keyup" || e.action == "click") {
      if (w.size() != 3) return fail(e.action + " expects one argument");
      e.text = w[2];
    } else {
      return fail("unknown action '" + e.action + "'");
    }
    out.push_back(std::move(e));
  }
  return true;
}

}  // namespace bombrun
