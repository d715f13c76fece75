// The type-level list of every signal of an object or interface, its own
// and the inherited ones, for overloaded signal connection.
#include "base/Util.h"
#include "generators/module/ModuleGen.h"
#include "naming/GObject.h"
#include "naming/MemberNaming.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

void genSignalList(CodeGen& cg, const Name& name, const std::vector<Inherited<Signal>>& signals,
                   MemberNames* names) {
  MemberNames local;
  MemberNames& known = names != nullptr ? *names : local;
  OwnerPrefixes prefixes;
  std::string entries;
  for (const Inherited<Signal>& s : signals) {
    const MemberNames::Names& n = known.signal(s.owner, *s.member);
    // A signal without a name of its own has no binding to list.
    if (n.label.empty()) continue;
    if (!entries.empty()) entries += ", ";
    entries.append("'(\"").append(n.label).append("\", ");
    entries += prefixes.qualify(n.owner, n.infoType,
                                [&] { return signalInfoName(cg, s.owner, *s.member); });
    entries += ')';
  }
  const std::string t = upperName(name);
  const std::string list = signalListName(name);
  cg.group([&] {
    cg.line("type instance O.SignalList " + t + " = " + list);
    cg.line("type " + list + " = ('[ " + entries + "] :: [(Symbol, DK.Type)])");
  });
}

}  // namespace

void genObjectSignals(CodeGen& cg, const Name& name, const Object& obj, MemberNames* names) {
  // The object descends from GObject.Object when it is that class or its
  // parent does.
  const Name gobject{"GObject", "Object"};
  const bool descends = name == gobject || (obj.objParent && nameIsGObject(cg, *obj.objParent));
  if (!descends) return;
  genSignalList(cg, name, fullObjectSignalList(cg, name, obj), names);
}

void genInterfaceSignals(CodeGen& cg, const Name& name, const Interface& iface,
                         MemberNames* names) {
  genSignalList(cg, name, fullInterfaceSignalList(cg, name, iface), names);
}

}  // namespace corvane
