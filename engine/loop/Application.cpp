/*
 * Keeps process-wide application settings and passes requests on: OpenURL to the installed
 * handler, Quit to the current engine.
 */
#include "engine/loop/Application.h"

#include "engine/loop/Engine.h"

namespace eng {

namespace {
struct AppState {
  std::string persistent;
  std::string data;
  std::function<void(std::string_view)> urlHandler;
};
AppState& State() {
  // Built on first use, so it is ready even for callers that run during static initialisation.
  static AppState s;
  return s;
}
}  // namespace

int Application::targetFrameRate = -1;
Delegate<void()> Application::lowMemory;

std::string Application::persistentDataPath() { return State().persistent; }
std::string Application::dataPath() { return State().data; }
void Application::OpenURL(std::string_view url) {
  // Without a handler the request is dropped silently.
  if (State().urlHandler) State().urlHandler(url);
}
bool Application::isMobilePlatform() { return false; }
bool Application::isEditor() { return false; }
void Application::Quit() {
  // Does nothing when no engine is current.
  if (Engine* e = Engine::Current()) e->Quit();
}
std::string Application::version() { return "1.0.0"; }
void Application::SetUrlHandler(std::function<void(std::string_view)> handler) {
  State().urlHandler = std::move(handler);
}
void Application::SetPaths(std::string persistent, std::string data) {
  State().persistent = std::move(persistent);
  State().data = std::move(data);
}

}  // namespace eng
