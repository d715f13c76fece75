// Target-language type expressions: a head constructor applied to argument
// types, built by composition and printed only when written out.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Sum.h"

namespace corvane {

struct TupleCon {
  friend bool operator==(const TupleCon&, const TupleCon&) = default;
};
struct ListCon {
  friend bool operator==(const ListCon&, const ListCon&) = default;
};
// Any other head, written out exactly as given (it may be qualified, or a
// compound type written as one text).
struct TextualCon {
  std::string name;
  friend bool operator==(const TextualCon&, const TextualCon&) = default;
};

struct TypeCon : Sum<TupleCon, ListCon, TextualCon> {
  using Sum::Sum;
  friend bool operator==(const TypeCon&, const TypeCon&) = default;
};

struct TypeRep {
  TypeCon typeCon;
  std::vector<TypeRep> typeConArgs;  // left to right

  friend bool operator==(const TypeRep&, const TypeRep&) = default;
};

// The head is chosen from the name: "[]" is the list constructor, "(,)" the
// tuple constructor, anything else a textual head.
TypeRep con(std::string_view name, std::vector<TypeRep> args);
TypeRep con0(std::string_view name);

TypeRep io(TypeRep t);
TypeRep ptr(TypeRep t);
TypeRep funptr(TypeRep t);
TypeRep maybeT(TypeRep t);

// "(,)" for a tuple, "[,]" for a list, the name of a textual head.
std::string typeConName(const TypeRep& t);

// The source text of the type. An argument is parenthesised exactly when
// its own text contains a space.
std::string typeShow(const TypeRep& t);

}  // namespace corvane
