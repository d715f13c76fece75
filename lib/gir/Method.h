// The constructors, static functions and methods of a type.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gir/BasicTypes.h"
#include "gir/Callable.h"
#include "gir/Parser.h"

namespace corvane {

enum class MethodType { Constructor, MemberFunction, OrdinaryMethod };
void showsPrec(Printer& p, int d, MethodType t);

struct Method {
  Name methodName{};  // after "shadows"
  std::string methodSymbol{};
  MethodType methodType = MethodType::Constructor;
  std::optional<std::string> methodMovedTo{};
  // For an ordinary method, `args` begin with the instance parameter.
  Callable methodCallable{};

  friend bool operator==(const Method&, const Method&) = default;
};
void showsPrec(Printer& p, int d, const Method& m);

// Reads a "constructor", "function" or "method" element of the kind given
// by the caller.
Result<Method> parseMethod(MethodType kind, const ParseContext& ctx);

// The members of one kind among the children of the current element: its
// "constructor", "function" or "method" children.
Result<std::vector<Method>> parseMethodChildren(const ParseContext& ctx, MethodType kind);

// The method list of a type: its constructors, then its methods, then its
// static functions, each in document order. The three kinds are read in
// `readingOrder`, which decides the error reported when several are faulty.
Result<std::vector<Method>> parseMethodList(const ParseContext& ctx,
                                            const std::array<MethodType, 3>& readingOrder);

}  // namespace corvane
