#pragma once
// Why a folder cannot take a write, in words for people: the messages of the
// preferences and the save files name the cause (a full disk, no free inodes,
// a read-only file system, a permission) instead of the library's code.
//
//   DiskFault::Explain("/home/ann/.local/share/bombrun", ENOSPC)  -> "the disk is full"
//
// The rule (Describe) is a pure function of what the file system reports, so
// tests feed it every case; Probe asks the file system.

#include <string>

namespace eng {

struct DiskFault {
  struct Facts {
    bool known = false;                 // statvfs answered
    bool readOnlyMount = false;         // the file system is mounted read-only
    bool mayWrite = true;               // this process may create files in the folder
    unsigned long long freeBlocks = 1;  // blocks free to this process
    unsigned long long freeInodes = 1;  // inodes free to this process
    bool inodesCounted = true;          // false for file systems that report no inode count
  };

  // What the file system says about the folder.
  static Facts Probe(const std::string& folder);
  // The cause, or "" when the facts show nothing wrong. `err` is the errno of
  // the failed call when there was one (0 otherwise); it decides between
  // causes the facts alone cannot tell apart.
  static std::string Describe(const Facts& facts, int err);
  // Describe(Probe(folder), err); when that shows nothing, the text of `err`
  // (or `fallback` without one).
  static std::string Explain(const std::string& folder, int err, const std::string& fallback = "");
};

}  // namespace eng
