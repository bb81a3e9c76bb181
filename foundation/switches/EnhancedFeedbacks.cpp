/*
 * Answers whether the feature is on from a forced value or a held configuration, and tells
 * listeners when a setter changes either. The configuration arrives through the start-up hook
 * registered at the end or through SetConfig; the readers use HeldConfig and do not start a load
 * themselves. Until one of these has run, and with nothing forced, IsEnabled returns false.
 */
#include "foundation/switches/EnhancedFeedbacks.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/reflect/Registration.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "foundation/switches/SwitchState.h"

namespace {

using State = SwitchState<EnhancedFeedbacks, EnhancedFeedbacksConfig>;

// What this switch keeps beyond a forced value and its configuration.
struct EnhancedFeedbacksExtras final : eng::RuntimeService {
  bool warnedMissingConfig = false;
  bool logDiagnostics = false;
};

EnhancedFeedbacksExtras& Extras() { return eng::Runtime::Get().Service<EnhancedFeedbacksExtras>(); }

}  // namespace

std::optional<bool> EnhancedFeedbacks::ForceEnabled() { return State::Get().forced; }

void EnhancedFeedbacks::SetForceEnabled(std::optional<bool> value) {
  auto& s = State::Get();
  // Comparing the optionals counts absent and false as different: going from absent to false
  // raises the event, repeating false does not.
  if (s.forced == value) return;
  s.forced = value;
  // Raised after the store, so a listener that calls IsEnabled reads the new value.
  ConfigChanged.Invoke();
}

bool EnhancedFeedbacks::IsEnabled() {
  auto& s = State::Get();
  if (s.forced) return *s.forced;
  const EnhancedFeedbacksConfig* config = s.HeldConfig();
  if (!config) {
    auto& extras = Extras();
    // The flag sits in a per-run service, so frequent polling logs one warning per run.
    if (!extras.warnedMissingConfig) {
      extras.warnedMissingConfig = true;
      eng::Debug::LogWarning("EnhancedFeedbacks: config not set, defaulting to disabled.");
    }
    return false;
  }
  return config->UseEnhancedFeedbacks();
}

std::string EnhancedFeedbacks::AbTestName() {
  const EnhancedFeedbacksConfig* config = State::Get().HeldConfig();
  return config ? config->AbTestName() : "Unknown";
}

EnhancedFeedbacksConfig* EnhancedFeedbacks::Config() { return State::Get().HeldConfig(); }

void EnhancedFeedbacks::SetConfig(EnhancedFeedbacksConfig* config) {
  auto& s = State::Get();
  if (s.HeldConfig() == config) return;
  // Null is accepted too: it drops the held configuration, after which IsEnabled returns false
  // unless a value is forced.
  s.HoldConfig(config);
  ConfigChanged.Invoke();
}

void EnhancedFeedbacks::InitializeFromResources() {
  auto& s = State::Get();
  // A configuration set earlier is kept. The load stores its result without raising ConfigChanged,
  // so listeners are not told of it.
  if (s.HeldConfig()) return;
  if (auto* loaded = eng::Resources::Load<EnhancedFeedbacksConfig>(EnhancedFeedbacksConfig::ResourceName))
    s.HoldConfig(loaded);
}

bool EnhancedFeedbacks::LogDiagnostics() { return Extras().logDiagnostics; }
void EnhancedFeedbacks::SetLogDiagnostics(bool on) { Extras().logDiagnostics = on; }

ENG_REGISTRATION_STEP([] {
  eng::Startup::Register("EnhancedFeedbacks.InitializeFromResources", &EnhancedFeedbacks::InitializeFromResources);
})
