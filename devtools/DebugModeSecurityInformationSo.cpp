/*
 * Registers the debug lock's data asset with the fields that supply the tap check and the password
 * panel.
 */
#include "devtools/DebugModeSecurityInformationSo.h"

#include "engine/scene/Reflection.h"

ENG_ASSET_NAMED(DebugModeSecurity::DebugModeSecurityInformationSo, eng::Asset, "DebugModeSecurityInformationSo")
ENG_FIELDS(DebugModeSecurity::DebugModeSecurityInformationSo, _password, _maxScreenHorizontalOffset,
           _maxScreenVerticalOffset, _maxTapDelay, _protectionTapInformation)
