#pragma once
// The SDK's privacy consent, its settings screen, forgetting the user and the
// age gate. Without a native implementation the consent is UNKNOWN.

#include <functional>
#include <string>
#include <string_view>

class ZKPPrivacySettings {
 public:
  ZKPPrivacySettings() = delete;

  enum class ConsentType { UA = 0, NPA = 1, PA = 2, NE = 3, UNKNOWN = 4 };

  // The native "getConsentStr" read as a consent name; UNKNOWN when absent or
  // not a consent name.
  static ConsentType CustomConsentGetConsent();
  static void SetConsent(ConsentType consent);
  // Opens the SDK's privacy settings screen; `closedAction` (may be empty)
  // runs once when the native side reports the screen closed, or at once
  // when there is no screen to open.
  static void ShowPrivacySettings(std::function<void()> closedAction);
  static void ForgetUser();
  static void SetAge(int age);
  static bool ShouldShowAgeGate();

  static std::string_view ConsentName(ConsentType consent);

  // The native side's screen-closed report, from the host object.
  static void HandleClosed(const std::string& json);
};
