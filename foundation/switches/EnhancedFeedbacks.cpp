#include "foundation/switches/EnhancedFeedbacks.h"

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"

ENG_ASSET(EnhancedFeedbacksConfig, eng::Asset)
ENG_FIELDS(EnhancedFeedbacksConfig, _abTestName, _useEnhancedFeedbacks)

namespace {

struct EnhancedFeedbacksState final : eng::RuntimeService {
  std::optional<bool> forceEnabled;
  eng::Ref<EnhancedFeedbacksConfig> config;
  bool warnedMissingConfig = false;
  bool logDiagnostics = false;
  eng::Delegate<void()> configChanged;
};

EnhancedFeedbacksState& State() { return eng::Runtime::Get().Service<EnhancedFeedbacksState>(); }

const bool kInitRegistered = [] {
  eng::Startup::Register("EnhancedFeedbacks.InitializeFromResources", &EnhancedFeedbacks::InitializeFromResources);
  return true;
}();

}  // namespace

std::optional<bool> EnhancedFeedbacks::ForceEnabled() { return State().forceEnabled; }

void EnhancedFeedbacks::SetForceEnabled(std::optional<bool> value) {
  auto& s = State();
  if (s.forceEnabled == value) return;
  s.forceEnabled = value;
  s.configChanged.Invoke();
}

bool EnhancedFeedbacks::IsEnabled() {
  auto& s = State();
  if (s.forceEnabled) return *s.forceEnabled;
  if (!s.config) {
    if (!s.warnedMissingConfig) {
      s.warnedMissingConfig = true;
      eng::Debug::LogWarning("EnhancedFeedbacks: config not set, defaulting to disabled.");
    }
    return false;
  }
  return s.config->UseEnhancedFeedbacks();
}

std::string EnhancedFeedbacks::AbTestName() {
  auto& s = State();
  return s.config ? s.config->AbTestName() : "Unknown";
}

EnhancedFeedbacksConfig* EnhancedFeedbacks::Config() { return State().config.get(); }

void EnhancedFeedbacks::SetConfig(EnhancedFeedbacksConfig* config) {
  auto& s = State();
  if (s.config.get() == config) return;
  s.config = config;
  s.configChanged.Invoke();
}

void EnhancedFeedbacks::InitializeFromResources() {
  auto& s = State();
  if (s.config) return;
  if (auto* loaded = eng::Resources::Load<EnhancedFeedbacksConfig>("EnhancedFeedbacksConfig")) s.config = loaded;
}

bool EnhancedFeedbacks::LogDiagnostics() { return State().logDiagnostics; }
void EnhancedFeedbacks::SetLogDiagnostics(bool on) { State().logDiagnostics = on; }
eng::Delegate<void()>& EnhancedFeedbacks::ConfigChanged() { return State().configChanged; }
