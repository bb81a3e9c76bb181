#pragma once
// Scripted input for headless runs. One event per line:
//
//   # seconds  action   arguments
//   0.5        tap      540 960          touch down and up at a screen pixel
//   1.0        down     540 960          first finger down
//   1.1        move     600 960          first finger moves
//   1.2        up       600 960          first finger up
//   2.0        keydown  space            a key goes down (names: a-z, 0-9, space, return, escape, left, right, up, down)
//   2.1        keyup    space
//   3.0        click    /Canvas/Start    click the UI button at an object path
//
// Times are seconds since the start of the run; blank lines and lines
// starting with '#' are ignored. Events fire in the first frame whose time
// reaches them, in file order.

#include <string>
#include <vector>

namespace bombrun {

struct InputEvent {
  double time = 0;
  std::string action;  // tap, down, move, up, keydown, keyup, click
  float x = 0, y = 0;
  std::string text;    // key name or object path
  int line = 0;
};

// Parses a script; false with a message naming the line on a bad line.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error);

}  // namespace bombrun
