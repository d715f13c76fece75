#include "conversions/RecordLayout.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

namespace corvane {

namespace {

using RecordSet = std::unordered_set<NameView, NameViewHash>;

NameView viewOf(const Name& n) {
  return NameView{n.namespace_, n.name};
}

const std::vector<Field>* recordFields(const API& api) {
  if (const auto* s = api.as<APIStruct>()) return &s->struct_.structFields;
  if (const auto* u = api.as<APIUnion>()) return &u->union_.unionFields;
  return nullptr;
}

// Whether a value of `t` that the record holds itself, not through a
// pointer, is laid out otherwise by the typelib: C's bool, a structure or
// union of `mislaid`, or a fixed-size array of either.
bool mislaidValue(const Type& t, const RecordSet& mislaid) {
  if (const auto* b = t.as<TBasicType>()) return b->cBool;
  if (const auto* a = t.as<TCArray>())
    return a->fixedSize > 0 && !a->elementsByPointer && mislaidValue(*a->elementType, mislaid);
  if (const auto* i = t.as<TInterface>()) return mislaid.contains(viewOf(i->name));
  return false;
}

// A field without a C type may hold its value: only a pointer is known to
// be laid out alike.
bool mislaidField(const Field& f, const RecordSet& mislaid) {
  if (f.fieldIsPointer.value_or(false)) return false;
  return mislaidValue(f.fieldType, mislaid);
}

const RecordSet& mislaidRecords(const CodeGen& cg) {
  LoadedAPICaches& caches = cg.loadedAPICaches();
  if (caches.mislaidRecords) return *caches.mislaidRecords;
  auto mislaid = std::make_shared<RecordSet>();
  std::vector<std::pair<NameView, const std::vector<Field>*>> pending;
  for (const auto& [name, api] : cg.getAPIs()) {
    if (const std::vector<Field>* fields = recordFields(api))
      pending.emplace_back(viewOf(name), fields);
  }
  // The first round finds the records that hold C's bool themselves, each
  // later one those that hold a record found before. Records that hold one
  // another in a circle, which C cannot declare, add nothing of their own.
  for (bool grown = true; grown;) {
    grown = false;
    std::erase_if(pending, [&](const auto& record) {
      for (const Field& f : *record.second) {
        if (mislaidField(f, *mislaid)) {
          mislaid->insert(record.first);
          grown = true;
          return true;
        }
      }
      return false;
    });
  }
  caches.mislaidRecords = std::move(mislaid);
  return *caches.mislaidRecords;
}

}  // namespace

bool typelibLayoutIsC(const CodeGen& cg, const Name& name) {
  return !mislaidRecords(cg).contains(viewOf(name));
}

const Field* firstMislaidField(const CodeGen& cg, const std::vector<Field>& fields) {
  const RecordSet& mislaid = mislaidRecords(cg);
  for (const Field& f : fields)
    if (mislaidField(f, mislaid)) return &f;
  return nullptr;
}

void requireCSize(const CodeGen& cg, const Name& name, std::string_view consequence) {
  if (typelibLayoutIsC(cg, name)) return;
  notImplementedError("The size of " + name.namespace_ + "." + name.name +
                      " in C is not known: the typelib lays out C's one-byte bool, which it "
                      "holds, as a four-byte gboolean, so " +
                      std::string(consequence) + ".");
}

}  // namespace corvane
