// The entry point of libbombrun_frontend.so, looked up by the runner.

#include "frontend/FrontEnd.h"
#include "frontend/SdlFrontEnd.h"

extern "C" __attribute__((visibility("default"))) frontend::FrontEnd* bombrun_create_frontend(
    const frontend::FrontEndOptions& options) {
  return new frontend::SdlFrontEnd(options);
}
