// Bindings of single callables: namespace functions into the "Functions"
// module, methods into the module of their type, and the loops over a
// type's methods with their per-method error handling.
#include <string>
#include <utility>

#include "generators/Callable.h"
#include "generators/MemberFailures.h"
#include "generators/module/ModuleGen.h"
#include "naming/GObject.h"
#include "naming/MemberNaming.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

std::string methodTypeText(MethodType t) {
  switch (t) {
    case MethodType::Constructor:
      return "Constructor";
    case MethodType::MemberFunction:
      return "MemberFunction";
    case MethodType::OrdinaryMethod:
      return "OrdinaryMethod";
  }
  return {};
}

// Moves an argument position past the instance argument at the front of an ordinary method's list:
// 0 becomes 1, 2 becomes 3. A negative index refers to no argument and must stay negative, since
// -1 plus one would point at the instance.
std::int64_t shiftIndex(std::int64_t i) {
  return i >= 0 ? i + 1 : i;
}

// Only the outermost array type is adjusted. An array without a length argument, and an array
// nested inside another type, come back unchanged.
Type shiftType(const Type& t) {
  if (const auto* a = t.as<TCArray>(); a != nullptr && a->lengthArg >= 0) {
    TCArray shifted = *a;
    shifted.lengthArg += 1;
    return shifted;
  }
  return t;
}

bool returnsGObject(const CodeGen& cg, const Callable& c) {
  if (!c.returnType) return false;
  // A result type that is not loaded is left to the wrapper to report.
  if (const auto* i = c.returnType->as<TInterface>();
      i != nullptr && cg.findIndexedAPI(i->name) == nullptr)
    return false;
  return isGObject(cg, *c.returnType);
}

}  // namespace

// The export comes after the wrapper, so a CGError raised while the wrapper is written skips it,
// and the handler leaves the reason in the output instead.
void genFunction(CodeGen& cg, const Name& name, const Function& f) {
  if (f.fnMovedTo) return;
  cg.group([&] {
    cg.line("-- function " + name.name);
    cg.handleCGExc(
        [&](const CGError& e) {
          cg.line("-- XXX Could not generate function " + name.name + "\n");
          cg.printCGError(e);
        },
        [&] {
          genCCallableWrapper(cg, name, f.fnSymbol, f.fnCallable);
          const std::string symbol = functionName(name);
          cg.export_(NamedSubsection{NamedSection::MethodSection, symbol}, symbol);
        });
  });
}

// Works on a copy, so the method's own callable keeps its original indices and return type. A
// constructor with a GObject result is retyped to the owner, even where it is declared to return
// another type, such as a parent class.
Callable methodWrapperCallable(const Name& owner, const Method& m, bool gobjectResult) {
  Callable c = m.methodCallable;
  switch (m.methodType) {
    case MethodType::Constructor:
      if (gobjectResult) c.returnType = Type(TInterface{owner});
      break;
    case MethodType::OrdinaryMethod:
      // A returned array can name a length argument too, so its index has to move along with those
      // of the arguments.
      if (c.returnType) c.returnType = shiftType(*c.returnType);
      for (Arg& a : c.args) {
        a.argType = shiftType(a.argType);
        a.argClosure = shiftIndex(a.argClosure);
        a.argDestroy = shiftIndex(a.argDestroy);
      }
      if (!c.args.empty()) c.args.front().direction = Direction::DirectionIn;
      break;
    case MethodType::MemberFunction:
      break;
  }
  return c;
}

void genMethod(CodeGen& cg, MethodInfoOwner& info, const Method& m) {
  const Name& owner = info.owner();
  // Tested on the declared result, before the constructor case replaces it; the other method kinds
  // ignore the flag.
  const bool r = returnsGObject(cg, m.methodCallable);
  const Callable bound = methodWrapperCallable(owner, m, r);
  cg.line("-- method " + upperName(owner) + "::" + m.methodName.name);
  cg.line("-- method type : " + methodTypeText(m.methodType));
  const Name wrapper = methodWrapperName(owner, m);
  // No error is caught here: a failing wrapper leaves before the export and the method info are
  // written, and the caller has to handle it.
  const WrittenWrapper written = genCCallableWrapper(cg, wrapper, m.methodSymbol, bound);
  const std::string label = methodLabel(m);
  cg.export_(NamedSubsection{NamedSection::MethodSection, label}, written.wrapperName);
  cg.cppIf(CPPOverloading{}, [&] { genMethodInfo(cg, info, m, bound, label, written); });
}

void genMethod(CodeGen& cg, const Name& owner, const Method& m) {
  MethodInfoOwner info(cg, owner);
  genMethod(cg, info, m);
}

// The result holds only the methods whose bindings were written, in their given order. Its views
// point at `owner` and at elements of `methods`, so both must outlive it and the vector must not
// be changed meanwhile. One MethodInfoOwner serves the whole loop.
std::vector<InheritedView<Method>> genMethods(CodeGen& cg, const Name& owner,
                                              const std::vector<Method>& methods,
                                              MethodsLoop form) {
  std::vector<InheritedView<Method>> generated;
  MethodInfoOwner info(cg, owner);
  for (const Method& m : methods) {
    if (isLeftToFunction(cg, form == MethodsLoop::Object, m)) continue;
    const bool ok = cg.handleCGExc(
        [&](const CGError& e) {
          writeMemberFailure(cg, owner, MemberKind::Method, m.methodName.name, e,
                             MemberFailure::Failed);
          if (form != MethodsLoop::StructOrUnion)
            cg.cppIf(CPPOverloading{}, [&] { genUnsupportedMethodInfo(cg, owner, m); });
          return false;
        },
        [&] {
          genMethod(cg, info, m);
          return true;
        });
    if (ok) generated.push_back(InheritedView<Method>{&owner, &m});
  }
  return generated;
}

}  // namespace corvane
