// Facts of the C libraries that no GIR shows, in one place: each is a fact
// the C compiler or the C function's code knows and the scanner could not
// write down, with the reason it holds. A fact goes here only when the
// installed headers or sources say so, never to silence a disagreement.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// The alignment in bytes that C gives the type `cType` beyond what its
// fields show; 1 for every type but those of the table.
int declaredAlignment(const std::optional<std::string>& cType);

// What C does with an argument of a function, or with the result of a
// callback, that its GIR does not say.
enum class CFactKind {
  // The function cannot be bound soundly as its GIR describes it (nor, in
  // the form the generator knows, as C uses it): `reason` says why, and
  // names the sibling that copies where there is one.
  Refused,
  // A destroy function that C calls once for every element, during the
  // call only, whatever scope the GIR gives it.
  CalledPerElement,
  // C keeps the argument's memory, without a copy, in the value it gives
  // back through the out-argument `holder` (empty: the result), for as long
  // as that value lives.
  KeptWith,
  // C keeps the argument's memory until it calls the destroy notifier, the
  // argument `holder`, with its address.
  HandedWithNotifier,
  // Checked against the C code: C copies the argument, or keeps nothing of
  // it, whatever its docs suggest (`reason` says how).
  Copied,
};

struct CFact {
  std::string_view function;  // the C symbol (of a callback type: its C type)
  std::string_view argument;  // the argument's C name; empty for a callback's result
  CFactKind kind;
  std::string_view holder;  // KeptWith, HandedWithNotifier: see there
  std::string_view reason;  // what C does, in the words of a refusal
};

// The facts of the C function (or callback type) `symbol`, in argument
// order; empty for every symbol the table does not list.
std::span<const CFact> cFactsOf(std::string_view symbol);

// Every fact, in the table's order (sorted by symbol).
std::span<const CFact> allCFacts();

}  // namespace corvane
