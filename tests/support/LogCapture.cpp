/*
 * Redirects the global log into lines while the object lives; the destructor resets the sink
 * before lines is destroyed.
 */
#include "tests/support/LogCapture.h"

#include <string_view>

#include "engine/core/Debug.h"

namespace test_support {

LogCapture::LogCapture() {
  eng::Debug::SetSink([this](eng::LogType t, std::string_view msg) {
    lines.push_back(std::string(eng::LogTypeName(t)) + ": " + std::string(msg));
  });
}

LogCapture::~LogCapture() { eng::Debug::ResetSink(); }

}  // namespace test_support
