// The method resolution family of a type, the instances that turn an
// overloaded label or record field into a method call, and the list of all
// methods in the documentation of the Methods section.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Util.h"
#include "generators/module/ModuleGen.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

struct Entry {
  const MemberNames::Names* names;
  // The method-information type as the current module refers to it: the
  // prefix of its owner's references and the unqualified name, or the
  // reference itself when that has no such form.
  const std::string* prefix;
  std::string reference;
};

// The owners of one list's methods, found once each by the names their
// views point to.
class ListOwners {
 public:
  explicit ListOwners(MemberNames& known) : known_(known) {}
  MemberNames::Owner& operator()(const Name* name) {
    auto [it, added] = owners_.try_emplace(name, nullptr);
    if (added) it->second = &known_.owner(*name);
    return *it->second;
  }

 private:
  MemberNames& known_;
  std::unordered_map<const Name*, MemberNames::Owner*> owners_;
};

std::vector<Entry> entries(CodeGen& cg, MemberNames& known, ListOwners& owners,
                           OwnerPrefixes& prefixes,
                           const std::vector<const InheritedView<Method>*>& group) {
  std::vector<Entry> out;
  out.reserve(group.size());
  for (const InheritedView<Method>* mp : group) {
    const Name& owner = *mp->owner;
    const Method& method = *mp->member;
    const MemberNames::Names& n = known.method(owners(mp->owner), method);
    // The first reference to an owner's type also records the import.
    Entry e{&n, nullptr, {}};
    e.prefix = prefixes.prefix(
        n.owner, n.infoType, [&] { return methodInfoName(cg, owner, method); }, e.reference);
    out.push_back(std::move(e));
  }
  return out;
}

void appendInfo(std::string& out, const Entry& e) {
  if (e.prefix == nullptr) {
    out += e.reference;
  } else {
    out.append(*e.prefix).append(e.names->infoType);
  }
}

// The line of the resolution family `resolver` for the entry.
std::string resolution(const std::string& resolver, const Entry& e) {
  const MemberNames::Names& n = *e.names;
  std::string text;
  if (e.prefix == nullptr) {
    text.reserve(resolver.size() + n.label.size() + e.reference.size() + 8);
    text.append(resolver).append(" \"").append(n.label).append("\" o = ");
    appendInfo(text, e);
    return text;
  }
  if (n.resolution.empty() || n.resolutionPrefix != *e.prefix) {
    n.resolutionPrefix = *e.prefix;
    n.resolution.clear();
    n.resolution.reserve(n.label.size() + e.prefix->size() + n.infoType.size() + 7);
    n.resolution.append(" \"").append(n.label).append("\" o = ");
    appendInfo(n.resolution, e);
  }
  text.reserve(resolver.size() + n.resolution.size());
  text.append(resolver).append(n.resolution);
  return text;
}

// "[label](\"GI.Ns.Objects.Owner#g:method:label\"), …." and a line break,
// or "/None/." for an empty group.
void appendMethodLinks(std::string& out, const CodeGen& cg, const std::vector<Entry>& group) {
  if (group.empty()) {
    out += "/None/.\n";
    return;
  }
  bool first = true;
  for (const Entry& e : group) {
    if (!first) out += ", ";
    first = false;
    out += MemberNames::methodLink(cg, *e.names);
  }
  out += ".\n";
}

// The size of what `appendMethodLinks` appends, so that the list of a type
// with hundreds of inherited methods is built without growing its buffer.
std::size_t methodLinksSize(const CodeGen& cg, const std::vector<Entry>& group) {
  std::size_t size = 8;
  for (const Entry& e : group) size += MemberNames::methodLink(cg, *e.names).size() + 2;
  return size;
}

}  // namespace

void genMethodList(CodeGen& cg, const Name& name, const std::vector<InheritedView<Method>>& methods,
                   MemberNames* names) {
  MemberNames local;
  MemberNames& known = names != nullptr ? *names : local;
  const std::string t = upperName(name);
  const std::string resolver = resolverName(t);
  const MethodGroups groups = methodGroups(methods);

  ListOwners owners(known);
  OwnerPrefixes prefixes;
  const std::vector<Entry> plain = entries(cg, known, owners, prefixes, groups.plain);
  const std::vector<Entry> getters = entries(cg, known, owners, prefixes, groups.getters);
  const std::vector<Entry> setters = entries(cg, known, owners, prefixes, groups.setters);

  cg.group([&] {
    cg.export_(Section{NamedSection::MethodSection}, resolver);
    cg.line("type family " + resolver + " (t :: Symbol) (o :: DK.Type) :: DK.Type where");
    cg.indent([&] {
      for (const auto* group : {&plain, &getters, &setters}) {
        for (const Entry& e : *group) cg.line(resolution(resolver, e));
      }
    });
    cg.indent([&] { cg.line(resolver + " l o = O.MethodResolutionFailed l o"); });
  });

  cg.addLanguagePragma("TypeApplications");

  cg.group([&] {
    cg.line("instance (info ~ " + resolver + " t " + t + ", O.OverloadedMethod info " + t +
            " p) => OL.IsLabel t (" + t + " -> p) where");
    cg.line("#if MIN_VERSION_base(4,10,0)");
    cg.indent([&] { cg.line("fromLabel = O.overloadedMethod @info"); });
    cg.line("#else");
    cg.indent([&] { cg.line("fromLabel _ = O.overloadedMethod @info"); });
    cg.line("#endif");
  });

  cg.cppIf(CPPMinVersion{"base", 4, 13, 0}, [&] {
    cg.group([&] {
      cg.line("instance (info ~ " + resolver + " t " + t + ", O.OverloadedMethod info " + t +
              " p, R.HasField t " + t + " p) => R.HasField t " + t + " p where");
      cg.indent([&] { cg.line("getField = O.overloadedMethod @info"); });
    });
  });

  cg.group([&] {
    cg.line("instance (info ~ " + resolver + " t " + t + ", O.OverloadedMethodInfo info " + t +
            ") => OL.IsLabel t (O.MethodProxy info " + t + ") where");
    cg.line("#if MIN_VERSION_base(4,10,0)");
    cg.indent([&] { cg.line("fromLabel = O.MethodProxy"); });
    cg.line("#else");
    cg.indent([&] { cg.line("fromLabel _ = O.MethodProxy"); });
    cg.line("#endif");
  });

  const HaddockSection methods_ = Section{NamedSection::MethodSection};
  if (groups.plain.empty() && groups.getters.empty() && groups.setters.empty()) {
    cg.prependSectionFormattedDocs(methods_, "");
    return;
  }
  constexpr std::string_view kHead =
      "\n\n === __Click to display all available methods, including inherited ones__\n"
      "==== Methods\n";
  std::string doc;
  doc.reserve(kHead.size() + 32 + methodLinksSize(cg, plain) + methodLinksSize(cg, getters) +
              methodLinksSize(cg, setters));
  doc += kHead;
  appendMethodLinks(doc, cg, plain);
  doc += "\n==== Getters\n";
  appendMethodLinks(doc, cg, getters);
  doc += "\n==== Setters\n";
  appendMethodLinks(doc, cg, setters);
  cg.prependSectionFormattedDocs(methods_, doc);
}

}  // namespace corvane
