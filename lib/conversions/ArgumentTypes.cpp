/*
 * Chooses the type text and class constraints under which a generated function takes an argument.
 * Lists wrap their element's result, objects and interfaces become a constrained type variable,
 * callbacks depend on `expose` and on whether they can throw, and the rest use the plain Haskell
 * type.
 */
#include "conversions/ArgumentTypes.h"

#include "conversions/TypeMapping.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

void showsPrec(Printer& p, int, const ArgumentType& a) {
  p.raw('(').show(0, a.type).raw(',').show(0, a.constraints).raw(')');
}

ArgumentType argumentType(CodeGen& cg, const Type& t, ExposeClosures expose) {
  const Type* element = nullptr;
  if (const auto* l = t.as<TGList>()) element = &*l->elementType;
  if (const auto* l = t.as<TGSList>()) element = &*l->elementType;
  if (element != nullptr) {
    // The element's constraints are kept: a list of objects gives "[a]" with the constraint still
    // on a.
    ArgumentType inner = argumentType(cg, *element, expose);
    inner.type = "[" + inner.type + "]";
    return inner;
  }
  const API* api = cg.findAPI(t);
  // Computed first whatever the API: its imports, and its failures, count.
  const TypeRep h = haskellType(cg, t);
  if (api != nullptr && (api->is<APIInterface>() || api->is<APIObject>())) {
    const std::string cls = classConstraint(cg, t.as<TInterface>()->name);
    std::string var = cg.getFreshTypeVariable();
    return {var, {cls + " " + var}};
  }
  if (const auto* cb = api != nullptr ? api->as<APICallback>() : nullptr) {
    // Tested before `expose`, so a callback that throws gets its foreign type in either mode.
    if (cb->callback.cbCallable.callableThrows) return {typeShow(foreignType(cg, t)), {}};
    if (expose == ExposeClosures::WithClosures) return {typeShow(isoHaskellType(cg, t)), {}};
  }
  return {typeShow(h), {}};
}

}  // namespace corvane
