/*
 * Writes a warning to stderr behind the program's prefix.
 */
#include "frontend/Warn.h"

#include <cstdio>

namespace frontend {

void Warn(const std::string& message) { std::fprintf(stderr, "bombrun: %s\n", message.c_str()); }

}  // namespace frontend
