/*
 * Decides, from how a save file was read, whether its path may be written again. One process-wide
 * state behind a mutex holds the read-only flag and the refused paths. A failed read or a failed
 * copy adds the path, and SaveText consults both before it writes. BeginRun empties the set, so it
 * belongs before a run's first load; called later, it would reopen refused files to saving.
 */
#include "engine/storage/SaveFile.h"

#include <mutex>
#include <set>

#include "engine/core/Debug.h"
#include "engine/storage/File.h"

namespace eng {

namespace {

struct RunState {
  std::mutex mutex;
  bool readOnly = false;
  std::set<std::string> refused;  // unreadable in this run: never written
};

RunState& Run() {
  static RunState state;
  return state;
}

// Wrong-typed "hp" and unknown "foo" give "hp, unknown key foo".
std::string JoinNames(const json::ReadReport& report) {
  std::string names;
  const auto add = [&](const std::string& n) {
    if (!names.empty()) names += ", ";
    names += n;
  };
  for (const auto& n : report.wrongType) add(n);
  for (const auto& n : report.unknownKeys) add("unknown key " + n);
  for (const auto& n : report.cut) add("extra elements of " + n);
  return names;
}

}  // namespace

void SaveFile::BeginRun(bool readOnly) {
  RunState& run = Run();
  std::lock_guard lock(run.mutex);
  run.readOnly = readOnly;
  run.refused.clear();
}

bool SaveFile::ReadOnly() {
  RunState& run = Run();
  std::lock_guard lock(run.mutex);
  return run.readOnly;
}

bool SaveFile::CanSave() const {
  RunState& run = Run();
  std::lock_guard lock(run.mutex);
  return !run.readOnly && !run.refused.count(path_);
}

SaveFile::Result SaveFile::ReadText(std::string& text) const {
  const FileRead read = File::Read(path_, text, kMaxBytes);
  switch (read.status) {
    case FileRead::Status::Ok: return Result::Loaded;
    case FileRead::Status::Missing: return Result::Missing;
    // Any other status refuses the path; Missing does not, so a first save can create the file.
    default: break;
  }
  {
    RunState& run = Run();
    std::lock_guard lock(run.mutex);
    run.refused.insert(path_);
  }
  Debug::LogError("SaveFile: cannot read '" + path_ + "': " + read.reason +
                  "; it is left as it is and will not be saved in this run");
  return Result::Unreadable;
}

SaveFile::Result SaveFile::SetAsideCorrupt() const {
  if (ReadOnly()) {
    // It cannot be moved; it is not written over either.
    Debug::LogWarning("SaveFile: '" + path_ + "' is not readable JSON; it is left as it is");
  } else {
    File::MoveAside(path_);
  }
  return Result::Corrupt;
}

SaveFile::Result SaveFile::KeepOriginal(const json::ReadReport& report) const {
  // The result stays Repaired even when the copy fails; CanSave then tells the caller that saving
  // is off.
  KeepCopy(JoinNames(report), "were not read");
  return Result::Repaired;
}

void SaveFile::KeepRepaired(const std::string& what) const {
  // With no file there is nothing to preserve, and an empty copy result would refuse the path and
  // block its first save.
  if (File::Exists(path_)) KeepCopy(what, "were repaired");
}

void SaveFile::KeepCopy(const std::string& names, const char* done) const {
  std::string copy;
  // ReadOnly takes the run mutex, which is not recursive, so it must not be called under the lock
  // below. An empty `copy` means either a read-only run or a failed copy.
  if (!ReadOnly()) copy = File::CopyAside(path_, ".original");
  if (copy.empty()) {
    // Without a copy the next save would destroy the values as found.
    {
      RunState& run = Run();
      std::lock_guard lock(run.mutex);
      run.refused.insert(path_);
    }
    Debug::LogWarning("SaveFile: '" + path_ + "' had values that " + done + " (" + names +
                      "); the file is left as it is and will not be saved in this run");
  } else {
    Debug::LogWarning("SaveFile: '" + path_ + "' had values that " + done + " (" + names +
                      "); the original is kept at '" + copy + "'");
  }
}

bool SaveFile::SaveText(const std::string& text) const {
  if (!CanSave()) return false;
  return File::WriteAllText(path_, text);  // traced there
}

}  // namespace eng
