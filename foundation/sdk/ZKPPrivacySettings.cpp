/*
 * Passes consent, age and forget-user requests to the native privacy service and turns its loosely
 * typed answers into fixed C++ results. Each request fetches the service again and copes with a
 * null one. The settings screen is the one path that ends later: its close action waits in the
 * shared PrivacyState until HandleClosed or a newer screen runs it.
 */
#include "foundation/sdk/ZKPPrivacySettings.h"

#include <array>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/device/native/NativeService.h"
#include "foundation/sdk/ZKPCore.h"

namespace {
struct PrivacyState final : eng::RuntimeService {
  std::function<void()> closed;
};
PrivacyState& State() { return eng::Runtime::Get().Service<PrivacyState>(); }

eng::native::Service* Native() {
  return ZKPCore::NativeService("getPrivacySettings", "ZKPPrivacySettings", "privacy settings");
}

using CT = ZKPPrivacySettings::ConsentType;
constexpr std::array<std::pair<CT, std::string_view>, 5> kNames{
    {{CT::UA, "UA"}, {CT::NPA, "NPA"}, {CT::PA, "PA"}, {CT::NE, "NE"}, {CT::UNKNOWN, "UNKNOWN"}}};

void RunClosed() {
  // Moved out and cleared before the call, so the action may open the screen again and a second
  // close report finds nothing to run. The explicit null is needed because a moved-from
  // std::function has unspecified content.
  std::function<void()> action = std::move(State().closed);
  State().closed = nullptr;
  if (action) action();
}
}  // namespace

std::string_view ZKPPrivacySettings::ConsentName(ConsentType consent) {
  for (const auto& [type, name] : kNames)
    if (type == consent) return name;
  return "UNKNOWN";
}

ZKPPrivacySettings::ConsentType ZKPPrivacySettings::CustomConsentGetConsent() {
  eng::native::Service* native = Native();
  if (!native) return ConsentType::UNKNOWN;
  const eng::native::Value answer = native->Call("getConsentStr");
  // The match is exact and case-sensitive: "NPA" gives NPA, while "npa" or an answer that is not
  // text ends as UNKNOWN.
  if (const std::string* text = answer.AsString())
    for (const auto& [type, name] : kNames)
      if (*text == name) return type;
  return ConsentType::UNKNOWN;
}

void ZKPPrivacySettings::SetConsent(ConsentType consent) {
  if (eng::native::Service* native = Native()) {
    const eng::native::Value args[] = {eng::native::Value(ConsentName(consent))};
    native->Call("setConsent", args);
  }
}

void ZKPPrivacySettings::ShowPrivacySettings(std::function<void()> closedAction) {
  eng::native::Service* native = Native();
  if (!native) {
    if (closedAction) closedAction();
    return;
  }
  // A screen opened again replaces the earlier one: its action runs now.
  RunClosed();
  // Stored before the native call, so a close report arriving during that call already finds it.
  State().closed = std::move(closedAction);
  native->Call("showPrivacySettings");
}

void ZKPPrivacySettings::ForgetUser() {
  if (eng::native::Service* native = Native()) native->Call("forgetUser");
}

void ZKPPrivacySettings::SetAge(int age) {
  if (eng::native::Service* native = Native()) {
    const eng::native::Value args[] = {eng::native::Value(age)};
    native->Call("setAge", args);
  }
}

bool ZKPPrivacySettings::ShouldShowAgeGate() {
  eng::native::Service* native = Native();
  if (!native) return false;
  const eng::native::Value answer = native->Call("shouldShowAgeGate");
  const bool* b = answer.AsBool();
  // An answer that is not a boolean counts as false.
  return b && *b;
}

void ZKPPrivacySettings::HandleClosed(const std::string&) { RunClosed(); }
