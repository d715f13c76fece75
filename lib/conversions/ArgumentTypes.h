// The type of an in-argument in a generated wrapper's signature, with the
// class constraints it needs: objects and interfaces are taken at any type
// of their "Is" class, through a fresh type variable per occurrence.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "codegen/CodeGen.h"
#include "conversions/ConversionProgram.h"
#include "gir/BasicTypes.h"

namespace corvane {

struct ArgumentType {
  std::string type;
  std::vector<std::string> constraints;  // "IsWidget a", in order
  friend bool operator==(const ArgumentType&, const ArgumentType&) = default;
};
void showsPrec(Printer& p, int d, const ArgumentType& a);

// `expose` decides whether a non-throwing callback is taken with its
// user-data closures visible.
ArgumentType argumentType(CodeGen& cg, const Type& t, ExposeClosures expose);

}  // namespace corvane
