#pragma once
// What a field needs while a scene file is read (references by id, errors
// that name file, object and field) and while Instantiate copies fields
// (references into the copied hierarchy point at the copies).

#include <string>
#include <string_view>

#include "engine/core/JsonValue.h"

namespace eng {

class Object;

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Resolves {"ref": ...}, {"asset": ...} or {"template": ...}. Returns
  // nullptr after reporting an error when the reference does not resolve.
  virtual Object* ResolveReference(const eng::JsonValue& spec) = 0;
  // Reports a load error for the field being assigned.
  virtual void Error(std::string_view message) = 0;
  // Path of the field being assigned ("rows[2].gate"), for error texts.
  std::string fieldPath;
};

class CopyContext {
 public:
  virtual ~CopyContext() = default;
  // The copy of `original` when it lies inside the copied hierarchy, else
  // `original` itself.
  virtual Object* Remap(Object* original) const = 0;
};

}  // namespace eng
