#include "conversions/RecordLayout.h"

#include <string>

namespace corvane {

namespace {

// Why the layout of a structure or union is not known; empty when it is.
const std::string* layoutGap(const API& api) {
  if (const auto* s = api.as<APIStruct>()) return &s->struct_.structLayoutGap;
  if (const auto* u = api.as<APIUnion>()) return &u->union_.unionLayoutGap;
  return nullptr;
}

std::string qualified(const Name& n) {
  return n.namespace_ + "." + n.name;
}

}  // namespace

int recordSize(const Struct& s) {
  return s.structSize.get();
}

int recordSize(const Union& u) {
  return u.unionSize.get();
}

int recordSize(const API& api) {
  if (const auto* s = api.as<APIStruct>()) return recordSize(s->struct_);
  if (const auto* u = api.as<APIUnion>()) return recordSize(u->union_);
  return 0;
}

int recordSize(const CodeGen& cg, const Name& name) {
  const IndexedAPI* api = cg.findIndexedAPI(name);
  return api == nullptr ? 0 : recordSize(*api->api);
}

void requireRecordSize(const CodeGen& cg, const Name& name, std::string_view consequence) {
  const IndexedAPI* api = cg.findIndexedAPI(name);
  if (api != nullptr && recordSize(*api->api) > 0) return;
  const std::string* gap = api == nullptr ? nullptr : layoutGap(*api->api);
  notImplementedError("The size of " + qualified(name) + " in C is not known" +
                      (gap != nullptr && !gap->empty() ? ": " + *gap : std::string()) + ", so " +
                      std::string(consequence) + ".");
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
