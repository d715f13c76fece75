// Which structures are bound, which fields are embedded, and the callback
// elements made of callbacks declared inline in structure fields.
#include "generators/DataTypes.h"
#include "naming/SymbolNaming.h"

namespace corvane {

// The naming layer decides it, since type references refuse such
// structures too.
bool ignoreStruct(const Name& name, const Struct& s) {
  return isHiddenStruct(name, s);
}

Name fieldCallbackName(const Name& owner, const Field& field) {
  return Name{owner.namespace_,
              owner.name + underscoresToCamelCase(field.fieldName) + "FieldCallback"};
}

std::vector<std::pair<Name, API>> extractCallbacksInStruct(const Name& name, const API& api) {
  const auto* s = api.as<APIStruct>();
  if (s == nullptr || ignoreStruct(name, s->struct_)) return {};
  std::vector<std::pair<Name, API>> out;
  for (const Field& f : s->struct_.structFields) {
    if (f.fieldCallback)
      out.emplace_back(fieldCallbackName(name, f), API(APICallback{*f.fieldCallback}));
  }
  return out;
}

std::vector<std::pair<Name, API>> extractCallbacksInStruct(const std::pair<Name, API>& item) {
  return extractCallbacksInStruct(item.first, item.second);
}

std::pair<Name, API> fixAPIStructs(const std::pair<Name, API>& item) {
  const auto* s = item.second.as<APIStruct>();
  if (s == nullptr) return item;
  bool any = false;
  for (const Field& f : s->struct_.structFields) any = any || f.fieldCallback.has_value();
  if (!any) return item;
  Struct fixed = s->struct_;
  for (Field& f : fixed.structFields) {
    if (f.fieldCallback) f.fieldType = TInterface{fieldCallbackName(item.first, f)};
  }
  return {item.first, API(APIStruct{std::move(fixed)})};
}

bool fieldIsEmbedded(CodeGen& cg, const Field& field) {
  // A GValue or closure whose C type is no pointer is held in place too, as
  // a structure is: reading its first bytes as a pointer to it would read
  // its type or reference count.
  if (field.fieldType.is<TGValue>() || field.fieldType.is<TGClosure>())
    return field.fieldIsPointer == std::optional<bool>(false);
  const API* api = cg.findAPI(field.fieldType);
  const std::optional<InPlaceRecord> r = api != nullptr ? heldInPlace(*api) : std::nullopt;
  if (!r) return false;
  if (!field.fieldIsPointer) badIntroError("Cannot determine whether the field is embedded.");
  if (*field.fieldIsPointer) return false;
  // A disguised structure's C type may be a pointer itself: the layout
  // takes the same reading.
  switch (r->held) {
    case HeldInPlace::Itself:
      return true;
    case HeldInPlace::Pointer:
      return false;
    case HeldInPlace::Unknown:
      break;
  }
  notImplementedError(
      "The field holds a disguised structure, which the GIR neither lays out nor "
      "shows to be a pointer.");
}

}  // namespace corvane
