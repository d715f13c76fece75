// The modules of C structures and unions: wrapper type, boxed or
// wrapped-pointer instances, zero constructor, field accessors, methods and
// the overloaded method list of the methods that were bound.
#include "conversions/RecordLayout.h"
#include "generators/DataTypes.h"
#include "generators/module/ModuleGen.h"
#include "haddock/Haddock.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

void genHeader(CodeGen& cg, const std::string& t, const Documentation& doc) {
  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol, "Memory-managed wrapper type.");
  genNewtype(cg, t);
  cg.exportDecl(t + "(..)");
  addSectionDocumentation(cg, ToplevelSection{}, doc);
}

// A boxed type is expected to name its get-type function; one that does not
// is bound through its allocation information, like an unboxed type.
bool boundAsBoxed(bool boxed, const std::optional<std::string>& typeInit) {
  return boxed && typeInit;
}

void genPointerInstances(CodeGen& cg, const Name& name, bool boxed,
                         const std::optional<std::string>& typeInit,
                         const std::optional<std::string>& cType, const AllocationInfo& alloc,
                         int size) {
  if (boundAsBoxed(boxed, typeInit)) {
    genBoxed(cg, name, *typeInit);
    return;
  }
  // (The driver refuses such a type before anything is written.)
  if (std::optional<CGError> e = plainCopyError(cg, name, cType, alloc, size)) throw *e;
  genWrappedPtr(cg, name, alloc, size);
}

}  // namespace

bool ownsNoMemory(const API& api) {
  if (const auto* s = api.as<APIStruct>()) {
    const Struct& t = s->struct_;
    return !boundAsBoxed(t.structIsBoxed.get(), t.structTypeInit) &&
           wrappedPtrFreesNothing(t.structAllocationInfo, recordSize(t));
  }
  if (const auto* u = api.as<APIUnion>()) {
    const Union& t = u->union_;
    return !boundAsBoxed(t.unionIsBoxed, t.unionTypeInit) &&
           wrappedPtrFreesNothing(t.unionAllocationInfo, recordSize(t));
  }
  return false;
}

void genStruct(CodeGen& cg, const Name& name, const Struct& s) {
  if (isHiddenStruct(name, s)) return;
  genHeader(cg, upperName(name), s.structDocumentation);
  genPointerInstances(cg, name, s.structIsBoxed.get(), s.structTypeInit, s.structCType,
                      s.structAllocationInfo, recordSize(s));
  genZeroStruct(cg, name, s);
  genStructOrUnionFields(cg, name, s.structFields);
  const auto bound = genMethods(cg, name, s.structMethods, MethodsLoop::StructOrUnion);
  cg.cppIf(CPPOverloading{}, [&] { genMethodList(cg, name, bound); });
}

void genUnion(CodeGen& cg, const Name& name, const Union& u) {
  genHeader(cg, upperName(name), u.unionDocumentation);
  genPointerInstances(cg, name, u.unionIsBoxed, u.unionTypeInit, u.unionCType,
                      u.unionAllocationInfo, recordSize(u));
  genZeroUnion(cg, name, u);
  genStructOrUnionFields(cg, name, u.unionFields);
  const auto bound = genMethods(cg, name, u.unionMethods, MethodsLoop::StructOrUnion);
  cg.cppIf(CPPOverloading{}, [&] { genMethodList(cg, name, bound); });
}

}  // namespace corvane
