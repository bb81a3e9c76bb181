/*
 * Finds the front-end library beside the executable, opens it and keeps its one factory function
 * for Create to call. TryLoad is the way to get an object, so a live module has both a handle and
 * a factory; each failure gives null and a reason in error.
 */
#include "app/FrontEndModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace bombrun {

std::unique_ptr<FrontEndModule> FrontEndModule::TryLoad(std::string& error) {
  std::error_code ec;
  // The link's target is the program's real path, so the working directory and the way it was
  // started don't matter.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "cannot find the running program's folder";
    return nullptr;
  }
  const std::string path = (exe.parent_path() / "libbombrun_frontend.so").string();
  if (!std::filesystem::exists(path, ec)) {
    error = "this build has no desktop window";
    return nullptr;
  }
  // Never unmapped: objects it made (the sound backend) may outlive this
  // handle until the engine's run ends.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    const char* why = dlerror();
    error = std::string("cannot load the desktop window (") + (why ? why : path.c_str()) + ")";
    return nullptr;
  }
  auto create = reinterpret_cast<frontend::CreateFrontEndFn>(dlsym(handle, frontend::kCreateFrontEndSymbol));
  if (!create) {
    // No object owns the handle yet, so it is released here by hand.
    dlclose(handle);
    error = path + " has no entry point";
    return nullptr;
  }
  return std::unique_ptr<FrontEndModule>(new FrontEndModule(handle, create));
}

FrontEndModule::~FrontEndModule() { dlclose(handle_); }

// The factory's raw pointer goes straight into a unique_ptr, so the caller owns the front end.
std::unique_ptr<frontend::FrontEnd> FrontEndModule::Create(const frontend::FrontEndOptions& options) const {
  return std::unique_ptr<frontend::FrontEnd>(create_(options));
}

}  // namespace bombrun
