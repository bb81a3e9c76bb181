/*
 * Registers the render texture type with its width and height.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/scene/Reflection.h"

ENG_ASSET_NAMED(eng::RenderTexture, eng::Asset, "RenderTexture")
ENG_FIELDS(eng::RenderTexture, width, height)
