/*
 * Joins and splits paths purely as text, looking for "/" and "." without asking the file system,
 * so "." and ".." segments are not resolved.
 */
#include "engine/storage/Path.h"

namespace eng {

std::string Path::Combine(std::string_view a, std::string_view b) {
  if (a.empty() || (!b.empty() && b.front() == '/')) return std::string(b);
  std::string out(a);
  // An empty b adds no slash: "a" and "" give "a".
  if (!b.empty() && out.back() != '/') out += '/';
  out += b;
  return out;
}

std::string Path::ChangeExtension(std::string_view path, std::string_view ext) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot before nameStart belongs to a folder: "a.b/c" with ".csv" becomes "a.b/c.csv", not
  // "a.csv".
  std::string out(path.substr(0, dot != std::string_view::npos && dot >= nameStart ? dot : path.size()));
  if (ext.empty()) return out;
  if (ext.front() != '.') out += '.';
  out += ext;
  return out;
}

std::string Path::GetFileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Path::GetDirectoryName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  // Cutting at position 0 would give "", which means no folder at all, so the root is returned by
  // name.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace eng
