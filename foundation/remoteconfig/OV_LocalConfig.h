#pragma once
// The editor-set local configuration: the values the game uses for a key when
// no runtime override and no remote value exist. The developer menu shows
// this list and writes edited values back into it (in memory only).

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "foundation/remoteconfig/OV_ConfigItem.h"

class OV_LocalConfig : public eng::Asset {
 public:
  std::string AB_TestName;  // the experiment the list belongs to (informational)
  std::vector<OV_ConfigItem> parameterList;

  // The first entry named exactly `key`, or nullptr.
  OV_ConfigItem* Find(const std::string& key);
  const OV_ConfigItem* Find(const std::string& key) const;
};
