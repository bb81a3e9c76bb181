/*
 * Smooths the unscaled frame time in Update and draws it from OnGUI as milliseconds and a rate.
 * deltaTime is the only state the two share; text, box and style are computed from arguments
 * alone.
 */
#include "devtools/FPSDisplay.h"

#include "engine/core/text/Text.h"
#include "engine/device/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT_NAMED(_Quorvane::_Scripts::Utilities::FPSDisplay, eng::Behaviour, "FPSDisplay")
ENG_FIELDS(_Quorvane::_Scripts::Utilities::FPSDisplay, deltaTime)

namespace _Quorvane::_Scripts::Utilities {

// Each update closes a tenth of the gap: from 0, a frame of 0.02 s gives 0.002, so the label needs
// many frames to settle.
void FPSDisplay::Update() { deltaTime = Smooth(deltaTime, eng::Time::unscaledDeltaTime()); }

std::string FPSDisplay::LabelText(float smoothed) {
  // Before the first frame time there is no rate to show: 1 / 0 never
  // reaches the text.
  const float fps = smoothed > 0 ? 1.f / smoothed : 0.f;
  return eng::text::Format("{0:0.0} ms ({1:0.} fps)", smoothed * 1000.f, fps);
}

eng::GUIStyle FPSDisplay::LabelStyle(int H) {
  eng::GUIStyle style;
  style.alignment = eng::TextAnchor::UpperLeft;
  // Integer arithmetic, multiplied before dividing: a height of 1080 gives 2160 / 50 = 43.
  style.fontSize = 2 * H / 50;
  style.textColor = eng::Color(1, 0, 0, 1);
  return style;
}

void FPSDisplay::OnGUI() {
  const int W = eng::Screen::width(), H = eng::Screen::height();
  eng::GUI::Label(LabelRect(W, H), LabelText(deltaTime), LabelStyle(H));
}

}  // namespace _Quorvane::_Scripts::Utilities
