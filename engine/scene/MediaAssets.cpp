#include "engine/scene/MediaAssets.h"

#include "engine/scene/Reflection.h"

ENG_ASSET_NAMED(eng::Asset, eng::Object, "Asset")
ENG_ASSET_NAMED(eng::Mesh, eng::Asset, "Mesh")
ENG_FIELDS(eng::Mesh, shape, size)
ENG_ASSET_NAMED(eng::Sprite, eng::Asset, "Sprite")
ENG_FIELDS(eng::Sprite, size, color, label)
ENG_ASSET_NAMED(eng::Material, eng::Asset, "Material")
ENG_FIELDS(eng::Material, color, texture)
ENG_ASSET_NAMED(eng::Font, eng::Asset, "Font")
ENG_FIELDS(eng::Font, size)
ENG_ASSET_NAMED(eng::TextAsset, eng::Asset, "TextAsset")
ENG_FIELDS(eng::TextAsset, text)
