/*
 * Implements a material's named float properties and its cloning, and registers the media asset
 * types with the fields their files may set.
 */
#include "engine/scene/MediaAssets.h"

#include "engine/scene/Reflection.h"

namespace eng {

void Material::SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }

// Looks up without inserting, so reading an unset property does not make HasProperty true.
float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

bool Material::HasProperty(std::string_view name) const { return floats_.count(name) > 0; }

// The clone refers to the same texture, but its floats are its own.
std::unique_ptr<Material> Material::Clone() const {
  auto m = std::make_unique<Material>();
  m->set_name(name() + " (Instance)");
  m->color = color;
  m->texture = texture;
  m->floats_ = floats_;
  return m;
}

}  // namespace eng

// A material's float properties are not registered, so they are set from code.
ENG_ASSET_NAMED(eng::Asset, eng::Object, "Asset")
ENG_ASSET_NAMED(eng::Mesh, eng::Asset, "Mesh")
ENG_FIELDS(eng::Mesh, shape, size)
ENG_ASSET_NAMED(eng::Sprite, eng::Asset, "Sprite")
ENG_FIELDS(eng::Sprite, size, color, label, shape, detailColor)
ENG_ASSET_NAMED(eng::Material, eng::Asset, "Material")
ENG_FIELDS(eng::Material, color, texture)
ENG_ASSET_NAMED(eng::Font, eng::Asset, "Font")
ENG_FIELDS(eng::Font, size)
ENG_ASSET_NAMED(eng::TextAsset, eng::Asset, "TextAsset")
ENG_FIELDS(eng::TextAsset, text)
