#include "naming/CtoHaskellMap.h"

#include <memory>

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

// The links of one item, which all point into the item's module.
class ItemLinks {
 public:
  ItemLinks(C2HMap& links, const Name& name, const API& api)
      : links_(links), name_(name), module_(dottedModuleLocation(name, api)) {}

  void constant(const Constant& c) {
    const Hyperlink link = ValueIdentifier{qualified(name_.name)};
    add(ConstantRef{c.constantCType}, link);
    add(CTypeRef{c.constantCType}, link);
    add(TypeRef{docName(name_)}, link);
  }

  void function(const Function& f) {
    const Hyperlink link = ValueIdentifier{qualified(lowerName(name_))};
    add(OldFunctionRef{f.fnSymbol}, link);
    add(FunctionRef{docName(name_)}, link);
  }

  void cType(const std::optional<std::string>& ctype) {
    if (!ctype) return;
    add(CTypeRef{*ctype}, typeLink());
    add(TypeRef{docName(name_)}, typeLink());
  }

  void enumeration(const Enumeration& e) {
    add(CTypeRef{e.enumCType}, typeLink());
    add(TypeRef{docName(name_)}, typeLink());
    for (const EnumerationMember& m : e.enumMembers)
      add(ConstantRef{m.enumMemberCId}, memberLink(m));
    for (const EnumerationMember& m : e.enumMembers) {
      add(EnumMemberRef{docName(name_), fullLowerCase(m.enumMemberName)}, memberLink(m));
    }
  }

  void methods(const std::vector<Method>& ms) {
    for (const Method& m : ms) {
      const Name owned{m.methodName.namespace_, name_.name + "_" + m.methodName.name};
      const Hyperlink link = ValueIdentifier{qualified(lowerName(owned))};
      add(OldFunctionRef{m.methodSymbol}, link);
      add(MethodRef{docName(name_), m.methodName.name}, link);
    }
  }

  void signals(const std::vector<Signal>& ss, const std::optional<std::string>& ctype) {
    for (const Signal& s : ss) {
      const std::string h = signalHaskellName(s.sigName);
      const Hyperlink link = ModuleLinkWithAnchor{name_.name + "::" + h, module_,
                                                  std::string(haddockSignalAnchor) + h};
      add(OldSignalRef{ownerCName(ctype), s.sigName}, link);
      add(SignalRef{docName(name_), s.sigName}, link);
    }
  }

  void properties(const std::vector<Property>& ps, const std::optional<std::string>& ctype) {
    for (const Property& p : ps) {
      std::string h = hyphensToCamelCase(p.propName);
      lcFirstInPlace(h);
      const Hyperlink link =
          ModuleLinkWithAnchor{name_.name + ":" + h, module_, std::string(haddockAttrAnchor) + h};
      add(OldPropertyRef{ownerCName(ctype), p.propName}, link);
      add(PropertyRef{docName(name_), p.propName}, link);
    }
  }

 private:
  void add(CRef key, const Hyperlink& link) { links_.insert_or_assign(std::move(key), link); }

  std::string qualified(std::string_view symbol) const {
    return module_ + "." + std::string(symbol);
  }

  Hyperlink typeLink() const { return TypeIdentifier{qualified(upperName(name_))}; }

  Hyperlink memberLink(const EnumerationMember& m) const {
    return ValueIdentifier{
        qualified(upperName(Name{name_.namespace_, name_.name + "_" + m.enumMemberName}))};
  }

  // The C name old-style references give the owner of a signal or property.
  std::string ownerCName(const std::optional<std::string>& ctype) const {
    return ctype ? *ctype : ucFirst(name_.namespace_) + name_.name;
  }

  C2HMap& links_;
  const Name& name_;
  std::string module_;
};

}  // namespace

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
    cfg_->c2hMap = std::make_shared<const C2HMap>(cToHaskellMap(*cfg_->loadedAPIs));
  return *cfg_->c2hMap;
}

}  // namespace corvane
