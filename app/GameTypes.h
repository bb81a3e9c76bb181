#pragma once
// The game's registration list, generated into the game library from the
// registration macros of every game folder (cmake/Registration.cmake): its
// component and asset types, fields, methods and start-up hooks, after the
// engine's own. Every program that boots the game calls it once first.

namespace bombrun {

void RegisterGameTypes();

}  // namespace bombrun
