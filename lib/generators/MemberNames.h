// The names the lists of all members of a type (its own and the inherited
// ones) spell for every member: the method list, the attribute list and the
// signal list. Every subclass of a class lists the class's members again,
// so a generation computes each member's names once and keeps them here.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "codegen/CodeGen.h"
#include "gir/Method.h"
#include "gir/Property.h"
#include "gir/Signal.h"
#include "naming/Inheritance.h"

namespace corvane {

class MemberNames {
 public:
  // What the lists need of the type that declares members.
  struct Owner {
    Name name;
    std::optional<std::string> modulePath;  // filled by `modulePath`
  };
  struct Names {
    std::string label;       // the member's label in the list
    std::string infoType;    // its information type, unqualified
    Owner* owner = nullptr;  // the declaring type
    // The member's link in the documentation's list of all members, made
    // by `methodLink` for the first list that shows it.
    mutable std::optional<std::string> link;
    // A method's line in a resolution family after the family's name:
    // " \"label\" o = " and its information type behind `resolutionPrefix`
    // (how the module of the list that made it refers to the owner's
    // types). Every subclass lists its ancestors' methods again, mostly
    // from modules that share the prefix.
    mutable std::string resolution;
    mutable std::string resolutionPrefix;
  };

  // The owner of that name, for `method`.
  Owner& owner(const Name& name);
  // Method: `methodLabel` and `methodInfoTypeName`. The owner is taken
  // as found by `owner`: a list finds each of its few owners once and
  // then looks up hundreds of methods.
  const Names& method(Owner& owner, const Method& m);
  // Property: its label as a quoted string literal, and the unqualified
  // name of its information type.
  const Names& property(const Name& owner, const Property& p);
  // Signal: its label, and the unqualified name of its information type.
  const Names& signal(const Name& owner, const Signal& s);

  // The dotted name of the owner's module.
  static const std::string& modulePath(const CodeGen& cg, Owner& owner);
  // A method's link in the list of all methods:
  // "[label](\"GI.Ns.Objects.Owner#g:method:label\")".
  // Inline: a list asks for every one of its members' links, made once.
  static const std::string& methodLink(const CodeGen& cg, const Names& n) {
    return n.link ? *n.link : makeMethodLink(cg, n);
  }

  // The method lists of the classes, each merged into its subclasses'.
  ClassMethodLists& classMethodLists() { return classMethodLists_; }

 private:
  // Entries are found by the member's record and checked against what
  // their names are made of, so that a record that took the place of
  // another one at the same address gets its own names.
  struct Entry {
    std::string memberName;
    Names names;
  };
  static const std::string& makeMethodLink(const CodeGen& cg, const Names& n);
  template <class F>
  const Names& find(std::unordered_map<const void*, Entry>& table, const Name& owner,
                    const void* member, const std::string& memberName, F&& make);

  std::unordered_map<const void*, Entry> methods_;
  std::unordered_map<const void*, Entry> properties_;
  std::unordered_map<const void*, Entry> signals_;
  std::map<Name, Owner> owners_;
  ClassMethodLists classMethodLists_;
};

// References from the current module to the symbols of one owner's module.
// When one turns out to be the bare symbol with nothing to record (the
// owner's own module, in the namespace being generated), so are all the
// others, which then skip the lookup.
class OwnerSymbols {
 public:
  OwnerSymbols(CodeGen& cg, const Name& owner) : cg_(cg), owner_(owner) {}
  // `qualifiedSymbol(cg, symbol, owner)`.
  std::string operator()(std::string symbol);

 private:
  CodeGen& cg_;
  const Name& owner_;
  bool bare_ = false;
};

// The names of one owner's type and module that the writers of its members
// share: each is computed for the first member that needs it and kept for
// the others.
class OwnerPages {
 public:
  OwnerPages(CodeGen& cg, const Name& owner) : cg_(cg), owner_(owner) {}
  // `upperName` of the owner.
  const std::string& typeName();
  // The dotted name of the owner's module.
  const std::string& modulePath();
  // The documentation page of the owner's module.
  const std::string& link();

 private:
  CodeGen& cg_;
  const Name& owner_;
  std::optional<std::string> typeName_;
  std::optional<std::string> modulePath_;
  std::optional<std::string> link_;
};

// How the current module refers to the information types of each owner:
// the first reference to an owner's goes through the naming (which records
// the import it needs), the later ones reuse its prefix. Only for the
// references of one list, written in one scope.
class OwnerPrefixes {
 public:
  // The prefix of references to symbols of the owner's module ("" or the
  // module's alias and "."); `reference` makes the first reference to
  // `bare`, one of them. Null when that reference is not `bare` behind a
  // prefix: the caller then uses the reference itself.
  template <class F>
  const std::string* prefix(const MemberNames::Owner* owner, std::string_view bare, F&& reference,
                            std::string& made) {
    auto it = prefixes_.find(owner);
    if (it != prefixes_.end()) return &it->second;
    made = reference();
    if (!made.ends_with(bare)) return nullptr;
    return &prefixes_.emplace(owner, made.substr(0, made.size() - bare.size())).first->second;
  }

  // The reference itself.
  template <class F>
  std::string qualify(const MemberNames::Owner* owner, std::string_view bare, F&& reference) {
    std::string made;
    const std::string* p = prefix(owner, bare, reference, made);
    if (p == nullptr) return made;
    std::string out;
    out.reserve(p->size() + bare.size());
    out.append(*p).append(bare);
    return out;
  }

 private:
  std::unordered_map<const MemberNames::Owner*, std::string> prefixes_;
};

}  // namespace corvane
