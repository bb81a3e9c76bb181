#pragma once
// The SDK's included-services list: the registered names of the service
// components that start-up adds to the SDK's host object.

#include <string>
#include <vector>

#include "engine/core/Asset.h"

class ZKPIncludedServices : public eng::Asset {
 public:
  std::vector<std::string> services;
};
