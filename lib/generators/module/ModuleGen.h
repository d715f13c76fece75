// The generators of the namespace driver: the modules of objects,
// interfaces, structures and unions, function and method bindings, and the
// overloading layer (method resolution, method information, signal lists).
// Each writes through the `CodeGen` emitters into the current module.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/FlatHashMap.h"
#include "base/Hash.h"
#include "codegen/CodeGen.h"
#include "generators/Callable.h"
#include "generators/MemberNames.h"
#include "generators/Signals.h"
#include "gir/Callable.h"
#include "gir/Function.h"
#include "gir/Interface.h"
#include "gir/Method.h"
#include "gir/Object.h"
#include "gir/Struct.h"
#include "gir/Union.h"
#include "load/API.h"
#include "naming/Inheritance.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Dispatch and the four type generators.

// Runs the generator of the item's kind, and nothing else. The generators of
// objects and interfaces keep the names of the members they list in
// `names` when given (the driver gives one for the whole namespace).
// What it gives is what the generator of a callback, enumeration or flags
// type found out (the others fail whole, or write their items).
BindingOutcome genAPI(CodeGen& cg, const Name& name, const API& api, MemberNames* names = nullptr);
// Writes the comment that the generator of the item's kind writes in the
// item's place when it refuses the item itself for `error`, if the kind
// has one of its own (enumerations, flags and interfaces do); whether it
// did.
bool writeKindRefusal(CodeGen& cg, const Name& name, const API& api, const CGError& error);

void genInterface(CodeGen& cg, const Name& name, const Interface& iface,
                  MemberNames* names = nullptr);
// Whether the interface descends from GObject.Object (is that class or
// requires a type that does): it then gets casts and properties.
bool interfaceDescendsFromGObject(const CodeGen& cg, const Name& name, const Interface& iface);
// The error of an interface that descends from GObject.Object but names no
// get-type function: it cannot be bound, and nothing may refer to it.
std::optional<CGError> interfaceTypeError(const CodeGen& cg, const Name& name,
                                          const Interface& iface);
// The comment of an interface refused whole for `error`, in its place.
void writeInterfaceRefusal(CodeGen& cg, const Name& name, const CGError& error);
void genObject(CodeGen& cg, const Name& name, const Object& obj, MemberNames* names = nullptr);
// A class structure or a "…Private" structure that is not forced visible
// writes nothing (`isHiddenStruct`).
void genStruct(CodeGen& cg, const Name& name, const Struct& s);
void genUnion(CodeGen& cg, const Name& name, const Union& u);

// ---------------------------------------------------------------------------
// Names defined twice.

// The names the bindings of a namespace's items define, claimed before
// anything is written, item by item in ascending `Name` order and within an
// item its own names first, then those of its members: methods, properties,
// signals, fields. A claimant whose binding would define a name an earlier
// one took is refused, with its error naming the earlier claimant: a whole
// item for the names of the item itself (`FooBar` and `Foo_bar` both give
// the type `FooBar`; the member `red` of `Color` and the record `ColorRed`
// both give the constructor `ColorRed`; a callback `C__Bar` gives the type
// `C_Bar` of the callback `Bar`), one member for its names (a function
// `frob_bar` and a method `Frob.bar` both give `frobBar`). Every module of a
// namespace is re-exported by its root, so a name is taken across modules.
// The names come from the naming functions the generators write them with.
class BoundNames {
 public:
  // What a name is bound as: types, data constructors with pattern
  // synonyms, values, and the modules of types are apart.
  enum class Space { Type, Constructor, Value, Module };
  // A member of a type that cannot have its names: `index` is its position
  // among the type's members of its `kind`; `first` is set when no member of
  // that kind and name kept its names (the lists of members leave the name
  // out then).
  struct RefusedMember {
    MemberKind kind;
    std::size_t index;
    std::string name;
    CGError error;
    bool first;
  };
  struct Claimed {
    std::optional<CGError> item;  // set when the item itself is refused
    std::vector<RefusedMember> members;
  };
  // The item's name and the names of its members must outlive the claims:
  // the claimants are shown from them only when a later one is refused.
  Claimed claim(const CodeGen& cg, const Name& name, const API& api);

  // Who took a name: an item, or a member of a type of the kind given.
  struct Claimant {
    const Name* owner;
    std::optional<MemberKind> kind;
    std::string_view member;
  };

  BoundNames();
  BoundNames(const BoundNames&) = delete;
  BoundNames& operator=(const BoundNames&) = delete;

  // The names a claimant's binding defines, each with the space it takes
  // it in.
  using Claims = std::vector<std::pair<Space, std::string>>;

 private:
  // Takes all of `names` for `claimant`, or none of them: the error names
  // the first one taken already.
  std::optional<CGError> take(const Claims& names, const Claimant& claimant);
  // A copy of `text` in the claims' own storage, which lives as long as
  // they do.
  std::string_view keep(std::string_view text);

  // A name taken in its space: a view of its copy.
  struct SpacedName {
    Space space;
    std::string_view name;
    friend bool operator==(const SpacedName&, const SpacedName&) = default;
  };
  struct SpacedNameHash {
    std::size_t operator()(const SpacedName& n) const {
      return mixText(static_cast<std::size_t>(n.space) + 1, n.name);
    }
  };
  // Every name taken, with the position of its claimant in `claimants_`.
  FlatHashMap<SpacedName, std::uint32_t, SpacedNameHash> taken_;
  std::vector<Claimant> claimants_;
  // The texts of the names taken, packed in blocks.
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t blockLeft_ = 0;
  // The names of the claimant being claimed, reused from one to the next.
  Claims scratch_;
};

// The error of an item whose name an earlier item of its namespace has too.
CGError repeatedNameError(const Name& name);

// The item with the later of the arguments of each callable that would be
// bound to the same variable renamed apart; none when no callable of it has
// such arguments.
std::optional<API> withDistinctArgNames(const API& api);

// ---------------------------------------------------------------------------
// Functions and methods.

// A function's header, foreign import and wrapper as one group, or its error
// comment; nothing for a moved function.
void genFunction(CodeGen& cg, const Name& name, const Function& f);

// The callable a method's wrapper is generated from: a constructor of a
// GObject-derived result returns the owner; an ordinary method counts its
// instance argument in every argument index and takes it as an input.
Callable methodWrapperCallable(const Name& owner, const Method& m, bool returnsGObject);

// What the method-information instances of one type's methods share: the
// owner's module, its documentation page and how the module refers to the
// information types. Each is computed for the first method that needs it
// and kept for the type's other methods.
class MethodInfoOwner {
 public:
  MethodInfoOwner(CodeGen& cg, const Name& owner) : cg_(cg), owner_(owner), pages_(cg, owner) {}

  const Name& owner() const { return owner_; }
  // The dotted name of the owner's module.
  const std::string& modulePath() { return pages_.modulePath(); }
  // The documentation page of the owner's module.
  const std::string& link() { return pages_.link(); }
  // `methodInfoName` of a method of the owner whose label is `label`.
  std::string infoName(const Method& m, const std::string& label);

 private:
  CodeGen& cg_;
  const Name& owner_;
  OwnerPages pages_;
  // Set once a reference turned out to be the bare name with nothing to
  // record: the later ones are the same.
  bool bare_ = false;
};

// A method's header lines, wrapper, export and method information. Catches
// nothing.
void genMethod(CodeGen& cg, const Name& owner, const Method& m);
void genMethod(CodeGen& cg, MethodInfoOwner& owner, const Method& m);

// The three forms of the loop over a type's own methods.
enum class MethodsLoop { Interface, Object, StructOrUnion };
// Generates each method under its own error handler; gives the methods that
// were generated (only meaningful for structures and unions), viewing
// `owner` and `methods`.
std::vector<InheritedView<Method>> genMethods(CodeGen& cg, const Name& owner,
                                              const std::vector<Method>& methods, MethodsLoop form);

// ---------------------------------------------------------------------------
// Type declarations.

// The managed-pointer newtype of `typeName` and its accessor instance.
void genNewtype(CodeGen& cg, const std::string& typeName);

// The get-type import, the type identity, the "Is" class with its parent
// types and the cast function; gives the name of the imported get-type
// function.
std::string genCasts(CodeGen& cg, const Name& name, const std::string& typeInit,
                     const std::vector<Name>& parents);

// The GValue instance of the optional wrapped type.
void genGValueInstance(CodeGen& cg, const Name& name, const std::string& gtype,
                       const std::string& wrap, const std::string& get, const std::string& set);

// The type-level lists of every signal of a type, own and inherited.
void genObjectSignals(CodeGen& cg, const Name& name, const Object& obj,
                      MemberNames* names = nullptr);
void genInterfaceSignals(CodeGen& cg, const Name& name, const Interface& iface,
                         MemberNames* names = nullptr);

// ---------------------------------------------------------------------------
// The overloading layer.

// The label of a method: its value name.
std::string methodLabel(const Method& m);
// The method-information type of a method declared by `owner`, unqualified.
std::string methodInfoTypeName(const Name& owner, const Method& m);
// The same as the current module refers to it (recording the import).
std::string methodInfoName(CodeGen& cg, const Name& owner, const Method& m);
// "Resolve" + type name + "Method".
std::string resolverName(const std::string& typeName);

// The ordinary methods of a list split by their GIR name: neither "get_"
// nor "set_" first, "get_" first, "set_" first; each in list order. The
// members are held by address into the list.
struct MethodGroups {
  std::vector<const InheritedView<Method>*> plain;
  std::vector<const InheritedView<Method>*> getters;
  std::vector<const InheritedView<Method>*> setters;
};
MethodGroups methodGroups(const std::vector<InheritedView<Method>>& methods);

// The resolution family, the label and record-field instances and the
// method list of the Methods section. The list views its owners' names: the
// list of a class deep in a hierarchy is long, and a copied member would
// copy its owner's name.
void genMethodList(CodeGen& cg, const Name& name, const std::vector<InheritedView<Method>>& methods,
                   MemberNames* names = nullptr);

// The method-information type of an ordinary method and its two instances;
// nothing for constructors and member functions. `bound` is the callable
// the method's wrapper was generated from, `label` the method's label and
// `written` the wrapper itself.
void genMethodInfo(CodeGen& cg, MethodInfoOwner& owner, const Method& m, const Callable& bound,
                   const std::string& label, const WrittenWrapper& written);

// A method-information type whose instances demand the unsupported-method
// constraint, for a method whose binding failed.
void genUnsupportedMethodInfo(CodeGen& cg, const Name& name, const Method& m);

}  // namespace corvane
