#pragma once
// The desktop front end's module (libbombrun_frontend.so), looked for only in
// the folder of the running program. Loading it is what needs SDL2; without
// it the runner stays headless.

#include <memory>
#include <string>

#include "frontend/FrontEnd.h"

namespace bombrun {

class FrontEndModule {
 public:
  // The module next to the running program, or none with the reason.
  [[nodiscard]] static std::unique_ptr<FrontEndModule> TryLoad(std::string& error);
  ~FrontEndModule();
  FrontEndModule(const FrontEndModule&) = delete;
  FrontEndModule& operator=(const FrontEndModule&) = delete;

  std::unique_ptr<frontend::FrontEnd> Create(const frontend::FrontEndOptions& options) const;

 private:
  FrontEndModule(void* handle, frontend::CreateFrontEndFn create) : handle_(handle), create_(create) {}
  void* handle_;
  frontend::CreateFrontEndFn create_;
};

}  // namespace bombrun
