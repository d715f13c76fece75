// The boxed types of the namespaces read against what the reading says of
// the copy function each registers. The binding makes a zero-filled value
// of a boxed type, and the memory a caller provides for one, as the boxed
// copy of a zeroed block, which it then frees: a type whose copy is no
// copy (it gives back the block it is given, or calls through a pointer
// the block holds, reads past the block's public size, or needs a pointer
// the block holds as NULL) must be decided by a row of the table of C
// facts for its C type, one that refuses those forms.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ckeeps/KeepsFile.h"
#include "ckeeps/join/Join.h"
#include "load/API.h"
#include "load/CFacts.h"

namespace corvane::ckeeps {

struct BoxedJoin {
  std::size_t types = 0;      // boxed structures and unions with a get-type function
  std::size_t read = 0;       // of which the reading found the registration
  std::size_t notCopies = 0;  // of which the copy makes no value of its own of a zeroed block
  std::vector<std::string> decided;
  // Of the readings of a zeroed block, those of a type the GIR gives no
  // size: the binding makes no zero-filled block of it (no zero-filled
  // constructor, no memory a caller provides), so nothing reads one.
  std::vector<std::string> withoutSize;
  std::vector<std::string> undecided;
  std::vector<std::string> unread;  // registered, the copy function's body not read
};

namespace boxed {

struct BoxedRecord {
  bool boxed = false;
  std::optional<std::string> getType;
  std::optional<std::string> cType;
  int size = 0;
};

inline BoxedRecord recordOf(const API& api) {
  if (const auto* s = api.as<APIStruct>())
    return {s->struct_.structIsBoxed.get(), s->struct_.structTypeInit, s->struct_.structCType,
            s->struct_.structSize.get()};
  if (const auto* u = api.as<APIUnion>())
    return {u->union_.unionIsBoxed, u->union_.unionTypeInit, u->union_.unionCType,
            u->union_.unionSize.get()};
  return {};
}

inline bool decidedByTable(const FactLookup& factsOf, const std::optional<std::string>& cType) {
  if (!cType) return false;
  const auto facts = factsOf(*cType);
  return std::any_of(facts.begin(), facts.end(), [](const CFact& f) {
    return cFactKindRecord(f.kind).subject == CFactSubject::BoxedType;
  });
}

}  // namespace boxed

// Joins the boxed structures and unions of the items (pairs of a Name and
// an API, as a loaded namespace holds them) with the reading's `boxed`
// records.
template <class Items>
void joinBoxedCopies(const Items& items, const FactLookup& factsOf, const KeepsFile& keeps,
                     BoxedJoin& out) {
  for (const auto& [name, api] : items) {
    const boxed::BoxedRecord r = boxed::recordOf(api);
    if (!r.boxed || !r.getType) continue;
    ++out.types;
    // By get-type function, or, where the GIR names another function
    // that gives the same type (g_variant_type_get_gtype), by the name
    // registered, which is the C type's.
    auto it = std::find_if(keeps.boxed.begin(), keeps.boxed.end(),
                           [&](const BoxedCopyFact& b) { return b.getType == *r.getType; });
    if (it == keeps.boxed.end() && r.cType)
      it = std::find_if(keeps.boxed.begin(), keeps.boxed.end(),
                        [&](const BoxedCopyFact& b) { return b.typeName == *r.cType; });
    if (it == keeps.boxed.end()) continue;
    ++out.read;
    if (it->verdict == "copy") continue;
    const std::string line = name.namespace_ + "." + name.name + " (" + r.cType.value_or("?") +
                             ", " + std::to_string(r.size) + " bytes): " + it->copy + ", " +
                             it->verdict + ", registered at " + it->where +
                             (it->witness.empty() ? "" : "; witness " + it->witness);
    if (it->verdict == "unread") {
      out.unread.push_back(line);
      continue;
    }
    ++out.notCopies;
    if (r.size == 0 && (it->verdict == "reads-beyond" || it->verdict == "needs-field") &&
        !boxed::decidedByTable(factsOf, r.cType)) {
      out.withoutSize.push_back(line);
      continue;
    }
    (boxed::decidedByTable(factsOf, r.cType) ? out.decided : out.undecided).push_back(line);
  }
}

}  // namespace corvane::ckeeps
