/*
 * Turns the references found in documentation into links to the generated Haskell binding. linkKey
 * reduces a reference to a small key of text views, and addAPILinks gives each loaded item's keys
 * in that same form, so both sides must put the same texts in the same order. An item's link is
 * stored as a recipe of name, record and member, which LinkTarget::get turns into a Hyperlink on
 * first look-up. Keys and recipes point into the items, which must therefore stay in place while
 * the map lives. Fixed links go in after the items, so that they win. CodeGen::getC2HMap builds
 * the map once and caches it.
 */
#include "naming/CtoHaskellMap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

#include "base/Hash.h"
#include "base/Text.h"
#include "base/Util.h"
#include "naming/SymbolNaming.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Hyperlink& h) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, ValueIdentifier>) {
          p.constructor(d, "ValueIdentifier", x.identifier);
        } else if constexpr (std::is_same_v<X, TypeIdentifier>) {
          p.constructor(d, "TypeIdentifier", x.identifier);
        } else if constexpr (std::is_same_v<X, ModuleLink>) {
          p.constructor(d, "ModuleLink", x.module);
        } else {
          // The last branch takes whatever alternative remains, so a new kind of link without
          // label, module and anchor fails to compile here until it has a branch of its own.
          p.constructor(d, "ModuleLinkWithAnchor", x.label, x.module, x.anchor);
        }
      },
      h.v);
}

namespace {

// The position of `T` among the alternatives of `V`.
template <class T, class... Ts>
constexpr std::uint8_t positionIn(const std::variant<Ts...>*) {
  // The fold stops at the first match, and i grows by one for each alternative passed over: for
  // the third type of a variant it ends at 2. A type that is not in the variant gives 0xff.
  std::uint8_t i = 0;
  const bool found = ((std::is_same_v<T, Ts> || (++i, false)) || ...);
  return found ? i : 0xff;
}

// The key kind of an alternative whose name, if any, is absolute.
template <class T>
constexpr std::uint8_t kKind = 2 * positionIn<T>(static_cast<const decltype(CRef::v)*>(nullptr));

// The two texts of a reference name, and whether it is relative.
struct NameTexts {
  // Held as 0 or 1 so that named can add it straight to the even kind.
  std::uint8_t relative;
  std::string_view namespace_;
  std::string_view name;
};
// The result views the texts of n, which must outlive it. A name that is not relative is
// dereferenced as absolute without a check, so a third alternative of DocSymbolName would need a
// branch here.
NameTexts texts(const DocSymbolName& n) {
  if (const auto* r = n.as<RelativeName>()) return {1, {}, r->name};
  const auto& a = *n.as<AbsoluteName>();
  return {0, a.namespace_, a.name};
}

// Builds the key of a reference whose owner is a DocSymbolName. An alternative at position 3 gets
// kind 6 for an absolute name and 7 for a relative one, so a relative name never meets an absolute
// one that has an empty namespace.
template <class T>
LinkKey named(const DocSymbolName& n, std::string_view member = {}) {
  const NameTexts t = texts(n);
  return LinkKey{static_cast<std::uint8_t>(kKind<T> + t.relative), t.namespace_, t.name, member};
}

}  // namespace

// Covers the same four fields as the equality of LinkKey, so equal keys hash alike whether their
// texts lie in an item, in a reference or in the map's own store.
std::size_t LinkKeyHash::operator()(const LinkKey& key) const noexcept {
  return mixText(mixText(mixText(key.kind, key.a), key.b), key.c);
}

// The key views the texts of ref and is good only while ref lives; insert_or_assign passes it
// through owned before storing it. Each branch must fill its fields in the order ItemLinks uses
// for that kind, or look-ups silently miss.
LinkKey linkKey(const CRef& ref) {
  return std::visit(
      [](const auto& r) -> LinkKey {
        using R = std::decay_t<decltype(r)>;
        constexpr std::uint8_t k = kKind<R>;
        if constexpr (std::is_same_v<R, FunctionRef>) {
          return named<R>(r.function);
        } else if constexpr (std::is_same_v<R, OldFunctionRef>) {
          return {k, r.symbol};
        } else if constexpr (std::is_same_v<R, MethodRef>) {
          return named<R>(r.owner, r.method);
        } else if constexpr (std::is_same_v<R, ParamRef>) {
          return {k, r.param};
        } else if constexpr (std::is_same_v<R, ConstantRef>) {
          return {k, r.constant};
        } else if constexpr (std::is_same_v<R, SignalRef>) {
          return named<R>(r.owner, r.signal);
        } else if constexpr (std::is_same_v<R, OldSignalRef>) {
          // Old-style references name the owner by one C name, so the C type goes in the first
          // text and the member in the second, where named puts namespace, name and member.
          return {k, r.cType, r.signal};
        } else if constexpr (std::is_same_v<R, LocalSignalRef>) {
          return {k, r.signal};
        } else if constexpr (std::is_same_v<R, PropertyRef>) {
          return named<R>(r.owner, r.property);
        } else if constexpr (std::is_same_v<R, OldPropertyRef>) {
          return {k, r.cType, r.property};
        } else if constexpr (std::is_same_v<R, VMethodRef>) {
          return {k, r.cType, r.method};
        } else if constexpr (std::is_same_v<R, VFuncRef>) {
          return named<R>(r.owner, r.vfunc);
        } else if constexpr (std::is_same_v<R, StructFieldRef>) {
          return {k, r.cType, r.field};
        } else if constexpr (std::is_same_v<R, EnumMemberRef>) {
          return named<R>(r.enumeration, r.member);
        } else if constexpr (std::is_same_v<R, CTypeRef>) {
          return {k, r.cType};
        } else {
          // A new alternative of CRef stops the build here until it is given a branch.
          static_assert(std::is_same_v<R, TypeRef>);
          return named<R>(r.type);
        }
      },
      ref.v);
}

// Goes through insert_or_assign because the list's texts end with the list: the map must copy
// them. Of two equal keys in the list, the later gives the link.
C2HMap::C2HMap(std::initializer_list<std::pair<CRef, Hyperlink>> links) {
  links_.reserve(links.size());
  for (const auto& [key, link] : links) insert_or_assign(key, link);
}

C2HMap::C2HMap(const C2HMap& other) {
  links_.reserve(other.links_.size());
  for (const auto& [key, target] : other.links_) {
    // The link is built before the target is copied, so the copy shares the finished Hyperlink and
    // never follows its pointers to the item. Without this call the copy would still depend on the
    // items. It also fills in the links of the source map.
    target.get();
    links_.tryEmplace(owned(key), target);
  }
}

C2HMap& C2HMap::operator=(const C2HMap& other) {
  // The copy is complete before the move assignment replaces anything, so a failure while copying
  // leaves this map as it was.
  if (this != &other) *this = C2HMap(other);
  return *this;
}

// Copies the texts of a key into texts_ and returns a key viewing them. texts_ is a deque because
// appending to it leaves the strings already there in place; in a vector, growth would move short
// strings and leave earlier keys dangling. Empty texts are left as empty views and take no entry.
LinkKey C2HMap::owned(const LinkKey& key) {
  LinkKey out{key.kind, {}, {}, {}};
  if (!key.a.empty()) out.a = keep(std::string(key.a));
  if (!key.b.empty()) out.b = keep(std::string(key.b));
  if (!key.c.empty()) out.c = keep(std::string(key.c));
  return out;
}

// Builds the link if this is its first look-up. The Hyperlink lies in its own allocation, so the
// pointer survives growth of the table, but not the replacement or removal of the entry.
const Hyperlink* C2HMap::link(const CRef& key) const {
  const LinkTarget* target = links_.find(linkKey(key));
  return target == nullptr ? nullptr : &target->get();
}

const Hyperlink& C2HMap::at(const CRef& key) const {
  return links_.at(linkKey(key)).get();
}

void C2HMap::insert_or_assign(const CRef& key, LinkTarget link) {
  const LinkKey viewed = linkKey(key);
  // A key already present keeps its stored texts and only its link changes, so replacing a link
  // adds nothing to texts_. The texts are copied only for a new key.
  if (LinkTarget* target = links_.find(viewed)) {
    *target = std::move(link);
  } else {
    links_.tryEmplace(owned(viewed), std::move(link));
  }
}

// With equal sizes, finding each key of one map in the other is enough to show that the key sets
// agree. Links are compared by what they build to, so comparing maps builds their links as it
// goes.
bool operator==(const C2HMap& a, const C2HMap& b) {
  if (a.links_.size() != b.links_.size()) return false;
  for (const auto& [key, target] : a.links_) {
    const LinkTarget* other = b.links_.find(key);
    if (other == nullptr || !(other->get() == target.get())) return false;
  }
  return true;
}

namespace {

// The keys of one item, viewing the item's texts. Their links all point
// into the item's module and are built only when looked up (see
// `LinkTarget::get`).
class ItemLinks {
 public:
  using Kind = LinkTarget::Kind;

  // Every key made here has the even kind of an absolute name, so a relative reference does not
  // match an item's key.
  ItemLinks(C2HMap& links, const Name& name, const API& api)
      : links_(links), name_(name), api_(api) {}

  // Gives three keys, the number apiLinkCount returns for a constant; the two must change
  // together.
  void constant(const Constant& c) {
    const LinkTarget link(Kind::Constant, name_, api_);
    add({kKind<ConstantRef>, c.constantCType}, link);
    add({kKind<CTypeRef>, c.constantCType}, link);
    add(typeKey(), link);
  }

  void function(const Function& f) {
    const LinkTarget link(Kind::Function, name_, api_);
    add({kKind<OldFunctionRef>, f.fnSymbol}, link);
    add({kKind<FunctionRef>, name_.namespace_, name_.name}, link);
  }

  void cType(const std::optional<std::string>& ctype) {
    // Without a C type the introspection name gets no key either, though addAPILinks still adds
    // the type's members.
    if (!ctype) return;
    const LinkTarget link(Kind::Type, name_, api_);
    add({kKind<CTypeRef>, *ctype}, link);
    add(typeKey(), link);
  }

  void enumeration(const Enumeration& e) {
    const LinkTarget link(Kind::Type, name_, api_);
    add({kKind<CTypeRef>, e.enumCType}, link);
    add(typeKey(), link);
    // The two kinds of member keys never meet, so one pass gives what a
    // pass per kind would.
    for (const EnumerationMember& m : e.enumMembers) {
      // The target keeps the address of the member, so the item's vector must not be resized while
      // the map lives. The same holds for methods, signals and properties.
      const LinkTarget member(Kind::EnumMember, name_, api_, &m);
      add({kKind<ConstantRef>, m.enumMemberCId}, member);
      // linkKey takes the member of a reference as written, so only a reference in lower case
      // finds this key.
      add({kKind<EnumMemberRef>, name_.namespace_, name_.name, lowerCased(m.enumMemberName)},
          member);
    }
  }

  void methods(const std::vector<Method>& ms) {
    for (const Method& m : ms) {
      const LinkTarget link(Kind::Method, name_, api_, &m);
      add({kKind<OldFunctionRef>, m.methodSymbol}, link);
      add({kKind<MethodRef>, name_.namespace_, name_.name, m.methodName.name}, link);
    }
  }

  void signals(const std::vector<Signal>& ss, const std::optional<std::string>& ctype) {
    // Returning early keeps ownerCName from storing a text that no key would view. Below, it is
    // called once before the loop, so that all signals share one owner text.
    if (ss.empty()) return;
    const std::string_view owner = ownerCName(ctype);
    for (const Signal& s : ss) {
      const LinkTarget link(Kind::Signal, name_, api_, &s);
      add({kKind<OldSignalRef>, owner, s.sigName}, link);
      add({kKind<SignalRef>, name_.namespace_, name_.name, s.sigName}, link);
    }
  }

  void properties(const std::vector<Property>& ps, const std::optional<std::string>& ctype) {
    if (ps.empty()) return;
    const std::string_view owner = ownerCName(ctype);
    for (const Property& p : ps) {
      const LinkTarget link(Kind::Property, name_, api_, &p);
      add({kKind<OldPropertyRef>, owner, p.propName}, link);
      add({kKind<PropertyRef>, name_.namespace_, name_.name, p.propName}, link);
    }
  }

 private:
  void add(const LinkKey& key, const LinkTarget& link) { links_.insertViewed(key, link); }

  LinkKey typeKey() const { return {kKind<TypeRef>, name_.namespace_, name_.name}; }

  // The member name in full lower case: the text itself when it is ASCII
  // without capitals, as nearly every member name is.
  std::string_view lowerCased(const std::string& text) {
    // Any byte outside ASCII sends the name to fullLowerCase, whose result is a new string that
    // the map has to keep for the key.
    const bool plain = std::all_of(text.begin(), text.end(), [](char ch) {
      const auto c = static_cast<unsigned char>(ch);
      return isAscii(c) && !isAsciiUpper(c);
    });
    if (plain) return text;
    return links_.keep(fullLowerCase(text));
  }

  // The C name old-style references give the owner of a signal or property.
  std::string_view ownerCName(const std::optional<std::string>& ctype) {
    if (ctype) return *ctype;
    // For an item without a C type, namespace Gtk and name Widget give GtkWidget. The joined text
    // belongs to no item, so the map keeps it.
    return links_.keep(ucFirst(name_.namespace_) + name_.name);
  }

  C2HMap& links_;
  const Name& name_;
  const API& api_;
};

// The member pointer has lost its type, and kind alone says what to cast it back to: each Kind
// passed in ItemLinks must go with the matching member type.
Hyperlink buildLink(LinkTarget::Kind kind, const Name& name, const API& api, const void* member) {
  using Kind = LinkTarget::Kind;
  const std::string module = dottedModuleLocation(name, api);
  const auto qualified = [&](std::string_view symbol) { return qualifiedBy(module, symbol); };
  switch (kind) {
    case Kind::Constant:
      return ValueIdentifier{qualified(constantName(name))};
    case Kind::Function:
      return ValueIdentifier{qualified(functionName(name))};
    case Kind::Type:
      return TypeIdentifier{qualified(upperName(name))};
    case Kind::EnumMember: {
      const auto& m = *static_cast<const EnumerationMember*>(member);
      // The member's name is joined to that of its enumeration before the naming rules apply:
      // member horizontal of Orientation goes to upperName as Orientation_horizontal.
      return ValueIdentifier{
          qualified(upperName(Name{name.namespace_, name.name + "_" + m.enumMemberName}))};
    }
    case Kind::Method: {
      const auto& m = *static_cast<const Method*>(member);
      // The namespace comes from the method's own name, while the prefix is the name of the item
      // that owns it.
      const Name owned{m.methodName.namespace_, name.name + "_" + m.methodName.name};
      return ValueIdentifier{qualified(functionName(owned))};
    }
    case Kind::Signal: {
      const std::string h = signalHaskellName(static_cast<const Signal*>(member)->sigName);
      // The label sets the owner and the signal apart with two colons, as in Button::clicked,
      // where a property gets one. The module is a field of its own, so neither label nor anchor
      // is qualified.
      return ModuleLinkWithAnchor{name.name + "::" + h, module,
                                  std::string(haddockSignalAnchor) + unmacroed(h)};
    }
    case Kind::Property: {
      std::string h = hyphensToCamelCase(static_cast<const Property*>(member)->propName);
      lcFirstInPlace(h);
      return ModuleLinkWithAnchor{name.name + ":" + h, module,
                                  std::string(haddockAttrAnchor) + unmacroed(h)};
    }
    // A target made from a finished link has kind Built and its link already set, so get does not
    // call buildLink for it.
    case Kind::Built:
      break;
  }
  terror("a link of the link map has nothing to be built from");
}

}  // namespace

// Fills built_ although const, which is why that field is mutable. Copies made before the first
// call each build their own link, so the two keys of a method do so separately; copies made after
// it share one.
const Hyperlink& LinkTarget::get() const {
  if (!built_) {
    built_ = std::make_shared<const Hyperlink>(buildLink(kind_, *name_, *api_, member_));
  }
  return *built_;
}

// Must count at least the keys addAPILinks adds, so that the reserved room suffices. An
// enumeration with 3 members counts 2 + 2 * 3 = 8, and an object with 4 methods, 2 signals and 3
// properties 2 + 2 * 9 = 20. The real number is lower when a C type is absent or keys coincide.
std::size_t apiLinkCount(const API& api) {
  const std::size_t own = std::visit(
      [](const auto& x) -> std::size_t {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIConst>) {
          return 3;
        } else if constexpr (std::is_same_v<X, APIEnum>) {
          return 2 + 2 * x.enumeration.enumMembers.size();
        } else if constexpr (std::is_same_v<X, APIFlags>) {
          return 2 + 2 * x.flags.enumeration.enumMembers.size();
        } else {
          static_assert(
              isAmong<X, APIFunction, APICallback, APIInterface, APIObject, APIStruct, APIUnion>);
          return 2;
        }
      },
      api.v);
  // Two keys for each method, signal and property; fields have no links.
  const MembersOf<const API> m = membersOf(api);
  // An item that lacks a kind of member has a null list, which counts as none.
  const auto size = [](const auto* list) -> std::size_t { return list ? list->size() : 0; };
  return own + 2 * (size(m.methods) + size(m.signals) + size(m.properties));
}

void addAPILinks(C2HMap& links, const Name& name, const API& api) {
  ItemLinks item(links, name, api);
  // The C type of a type, which the old-style references to its signals
  // and properties name.
  const std::optional<std::string>* typeCType = nullptr;
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIConst>) {
          item.constant(x.constant);
        } else if constexpr (std::is_same_v<X, APIFunction>) {
          item.function(x.function);
        } else if constexpr (std::is_same_v<X, APICallback>) {
          item.cType(x.callback.cbCType);
        } else if constexpr (std::is_same_v<X, APIEnum>) {
          item.enumeration(x.enumeration);
        } else if constexpr (std::is_same_v<X, APIFlags>) {
          item.enumeration(x.flags.enumeration);
        } else if constexpr (std::is_same_v<X, APIInterface>) {
          typeCType = &x.interface.ifCType;
        } else if constexpr (std::is_same_v<X, APIObject>) {
          typeCType = &x.object.objCType;
        } else if constexpr (std::is_same_v<X, APIStruct>) {
          typeCType = &x.struct_.structCType;
        } else {
          static_assert(std::is_same_v<X, APIUnion>);
          typeCType = &x.union_.unionCType;
        }
      },
      api.v);
  // A null pointer means that the visit has already added everything, as for constants, functions,
  // callbacks, enumerations and flags. A pointer to an empty optional is a type without a C type,
  // which goes on to its members.
  if (typeCType == nullptr) return;
  item.cType(*typeCType);
  const MembersOf<const API> m = membersOf(api);
  if (m.methods) item.methods(*m.methods);
  if (m.signals) item.signals(*m.signals, *typeCType);
  if (m.properties) item.properties(*m.properties, *typeCType);
}

// Must run after the items' links, since the last link given to a key wins. GVariant and the
// introspection name GLib.Variant are separate keys and each needs its own entry.
void addFixedLinks(C2HMap& links) {
  links.insert_or_assign(CTypeRef{"gboolean"}, TypeIdentifier{"P.Bool"});
  links.insert_or_assign(ConstantRef{"TRUE"}, ValueIdentifier{"P.True"});
  links.insert_or_assign(ConstantRef{"FALSE"}, ValueIdentifier{"P.False"});
  links.insert_or_assign(CTypeRef{"GError"}, TypeIdentifier{"GError"});
  links.insert_or_assign(CTypeRef{"GType"}, TypeIdentifier{"GType"});
  links.insert_or_assign(CTypeRef{"GVariant"}, TypeIdentifier{"GVariant"});
  links.insert_or_assign(ConstantRef{"NULL"}, ValueIdentifier{"P.Nothing"});
  links.insert_or_assign(TypeRef{AbsoluteName{"GLib", "Variant"}}, TypeIdentifier{"GVariant"});
  links.insert_or_assign(TypeRef{AbsoluteName{"GLib", "HashTable"}}, TypeIdentifier{"GHashTable"});
}

// The first call builds the map and later calls return the same one. Its keys view the loaded
// APIs, which must stay unchanged and alive as long as the cached map is used.
const C2HMap& CodeGen::getC2HMap() {
  if (!caches_->c2hMap)
    caches_->c2hMap = std::make_shared<const C2HMap>(cToHaskellMap(*cfg_->loadedAPIs));
  return *caches_->c2hMap;
}

}  // namespace corvane
