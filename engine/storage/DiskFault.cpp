/*
 * Finds a readable cause for a failed write: Probe collects facts about the folder, Describe picks
 * the cause from them and the errno, and Explain falls back to the system's text for the errno.
 */
#include "engine/storage/DiskFault.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

// When statvfs fails, `known` stays false and Describe ignores the mount, block and inode facts.
DiskFault::Facts DiskFault::Probe(const std::string& folder) {
  Facts facts;
  struct statvfs st {};
  if (::statvfs(folder.c_str(), &st) == 0) {
    facts.known = true;
    facts.readOnlyMount = (st.f_flag & ST_RDONLY) != 0;
    facts.freeBlocks = st.f_bavail;
    facts.freeInodes = st.f_favail;
    facts.inodesCounted = st.f_files != 0;
  }
  // A missing folder says nothing about permission.
  if (::access(folder.c_str(), W_OK | X_OK) != 0 && errno != ENOENT && errno != ENOTDIR) facts.mayWrite = false;
  return facts;
}

std::string DiskFault::Describe(const Facts& facts, int err) {
  // Read-only comes before permission because access() also fails on a read-only mount, which
  // clears mayWrite.
  if (facts.known && facts.readOnlyMount) return "the file system is read-only";
  if (err == EROFS) return "the file system is read-only";
  if (!facts.mayWrite || err == EACCES || err == EPERM) return "permission denied";
  // Checked before the block count and ENOSPC, since running out of inodes also gives ENOSPC.
  if (facts.known && facts.inodesCounted && facts.freeInodes == 0) return "no free inodes are left on the disk";
  if (facts.known && facts.freeBlocks == 0) return "the disk is full";
  if (err == EDQUOT) return "the disk quota is used up";
  if (err == ENOSPC) return "the disk is full";
  return {};
}

std::string DiskFault::Explain(const std::string& folder, int err, const std::string& fallback) {
  // An empty folder, as Path::GetDirectoryName returns for a bare file name, means the current
  // one.
  std::string why = Describe(Probe(folder.empty() ? std::string(".") : folder), err);
  if (!why.empty()) return why;
  if (err != 0) return std::strerror(err);
  return fallback;
}

}  // namespace eng
