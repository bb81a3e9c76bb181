#pragma once
// Registration units. A source file that registers something at start-up
// (component and asset types, fields, methods, frame hooks, bridges) is a
// registration unit: the build finds it by its registration macros at the
// start of a line, names it (the compile definition ENG_REGISTRATION_UNIT)
// and lists it in a generated function: RegisterEngineTypes() for engine/,
// RegisterGameTypes() for the game's folders. A program calls those once
// before it boots (the Engine calls RegisterEngineTypes() itself); each call
// runs every unit's steps in the order they stand in the file, once per
// process. Nothing depends on link order or on the linker keeping an object
// file that nothing else references.
//
//   ENG_REGISTRATION_STEP([] { UiCamera::SetBridge(&ViewOfCamera, &MainCamera); })

#include <vector>

namespace eng::reflect {
using RegistrationStep = void (*)();
}  // namespace eng::reflect

namespace eng {
// The engine's own units (generated into the engine library). Runs once.
void RegisterEngineTypes();
}  // namespace eng

#define ENG_PP_CAT_(a, b) a##b
#define ENG_PP_CAT(a, b) ENG_PP_CAT_(a, b)
#define ENG_UNIQUE(prefix) ENG_PP_CAT(prefix, __COUNTER__)

#if defined(ENG_REGISTRATION_UNIT)
namespace {
// This file's steps, collected in file order while the file's statics are
// initialised; they run only when the unit function below is called.
inline std::vector<::eng::reflect::RegistrationStep>& EngRegistrationSteps() {
  static std::vector<::eng::reflect::RegistrationStep> steps;
  return steps;
}
inline bool EngAddRegistrationStep(::eng::reflect::RegistrationStep step) {
  EngRegistrationSteps().push_back(step);
  return true;
}
}  // namespace
void ENG_REGISTRATION_UNIT();
void ENG_REGISTRATION_UNIT() {
  for (::eng::reflect::RegistrationStep step : EngRegistrationSteps()) step();
}
#define ENG_REGISTRATION_STEP(...)                                                                      \
  namespace {                                                                                           \
  [[maybe_unused]] const bool ENG_UNIQUE(eng_registration_step_) = EngAddRegistrationStep(__VA_ARGS__); \
  }
#else
// The build scans sources when CMake configures; a file that has just gained
// its first registration needs CMake to run again.
#define ENG_REGISTRATION_STEP(...)                                                 \
  static_assert(false,                                                             \
                "this file registers at start-up but the build does not list it: " \
                "re-run CMake so that it scans the file again")
#endif
