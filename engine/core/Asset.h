#pragma once
// Base of data assets, templates and media placeholders. One instance per
// asset for the run of the app, shared by every scene that references it.

#include <string>

#include "engine/core/Object.h"

namespace eng {

class Asset : public Object {
 public:
  // Path of the asset in the data folder, without extension ("Audio/AudioLibrary").
  const std::string& assetPath() const { return assetPath_; }
  void set_assetPath(std::string p) { assetPath_ = std::move(p); }

 private:
  std::string assetPath_;
};

}  // namespace eng
