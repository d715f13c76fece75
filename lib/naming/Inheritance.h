// The methods, properties and signals an object or interface offers besides
// its own: those of its ancestor classes and implemented interfaces (an
// object), or of the types it requires (an interface), one per name.
//
// The member lists hold pointers to the member records, not copies: into
// the loaded APIs, and for an interface's own members into the record given
// to `fullInterfaceInheritableList`. Both must outlive the lists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "codegen/CodeGen.h"
#include "gir/BasicTypes.h"
#include "gir/Interface.h"
#include "gir/Method.h"
#include "gir/Object.h"
#include "gir/Property.h"
#include "gir/Signal.h"
#include "load/API.h"

namespace corvane {

// What the generic operations need of a member kind.
template <class M>
struct Inheritable;

template <>
struct Inheritable<Method> {
  static const std::vector<Method>& ifInheritables(const Interface& i) { return i.ifMethods; }
  static const std::vector<Method>& objInheritables(const Object& o) { return o.objMethods; }
  static const std::string& iName(const Method& m) { return m.methodName.name; }
  static constexpr MemberKind kind = MemberKind::Method;
  // Whether the member is left out of a looked-up type's own members.
  static bool moved(const Method& m) { return m.methodMovedTo.has_value(); }
};

template <>
struct Inheritable<Property> {
  static const std::vector<Property>& ifInheritables(const Interface& i) { return i.ifProperties; }
  static const std::vector<Property>& objInheritables(const Object& o) { return o.objProperties; }
  static const std::string& iName(const Property& p) { return p.propName; }
  static constexpr MemberKind kind = MemberKind::Property;
  static bool moved(const Property&) { return false; }
};

template <>
struct Inheritable<Signal> {
  static const std::vector<Signal>& ifInheritables(const Interface& i) { return i.ifSignals; }
  static const std::vector<Signal>& objInheritables(const Object& o) { return o.objSignals; }
  static const std::string& iName(const Signal& s) { return s.sigName; }
  static constexpr MemberKind kind = MemberKind::Signal;
  static bool moved(const Signal&) { return false; }
};

// A member and the object or interface that declares it.
template <class M>
struct Inherited {
  Name owner;
  const M* member;
};

// The same with the owner's name viewed where the loaded APIs (or the
// caller) keep it, for a list read while they stand: a class deep in a
// hierarchy lists hundreds of members, and each Inherited copies a name.
template <class M>
struct InheritedView {
  const Name* owner;
  const M* member;
};

// The ancestor classes of the named type, nearest first, with
// GObject.InitiallyUnowned replaced by GObject.Object; empty for a type that
// is not an object.
std::vector<Name> instanceTree(const APIMap& apis, const Name& name);
std::vector<Name> instanceTree(const CodeGen& cg, const Name& name);

// The members of the kind that the named object or interface declares,
// moved methods left out.
template <class M>
std::vector<Inherited<M>> apiInheritables(const APIMap& apis, const Name& name);

// The unmerged member lists: the object's own members, then its ancestors'
// (nearest first), then its implemented interfaces' own members.
template <class M>
std::vector<Inherited<M>> fullObjectInheritableList(const APIMap& apis, const Name& name,
                                                    const Object& object);
// The interface's own members, then the full lists of its prerequisites.
template <class M>
std::vector<Inherited<M>> fullInterfaceInheritableList(const APIMap& apis, const Name& name,
                                                       const Interface& iface);
// The full list of the named interface or object.
template <class M>
std::vector<Inherited<M>> fullAPIInheritableList(const APIMap& apis, const Name& name);

// One member per name, the first one met, in ascending name order. Two
// different members under one name are reported in `comments` (three comment
// lines of generated code) when `report` is set.
template <class M>
struct MergedInheritables {
  std::vector<Inherited<M>> members;
  std::vector<std::string> comments;
};
template <class M>
MergedInheritables<M> removeDuplicates(bool report, const std::vector<Inherited<M>>& members);

// Whether a namespace function that was not moved has the C symbol.
bool isFunctionSymbol(const CodeGen& cg, const std::string& symbol);
// Whether the method is left to the namespace function that binds its C
// symbol: an interface, structure or union has no binding of its own for
// such a method, a class (`ofClass`) keeps its own.
bool isLeftToFunction(const CodeGen& cg, bool ofClass, const Method& m);

// The merged lists the generators write for objects and interfaces, of the
// members that are written: none of an owner the generation does not write
// (`ItemFates::unwrittenItem`), no member it leaves out
// (`ItemFates::isUnwrittenMember`), no method left to a function. Conflicting
// properties and signals are reported in the module being generated;
// conflicting methods are not. The method lists view their owners' names
// where the loaded APIs keep them (a class deep in a hierarchy lists
// hundreds of methods).
std::vector<InheritedView<Method>> fullObjectMethodList(CodeGen& cg, const Name& name,
                                                        const Object& object);
std::vector<Inherited<Property>> fullObjectPropertyList(CodeGen& cg, const Name& name,
                                                        const Object& object);
// `fullObjectMethodList`, with the merged list of each class's own and its
// ancestors' methods kept for its subclasses: every subclass of a class
// lists the class's methods again, and merges only its own into them. A
// kept list is used again while the classes it is made of are written or
// not as they were; the members left out must not change meanwhile (they
// are decided before anything is written).
class ClassMethodLists {
 public:
  ClassMethodLists();
  ClassMethodLists(const ClassMethodLists&) = delete;
  ClassMethodLists& operator=(const ClassMethodLists&) = delete;
  ~ClassMethodLists();

  std::vector<InheritedView<Method>> objectList(CodeGen& cg, const Name& name,
                                                const Object& object);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

std::vector<Inherited<Signal>> fullObjectSignalList(CodeGen& cg, const Name& name,
                                                    const Object& object);
std::vector<InheritedView<Method>> fullInterfaceMethodList(CodeGen& cg, const Name& name,
                                                           const Interface& iface);
std::vector<Inherited<Property>> fullInterfacePropertyList(CodeGen& cg, const Name& name,
                                                           const Interface& iface);
std::vector<Inherited<Signal>> fullInterfaceSignalList(CodeGen& cg, const Name& name,
                                                       const Interface& iface);

}  // namespace corvane
