#pragma once
// Test access to input: the injector the tests feed. What is injected is seen
// from the next frame's sample on.

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"

namespace eng::testing {

inline InputInjector& Injector() {
  static InputInjector injector;  // stateless: it forwards to the run's input service
  return injector;
}

}  // namespace eng::testing
