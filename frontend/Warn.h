#pragma once
// One line on stderr about the front end's own trouble (a missing font, a
// bad sound description, no sound device): the game goes on.

#include <string>

namespace frontend {

void Warn(const std::string& message);

}  // namespace frontend
