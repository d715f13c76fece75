#include "conversions/RecordLayout.h"

#include <string>

namespace corvane {

namespace {

// Why the layout of a structure or union is not known; empty when it is.
const std::string* layoutGap(const API& api) {
  const std::optional<InPlaceRecord> r = heldInPlace(api);
  return r ? r->layoutGap : nullptr;
}

}  // namespace

int recordSize(const Struct& s) {
  return s.structSize.filled() ? s.structSize.get() : 0;
}

int recordSize(const Union& u) {
  return u.unionSize.filled() ? u.unionSize.get() : 0;
}

int recordSize(const API& api) {
  const std::optional<InPlaceRecord> r = heldInPlace(api);
  return r ? r->size : 0;
}

int recordSize(const CodeGen& cg, const Name& name) {
  const IndexedAPI* api = cg.findIndexedAPI(name);
  return api == nullptr ? 0 : recordSize(*api->api);
}

std::optional<FieldPlace> knownFieldPlace(const Field& field) {
  if (!field.fieldOffset.filled() || field.fieldOffset.get() < 0) return std::nullopt;
  FieldPlace place{field.fieldOffset.get(), std::nullopt};
  if (field.fieldBits)
    place.bits = BitPlace{field.fieldBitUnit, field.fieldBitOffset, *field.fieldBits};
  return place;
}

FieldPlace fieldPlace(const CodeGen& cg, const Name& owner, const Field& field) {
  // Reading an offset that loading never filled is a fault of our own.
  if (field.fieldOffset.get() >= 0) return *knownFieldPlace(field);
  const IndexedAPI* api = cg.findIndexedAPI(owner);
  const std::string* gap = api == nullptr ? nullptr : layoutGap(*api->api);
  notImplementedError("The offset of the field in C is not known" +
                      (gap != nullptr && !gap->empty() ? ": " + *gap : std::string()) + ".");
}

}  // namespace corvane
