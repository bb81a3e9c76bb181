#pragma once
// The engine run: boots the data folder, then steps frames. Everything runs on
// the caller's thread inside Frame().

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class DataFolderLock;
class PrefsStore;

struct EngineConfig {
  std::string dataDir = "data";  // scenes, templates, assets
  std::string dataRoot;          // player data: prefs.sqlite3 and persistent/; empty = a temporary folder
  bool inMemoryPrefs = false;    // tests: an in-memory preferences database
  int asyncLoadFrames = 2;       // frames an old scene keeps running during a background load
  std::uint32_t seed = 0;
  bool loadBootScene = true;  // load build index 0 at Boot
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // Registers services, runs the start-up hooks and loads build index 0.
  // False, with bootError() saying why, when the data folder's build list
  // cannot be read or the player's data folder is in use by another instance.
  bool Boot(const EngineConfig& cfg);
  const std::string& bootError() const { return bootError_; }
  void Frame(float realDeltaSeconds);

  void SetFocus(bool hasFocus);
  void SetPause(bool paused);
  // Raises OnApplicationQuit, saves preferences and stops the loop.
  void Quit();
  bool quitting() const { return quit_; }
  // True while the game has not started because the player's preferences
  // were locked by another program at boot; Frame retries them.
  bool waitingForPlayerData() const { return startPending_; }

  const EngineConfig& config() const { return cfg_; }

 private:
  void DeliverAppEvents();
  bool OpenPlayerData(const std::string& root);
  bool StartGame();
  bool RetryLockedPrefs();
  EngineConfig cfg_;
  std::string bootError_;
  std::unique_ptr<DataFolderLock> folderLock_;  // released after the preferences close
  std::unique_ptr<PrefsStore> prefs_;
  std::string tempRoot_;
  bool quit_ = false;
  bool startPending_ = false;  // waiting for preferences locked at boot
  long long waitedFrames_ = 0;
  double fixedAccumulator_ = 0;
  bool focusPending_ = false, focusValue_ = true;
  bool pausePending_ = false, pauseValue_ = false;
};

}  // namespace eng
