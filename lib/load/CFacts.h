// Facts of the C libraries that no GIR shows, in one place: each is a fact
// the C compiler or the C function's code knows and the scanner could not
// write down, with the reason it holds. A fact goes here only when the
// installed headers or sources say so, never to silence a disagreement.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The alignment in bytes that C gives the type `cType` beyond what its
// fields show; 1 for every type but those of the table.
int declaredAlignment(const std::optional<std::string>& cType);

// An argument of a C function that C reads otherwise than its GIR
// describes it.
struct MisdescribedArgument {
  std::string_view function;  // the C symbol
  std::string_view argument;  // the argument's C name
  std::string_view reason;    // what C does with it
};
// The first argument of the C function `symbol` that the table lists, if
// any.
const MisdescribedArgument* misdescribedArgument(std::string_view symbol);

}  // namespace corvane
