// A stand-in method-information type for a method whose binding failed, so
// that the resolution family of its type, which names it, still compiles
// and a call reports the method as unsupported.
#include "corvane/Settings.h"
#include "generators/module/ModuleGen.h"
#include "naming/SymbolNaming.h"

namespace corvane {

void genUnsupportedMethodInfo(CodeGen& cg, const Name& name, const Method& m) {
  const std::string label = methodLabel(m);
  const std::string info = methodInfoName(cg, name, m);
  cg.line(std::string("-- XXX: Dummy instance, since code generation failed.\n") +
          "-- Please file a bug at " + settings::bugReportUrl + ".");
  cg.bline("data " + info);
  const std::string unsupported = "O.UnsupportedMethodError \"" + label + "\" " + upperName(name);
  cg.group([&] {
    cg.line("instance (p ~ (), o ~ " + unsupported + ") => O.OverloadedMethod " + info +
            " o p where");
    cg.indent([&] { cg.line("overloadedMethod = undefined"); });
  });
  cg.group([&] {
    cg.line("instance (o ~ " + unsupported + ") => O.OverloadedMethodInfo " + info + " o where");
    cg.indent([&] { cg.line("overloadedMethodInfo = undefined"); });
  });
  cg.export_(ToplevelSection{}, info);
}

}  // namespace corvane
