#include "naming/CtoHaskellMap.h"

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
          p.constructor(d, "ModuleLinkWithAnchor", x.label, x.module, x.anchor);
        }
      },
      h.v);
}

namespace {

std::size_t mix(std::size_t seed, std::string_view text) {
  return mixText(seed, text);
}

std::size_t mix(std::size_t seed, const DocSymbolName& name) {
  if (const auto* r = name.as<RelativeName>()) return mix(seed, r->name);
  const auto& a = *name.as<AbsoluteName>();
  return mix(mix(seed ^ 0x5bd1e995U, a.namespace_), a.name);
}

}  // namespace

std::size_t CRefHash::operator()(const CRef& ref) const noexcept {
  return std::visit(
      [seed = ref.v.index()](const auto& r) -> std::size_t {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, FunctionRef>) {
          return mix(seed, r.function);
        } else if constexpr (std::is_same_v<R, OldFunctionRef>) {
          return mix(seed, r.symbol);
        } else if constexpr (std::is_same_v<R, MethodRef>) {
          return mix(mix(seed, r.owner), r.method);
        } else if constexpr (std::is_same_v<R, ParamRef>) {
          return mix(seed, r.param);
        } else if constexpr (std::is_same_v<R, ConstantRef>) {
          return mix(seed, r.constant);
        } else if constexpr (std::is_same_v<R, SignalRef>) {
          return mix(mix(seed, r.owner), r.signal);
        } else if constexpr (std::is_same_v<R, OldSignalRef>) {
          return mix(mix(seed, r.cType), r.signal);
        } else if constexpr (std::is_same_v<R, LocalSignalRef>) {
          return mix(seed, r.signal);
        } else if constexpr (std::is_same_v<R, PropertyRef>) {
          return mix(mix(seed, r.owner), r.property);
        } else if constexpr (std::is_same_v<R, OldPropertyRef>) {
          return mix(mix(seed, r.cType), r.property);
        } else if constexpr (std::is_same_v<R, VMethodRef>) {
          return mix(mix(seed, r.cType), r.method);
        } else if constexpr (std::is_same_v<R, VFuncRef>) {
          return mix(mix(seed, r.owner), r.vfunc);
        } else if constexpr (std::is_same_v<R, StructFieldRef>) {
          return mix(mix(seed, r.cType), r.field);
        } else if constexpr (std::is_same_v<R, EnumMemberRef>) {
          return mix(mix(seed, r.enumeration), r.member);
        } else if constexpr (std::is_same_v<R, CTypeRef>) {
          return mix(seed, r.cType);
        } else {
          static_assert(std::is_same_v<R, TypeRef>);
          return mix(seed, r.type);
        }
      },
      ref.v);
}

namespace {

// The keys of one item. Their links all point into the item's module and
// are built only when looked up (see `LinkTarget::get`).
class ItemLinks {
 public:
  using Kind = LinkTarget::Kind;

  ItemLinks(C2HMap& links, const Name& name, const API& api)
      : links_(links), name_(name), api_(api), doc_(docName(name)) {}

  void constant(const Constant& c) {
    const LinkTarget link(Kind::Constant, name_, api_);
    add(ConstantRef{c.constantCType}, link);
    add(CTypeRef{c.constantCType}, link);
    add(TypeRef{doc_}, link);
  }

  void function(const Function& f) {
    const LinkTarget link(Kind::Function, name_, api_);
    add(OldFunctionRef{f.fnSymbol}, link);
    add(FunctionRef{doc_}, link);
  }

  void cType(const std::optional<std::string>& ctype) {
    if (!ctype) return;
    const LinkTarget link(Kind::Type, name_, api_);
    add(CTypeRef{*ctype}, link);
    add(TypeRef{doc_}, link);
  }

  void enumeration(const Enumeration& e) {
    const LinkTarget link(Kind::Type, name_, api_);
    add(CTypeRef{e.enumCType}, link);
    add(TypeRef{doc_}, link);
    // The two kinds of member keys never meet, so one pass gives what a
    // pass per kind would.
    for (const EnumerationMember& m : e.enumMembers) {
      const LinkTarget member(Kind::EnumMember, name_, api_, &m);
      add(ConstantRef{m.enumMemberCId}, member);
      add(EnumMemberRef{doc_, fullLowerCase(m.enumMemberName)}, member);
    }
  }

  void methods(const std::vector<Method>& ms) {
    for (const Method& m : ms) {
      const LinkTarget link(Kind::Method, name_, api_, &m);
      add(OldFunctionRef{m.methodSymbol}, link);
      add(MethodRef{doc_, m.methodName.name}, link);
    }
  }

  void signals(const std::vector<Signal>& ss, const std::optional<std::string>& ctype) {
    for (const Signal& s : ss) {
      const LinkTarget link(Kind::Signal, name_, api_, &s);
      add(OldSignalRef{ownerCName(ctype), s.sigName}, link);
      add(SignalRef{doc_, s.sigName}, link);
    }
  }

  void properties(const std::vector<Property>& ps, const std::optional<std::string>& ctype) {
    for (const Property& p : ps) {
      const LinkTarget link(Kind::Property, name_, api_, &p);
      add(OldPropertyRef{ownerCName(ctype), p.propName}, link);
      add(PropertyRef{doc_, p.propName}, link);
    }
  }

 private:
  void add(CRef key, const LinkTarget& link) { links_.insert_or_assign(std::move(key), link); }

  // The C name old-style references give the owner of a signal or property.
  std::string ownerCName(const std::optional<std::string>& ctype) const {
    return ctype ? *ctype : ucFirst(name_.namespace_) + name_.name;
  }

  C2HMap& links_;
  const Name& name_;
  const API& api_;
  const DocSymbolName doc_;
};

Hyperlink buildLink(LinkTarget::Kind kind, const Name& name, const API& api, const void* member) {
  using Kind = LinkTarget::Kind;
  const std::string module = dottedModuleLocation(name, api);
  const auto qualified = [&](std::string_view symbol) { return qualifiedBy(module, symbol); };
  switch (kind) {
    case Kind::Constant:
      return ValueIdentifier{qualified(name.name)};
    case Kind::Function:
      return ValueIdentifier{qualified(lowerName(name))};
    case Kind::Type:
      return TypeIdentifier{qualified(upperName(name))};
    case Kind::EnumMember: {
      const auto& m = *static_cast<const EnumerationMember*>(member);
      return ValueIdentifier{
          qualified(upperName(Name{name.namespace_, name.name + "_" + m.enumMemberName}))};
    }
    case Kind::Method: {
      const auto& m = *static_cast<const Method*>(member);
      const Name owned{m.methodName.namespace_, name.name + "_" + m.methodName.name};
      return ValueIdentifier{qualified(lowerName(owned))};
    }
    case Kind::Signal: {
      const std::string h = signalHaskellName(static_cast<const Signal*>(member)->sigName);
      return ModuleLinkWithAnchor{name.name + "::" + h, module,
                                  std::string(haddockSignalAnchor) + h};
    }
    case Kind::Property: {
      std::string h = hyphensToCamelCase(static_cast<const Property*>(member)->propName);
      lcFirstInPlace(h);
      return ModuleLinkWithAnchor{name.name + ":" + h, module, std::string(haddockAttrAnchor) + h};
    }
    case Kind::Built:
      break;
  }
  terror("a link of the link map has nothing to be built from");
}

}  // namespace

const Hyperlink& LinkTarget::get() const {
  if (!built_) {
    built_ = std::make_shared<const Hyperlink>(buildLink(kind_, *name_, *api_, member_));
  }
  return *built_;
}

void showsPrec(Printer& p, int d, const LinkTarget& t) {
  showsPrec(p, d, t.get());
}

std::size_t apiLinkCount(const API& api) {
  return std::visit(
      [](const auto& x) -> std::size_t {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIConst>) {
          return 3;
        } else if constexpr (std::is_same_v<X, APIEnum>) {
          return 2 + 2 * x.enumeration.enumMembers.size();
        } else if constexpr (std::is_same_v<X, APIFlags>) {
          return 2 + 2 * x.flags.enumeration.enumMembers.size();
        } else if constexpr (std::is_same_v<X, APIInterface>) {
          const Interface& i = x.interface;
          return 2 + 2 * (i.ifMethods.size() + i.ifSignals.size() + i.ifProperties.size());
        } else if constexpr (std::is_same_v<X, APIObject>) {
          const Object& o = x.object;
          return 2 + 2 * (o.objMethods.size() + o.objSignals.size() + o.objProperties.size());
        } else if constexpr (std::is_same_v<X, APIStruct>) {
          return 2 + 2 * x.struct_.structMethods.size();
        } else if constexpr (std::is_same_v<X, APIUnion>) {
          return 2 + 2 * x.union_.unionMethods.size();
        } else {
          return 2;  // a function or callback
        }
      },
      api.v);
}

void addAPILinks(C2HMap& links, const Name& name, const API& api) {
  ItemLinks item(links, name, api);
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
          const Interface& i = x.interface;
          item.cType(i.ifCType);
          item.methods(i.ifMethods);
          item.signals(i.ifSignals, i.ifCType);
          item.properties(i.ifProperties, i.ifCType);
        } else if constexpr (std::is_same_v<X, APIObject>) {
          const Object& o = x.object;
          item.cType(o.objCType);
          item.methods(o.objMethods);
          item.signals(o.objSignals, o.objCType);
          item.properties(o.objProperties, o.objCType);
        } else if constexpr (std::is_same_v<X, APIStruct>) {
          item.cType(x.struct_.structCType);
          item.methods(x.struct_.structMethods);
        } else {
          item.cType(x.union_.unionCType);
          item.methods(x.union_.unionMethods);
        }
      },
      api.v);
}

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

const C2HMap& CodeGen::getC2HMap() {
  if (!cfg_->c2hMap)
    cfg_->c2hMap = std::make_shared<const C2HMap>(cToHaskellLinks(*cfg_->loadedAPIs));
  return *cfg_->c2hMap;
}

}  // namespace corvane
