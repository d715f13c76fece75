// Names that would be defined twice: items of a namespace, and members of
// its types, whose bindings take a name an earlier one took already, and
// arguments of one callable that would be bound to the same variable.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Hash.h"
#include "conversions/TypePredicates.h"
#include "generators/DataTypes.h"
#include "generators/module/ModuleGen.h"
#include "generators/properties/Accessors.h"
#include "naming/GObject.h"
#include "naming/MemberNaming.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

using Space = BoundNames::Space;

using Claims = BoundNames::Claims;

std::string dotted(const Name& name) {
  return name.namespace_ + "." + name.name;
}

// The names of a callback type's binding: its C type, the type with closure
// arguments, the wrappers both ways, the function-pointer factory, the
// closure generator and the empty optional values.
void callbackClaims(const Callback& cb, const std::string& t, Claims& out) {
  out.push_back({Space::Type, t});
  out.push_back({Space::Type, callbackCType(t)});
  out.push_back({Space::Value, callbackNothing(t)});
  out.push_back({Space::Value, callbackDynamicWrapper(t)});
  out.push_back({Space::Value, callbackWrapperAllocator(t)});
  out.push_back({Space::Value, callbackHaskellToForeign(t)});
  out.push_back({Space::Value, callbackClosureGenerator(t)});
  if (callableHasClosures(cb.cbCallable)) {
    const std::string with = callbackHTypeWithClosures(t);
    out.push_back({Space::Type, with});
    out.push_back({Space::Value, callbackNothing(with)});
    out.push_back({Space::Value, callbackDropClosures(t)});
  }
}

// The wrapper type with its constructor, and the module of its own.
void typeClaims(const Name& name, const API& api, const std::string& t, Claims& out) {
  out.push_back({Space::Type, t});
  out.push_back({Space::Constructor, t});
  out.push_back({Space::Module, dotModulePath(submoduleLocation(name, api))});
  out.push_back({Space::Type, resolverName(t)});
}

void enumerationClaims(const Name& name, const Enumeration& e, const std::string& t, Claims& out) {
  out.push_back({Space::Type, t});
  for (std::string& c : enumConstructors(name, e)) out.push_back({Space::Constructor, c});
  if (e.enumErrorDomain) {
    out.push_back({Space::Value, domainCatcherName(t)});
    out.push_back({Space::Value, domainHandlerName(t)});
  }
}

// The names the binding of the item itself defines, apart from its
// members', each with the namespace it takes it in, added to `out`.
// `gobjectInterface` tells whether an interface descends from
// GObject.Object. A kind added to `API` stops the build here until it says
// what its binding defines.
void itemClaims(const Name& name, const API& api, bool gobjectInterface, Claims& out) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIConst>) {
          out.push_back({Space::Constructor, constantName(name)});
        } else if constexpr (std::is_same_v<X, APIFunction>) {
          out.push_back({Space::Value, functionName(name)});
        } else if constexpr (std::is_same_v<X, APICallback>) {
          callbackClaims(x.callback, upperName(name), out);
        } else if constexpr (std::is_same_v<X, APIEnum>) {
          enumerationClaims(name, x.enumeration, upperName(name), out);
        } else if constexpr (std::is_same_v<X, APIFlags>) {
          enumerationClaims(name, x.flags.enumeration, upperName(name), out);
        } else if constexpr (std::is_same_v<X, APIInterface>) {
          const std::string t = upperName(name);
          typeClaims(name, api, t, out);
          out.push_back({Space::Type, className(name)});
          if (gobjectInterface) {
            out.push_back({Space::Value, castName(name)});
            out.push_back({Space::Type, attributeListName(name)});
          }
          out.push_back({Space::Type, signalListName(name)});
        } else if constexpr (std::is_same_v<X, APIObject>) {
          const std::string t = upperName(name);
          typeClaims(name, api, t, out);
          out.push_back({Space::Type, className(name)});
          out.push_back({Space::Value, castName(name)});
          out.push_back({Space::Type, attributeListName(name)});
          out.push_back({Space::Type, signalListName(name)});
        } else {
          static_assert(isAmong<X, APIStruct, APIUnion>);
          if constexpr (std::is_same_v<X, APIStruct>) {
            if (isHiddenStruct(name, x.struct_)) return;
          }
          typeClaims(name, api, upperName(name), out);
          out.push_back({Space::Type, attributeListName(name)});
          out.push_back({Space::Value, zeroConstructorName(name)});
        }
      },
      api.v);
}

// The names of each member's bindings, added to `out`.
void methodClaims(const Name& owner, const Method& m, Claims& out) {
  out.push_back({Space::Value, functionName(methodWrapperName(owner, m))});
  out.push_back({Space::Type, methodInfoTypeName(owner, m)});
}

void propertyClaims(const Name& owner, const Property& p, bool labelled, Claims& out) {
  // Which accessors a property gets, as its binding decides (a writable one
  // may get a clear function).
  const PropertyFacts facts = propertyFacts(p);
  if (facts.readable) out.push_back({Space::Value, propertyAccessorName("get", owner, p)});
  if (facts.writable) {
    out.push_back({Space::Value, propertyAccessorName("set", owner, p)});
    out.push_back({Space::Value, propertyAccessorName("clear", owner, p)});
  }
  if (facts.writable || facts.constructOnly)
    out.push_back({Space::Value, propertyAccessorName("construct", owner, p)});
  out.push_back({Space::Type, propertyInfoTypeName(owner, p)});
  if (labelled) out.push_back({Space::Value, propertyLabelProxyName(owner, p)});
}

void signalClaims(const Name& owner, const Signal& s, Claims& out) {
  SignalNames names = signalNames(owner, s);
  out.push_back({Space::Type, names.handlerType});
  out.push_back({Space::Type, callbackCType(names.handlerType)});
  out.push_back({Space::Value, callbackWrapperAllocator(names.handlerType)});
  out.push_back({Space::Value, callbackHaskellToForeign(names.handlerType)});
  out.push_back({Space::Value, std::move(names.onName)});
  out.push_back({Space::Value, std::move(names.afterName)});
  out.push_back({Space::Type, signalInfoTypeName(owner, s)});
}

void fieldClaims(const Name& owner, const Field& f, Claims& out) {
  out.push_back({Space::Value, fieldAccessorName("get", owner, f.fieldName)});
  out.push_back({Space::Value, fieldAccessorName("set", owner, f.fieldName)});
  out.push_back({Space::Value, fieldAccessorName("clear", owner, f.fieldName)});
  out.push_back({Space::Type, fieldInfoTypeName(owner, f.fieldName)});
  out.push_back({Space::Value, fieldLabelProxyName(owner, f.fieldName)});
}

// The members of a type whose bindings are written: methods (of a class,
// or of a type that leaves some to functions), properties, signals, fields.
struct TypeMembers : MembersOf<const API> {
  bool methodsOfClass = false;
};

TypeMembers typeMembers(const CodeGen& cg, const Name& name, const API& api,
                        bool gobjectInterface) {
  TypeMembers m{membersOf(api)};
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIInterface>) {
          // Only an interface below GObject.Object has property bindings.
          if (!gobjectInterface) m.properties = nullptr;
        } else if constexpr (std::is_same_v<X, APIObject>) {
          m.methodsOfClass = true;
          if (!isGObject(cg, TInterface{name})) {
            m.properties = nullptr;
            m.signals = nullptr;
          }
        } else if constexpr (std::is_same_v<X, APIStruct>) {
          if (isHiddenStruct(name, x.struct_)) m = TypeMembers{};
        } else {
          static_assert(
              isAmong<X, APIUnion, APIConst, APIFunction, APICallback, APIEnum, APIFlags>);
        }
      },
      api.v);
  return m;
}

// The callable an item is itself, apart from its members': a function's
// or a callback type's. A kind added to `API` stops the build here until it
// says whether it is one.
template <class A>
auto* ownCallable(A& api) {
  using C = std::conditional_t<std::is_const_v<A>, const Callable, Callable>;
  return std::visit(
      [](auto& x) -> C* {
        using X = std::remove_cvref_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIFunction>) {
          return &x.function.fnCallable;
        } else if constexpr (std::is_same_v<X, APICallback>) {
          return &x.callback.cbCallable;
        } else {
          static_assert(isAmong<X, APIConst, APIEnum, APIFlags, APIInterface, APIObject, APIStruct,
                                APIUnion>);
          return nullptr;
        }
      },
      api.v);
}

// How an error message shows a claimant.
std::string shown(const BoundNames::Claimant& c) {
  if (!c.kind) return dotted(*c.owner);
  const char* sep = *c.kind == MemberKind::Property ? ":"
                    : *c.kind == MemberKind::Signal ? "::"
                                                    : ".";
  return dotted(*c.owner) + sep + std::string(c.member);
}

// The name of the import a wrapper of the C symbol calls, which its
// parameters must leave free; none for a symbol that is no C identifier
// (the wrapper's error).
std::optional<std::string> calledImport(const std::string& symbol) {
  if (!isCIdentifier(symbol)) return std::nullopt;
  return foreignImportName("", symbol);
}

// Renames the later of the arguments that would be bound to the same
// variable, and an argument that would take the name of the import its
// wrapper calls (`called`), until each has one of its own: "x" then "x_2",
// whose variable is "x2". Whether anything changed.
bool distinctArgNames(Callable& callable, const std::optional<std::string>& called) {
  std::vector<std::string> taken;
  taken.reserve(callable.args.size() + 1);
  if (called) taken.push_back(*called);
  const auto fresh = [&](const std::string& v) {
    for (const std::string& t : taken) {
      if (t == v) return false;
    }
    return true;
  };
  bool changed = false;
  for (Arg& a : callable.args) {
    std::string v = escapedArgName(a);
    if (!fresh(v)) {
      const std::string original = a.argCName;
      for (int k = 2; !fresh(v); ++k) {
        a.argCName = original + "_" + std::to_string(k);
        v = escapedArgName(a);
      }
      changed = true;
    }
    taken.push_back(std::move(v));
  }
  return changed;
}

// Whether two arguments of the callable would be bound to the same variable,
// or one to the name of the import of `symbol` its wrapper calls.
bool repeatsArgNames(const Callable& callable, const std::string* symbol = nullptr) {
  const std::vector<Arg>& args = callable.args;
  if (args.empty() || (args.size() < 2 && symbol == nullptr)) return false;
  std::vector<std::string> names;
  names.reserve(args.size());
  // An import's name holds "_", and few variables do.
  bool underscored = false;
  for (const Arg& a : args) {
    names.push_back(escapedArgName(a));
    underscored = underscored || names.back().find('_') != std::string::npos;
  }
  for (std::size_t i = 1; i < names.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (names[i] == names[j]) return true;
    }
  }
  if (symbol == nullptr || !underscored) return false;
  const std::optional<std::string> called = calledImport(*symbol);
  if (!called) return false;
  for (const std::string& n : names) {
    if (n == *called) return true;
  }
  return false;
}

const std::string* symbolOf(const Method& m) {
  return &m.methodSymbol;
}
const std::string* symbolOf(const Signal&) {
  return nullptr;
}

template <class T, class F>
bool anyRepeats(const std::vector<T>& members, F callable) {
  for (const T& m : members) {
    if (repeatsArgNames(callable(m), symbolOf(m))) return true;
  }
  return false;
}

const Callable& methodCallable(const Method& m) {
  return m.methodCallable;
}
const Callable& signalCallable(const Signal& s) {
  return s.sigCallable;
}

// Whether some callable of the item repeats a variable.
bool repeatsArgNames(const API& api) {
  if (const Callable* c = ownCallable(api)) {
    const auto* f = api.as<APIFunction>();
    return repeatsArgNames(*c, f != nullptr ? &f->function.fnSymbol : nullptr);
  }
  const MembersOf<const API> m = membersOf(api);
  return (m.methods && anyRepeats(*m.methods, methodCallable)) ||
         (m.signals && anyRepeats(*m.signals, signalCallable));
}

bool distinctMethodArgNames(std::vector<Method>& methods) {
  bool changed = false;
  for (Method& m : methods)
    changed = distinctArgNames(m.methodCallable, calledImport(m.methodSymbol)) || changed;
  return changed;
}

bool distinctSignalArgNames(std::vector<Signal>& signals) {
  bool changed = false;
  for (Signal& s : signals) changed = distinctArgNames(s.sigCallable, std::nullopt) || changed;
  return changed;
}

}  // namespace

namespace {

// Blocks of the names' texts: a namespace's names fill a few.
constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace

std::string_view BoundNames::keep(std::string_view text) {
  if (text.size() > blockLeft_ || next_ == nullptr) {
    const std::size_t size = std::max(kBlockSize, text.size());
    blocks_.push_back(std::make_unique<char[]>(size));
    next_ = blocks_.back().get();
    blockLeft_ = size;
  }
  char* at = next_;
  std::memcpy(at, text.data(), text.size());
  next_ += text.size();
  blockLeft_ -= text.size();
  return {at, text.size()};
}

std::optional<CGError> BoundNames::take(const Claims& names, const Claimant& claimant) {
  for (const auto& [space, n] : names) {
    if (const std::uint32_t* taker = taken_.find(SpacedName{space, n})) {
      return CGError{CGErrorBadIntrospectionInfo{
          "“" + shown(claimant) + "” gives the Haskell name “" + n + "” of “" +
          shown(claimants_[*taker]) + "”, which is bound already."}};
    }
  }
  const auto index = static_cast<std::uint32_t>(claimants_.size());
  claimants_.push_back(claimant);
  // A claimant that names one name twice keeps the first (the second's
  // copy of the text is left unused).
  for (const auto& [space, n] : names) taken_.tryEmplace(SpacedName{space, keep(n)}, index);
  return std::nullopt;
}

BoundNames::BoundNames() {
  // A namespace of a thousand items binds tens of thousands of names: the
  // table starts with room for a large one.
  taken_.reserve(std::size_t{1} << 14);
}

BoundNames::Claimed BoundNames::claim(const CodeGen& cg, const Name& name, const API& api) {
  Claimed claimed;
  const auto* iface = api.as<APIInterface>();
  const bool gobjectInterface =
      iface != nullptr && interfaceDescendsFromGObject(cg, name, iface->interface);
  scratch_.clear();
  itemClaims(name, api, gobjectInterface, scratch_);
  claimed.item = take(scratch_, Claimant{&name, std::nullopt, {}});
  if (claimed.item) return claimed;
  const TypeMembers members = typeMembers(cg, name, api, gobjectInterface);
  // The members whose names were taken, by kind and GIR name: a refused
  // member is the first of its name when none of them has it (the lists of
  // members leave the name out then).
  std::vector<std::pair<MemberKind, const std::string*>> written;
  const auto claimMember = [&](MemberKind kind, std::size_t index, const std::string& member) {
    if (std::optional<CGError> e = take(scratch_, Claimant{&name, kind, member})) {
      bool first = true;
      for (const auto& [k, n] : written) first = first && !(k == kind && *n == member);
      claimed.members.push_back(RefusedMember{kind, index, member, std::move(*e), first});
      return false;
    }
    written.emplace_back(kind, &member);
    return true;
  };
  std::vector<const Method*> kept;
  if (members.methods != nullptr) {
    for (std::size_t i = 0; i < members.methods->size(); ++i) {
      const Method& m = (*members.methods)[i];
      if (isLeftToFunction(cg, members.methodsOfClass, m)) {
        kept.push_back(&m);
        continue;
      }
      scratch_.clear();
      methodClaims(name, m, scratch_);
      if (claimMember(MemberKind::Method, i, m.methodName.name)) kept.push_back(&m);
    }
  }
  if (members.properties != nullptr) {
    MethodLabels labels;
    labels.reserve(kept.size());
    for (const Method* m : kept) labels.push_back(lowerName(m->methodName));
    sortMethodLabels(labels);
    for (std::size_t i = 0; i < members.properties->size(); ++i) {
      const Property& p = (*members.properties)[i];
      // A name of hyphens only gives no names; the generator reports it.
      if (hyphensToCamelCase(p.propName).empty()) continue;
      scratch_.clear();
      propertyClaims(name, p, !propertyLabelLeftOut(p, labels), scratch_);
      claimMember(MemberKind::Property, i, p.propName);
    }
  }
  if (members.signals != nullptr) {
    for (std::size_t i = 0; i < members.signals->size(); ++i) {
      const Signal& s = (*members.signals)[i];
      if (signalHaskellName(s.sigName).empty()) continue;
      scratch_.clear();
      signalClaims(name, s, scratch_);
      claimMember(MemberKind::Signal, i, s.sigName);
    }
  }
  if (members.fields != nullptr) {
    for (std::size_t i = 0; i < members.fields->size(); ++i) {
      const Field& f = (*members.fields)[i];
      if (!isFieldShown(f)) continue;
      scratch_.clear();
      fieldClaims(name, f, scratch_);
      claimMember(MemberKind::Field, i, f.fieldName);
    }
  }
  return claimed;
}

CGError repeatedNameError(const Name& name) {
  return CGError{CGErrorBadIntrospectionInfo{"The namespace declares “" + dotted(name) +
                                             "” more than once; the first is bound."}};
}

std::optional<API> withDistinctArgNames(const API& api) {
  if (!repeatsArgNames(api)) return std::nullopt;
  API copy = api;
  bool changed = false;
  if (Callable* c = ownCallable(copy)) {
    const auto* f = copy.as<APIFunction>();
    changed =
        distinctArgNames(*c, f != nullptr ? calledImport(f->function.fnSymbol) : std::nullopt);
  } else {
    const MembersOf<API> m = membersOf(copy);
    if (m.methods) changed = distinctMethodArgNames(*m.methods);
    if (m.signals) changed = distinctSignalArgNames(*m.signals) || changed;
  }
  return changed ? std::optional<API>(std::move(copy)) : std::nullopt;
}

}  // namespace corvane
