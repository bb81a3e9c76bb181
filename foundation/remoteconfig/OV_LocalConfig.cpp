/*
 * Finds local configuration entries by a front-to-back scan, so an earlier entry hides a later
 * duplicate.
 */
#include "foundation/remoteconfig/OV_LocalConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(OV_LocalConfig, eng::Asset)
ENG_FIELDS(OV_LocalConfig, AB_TestName, parameterList)

OV_ConfigItem* OV_LocalConfig::Find(const std::string& key) {
  for (OV_ConfigItem& item : parameterList)
    if (item.parameterName == key) return &item;
  return nullptr;
}

const OV_ConfigItem* OV_LocalConfig::Find(const std::string& key) const {
  // The cast is sound because the other Find only compares names.
  return const_cast<OV_LocalConfig*>(this)->Find(key);
}
