// Repairs applied to every item of the loaded API before bindings are
// generated from it. What a pass makes of an item depends on that item
// alone, and applying a pass twice gives what applying it once gives.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gir/Arg.h"
#include "gir/Callable.h"
#include "gir/Enumeration.h"
#include "gir/Method.h"
#include "gir/Property.h"
#include "load/API.h"

namespace corvane {

using APIItem = std::pair<Name, API>;

// The passes change the item (or the callable) they are given in place. No
// pass but `fixSymbolNaming` concerns the item's name, and that one
// computes the new name and leaves it to the caller to use.

// ---------------------------------------------------------------------------
// Closures, destroy notifiers and user data.
//
// Closure and destroy indexes count the parameters as the GIR file lists
// them. For an ordinary method that list does not include the instance
// argument, although the method's `args` begin with it; the passes below
// skip it when they match indexes with positions, so that the indexes keep
// the GIR's own base.

// In a callback type, a trailing untyped-pointer argument that names itself
// as its closure becomes the callback's user-data argument.
void fixCallbackUserData(API& api);
// `args` with the rule above applied; `start` is the position of `args[0]`.
void fixLast(std::int64_t start, std::vector<Arg>& args);

// In functions and methods, every user-data argument that names its callback
// hands the link to the callback argument, which then names it; user-data
// arguments and arguments without a scope keep no closure index.
void fixClosures(API& api);
// The same for one callable, whose `args` from position `uncounted` on are
// the GIR's parameters (1 for an ordinary method: its instance argument).
void fixCallableClosures(Callable& callable, std::size_t uncounted = 0);

// A destroy index on an argument without a closure index is dropped.
void checkClosureDestructors(API& api);
void checkCallableDestructors(Callable& callable);

// ---------------------------------------------------------------------------
// Names, prerequisites, properties and members.

// A constant whose name does not start with an upper-case letter gets the
// prefix "C'": the new name, or nothing for an item the pass leaves alone.
std::optional<Name> fixSymbolNaming(const Name& name, const API& api);

// An interface with properties or signals requires GObject.Object.
void detectGObject(API& api);

// Properties whose nullability is unknown take it from the owner's unique
// matching getter or setter.
void guessPropertyNullability(API& api);
void guessNullability(const std::vector<Method>& methods, Property& property);

// In a callback type of the namespace `ns` of version `version`, the
// arguments the table of C facts says C may pass NULL for (load/CFacts.h)
// may be null.
void markNullsCPasses(API& api, std::string_view ns, std::string_view version);

// The passes after `fixSymbolNaming`, none of which reads or changes the
// name, in this order: fixCallbackUserData, fixClosures,
// checkClosureDestructors, detectGObject, guessPropertyNullability,
// markNullsCPasses (of the namespace `ns` of version `version`).
void fixupContent(API& api, std::string_view ns, std::string_view version);

// Every item through that chain, in place: what fixing each pair up in
// ascending order into a new map gives, where a renamed item that lands on
// the name of another wins over it when it comes later in name order.
// `versions` gives the version of each namespace, by name.
void fixupInPlace(std::map<Name, API>& apis, const std::map<std::string, std::string>& versions);

// Nothing for a function marked as moved elsewhere; a type without its
// moved methods; anything else unchanged.
std::optional<API> dropMovedItems(API api);

// In a flags type, only the first member of each name stays.
APIItem dropDuplicatedFields(APIItem item);
std::vector<EnumerationMember> dropDuplicates(std::set<std::string> seen,
                                              std::vector<EnumerationMember> members);

}  // namespace corvane
