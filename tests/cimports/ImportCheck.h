// The check proper: every foreign import of a namespace's generated modules
// against the C declaration of what it calls or wraps (a function, the
// typedef of a callback type, the structure field that holds a callback).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CDeclarations.h"
#include "ForeignImports.h"
#include "GirFacts.h"

namespace cimports {

// One disagreement. `kind` is one of
//   arity, variadic: the counts of arguments cannot agree;
//   class: an integer, float, double, pointer or nothing where C has another;
//   width: integers of different sizes;
//   depth: pointers with a different number of levels to the value (an
//     untyped pointer, C's `void*` or Haskell's `Ptr ()`, holds any deeper
//     one);
//   pointee: pointers of one depth to numbers of different classes or sizes;
//   by-value: C passes or returns a structure (or vector) by value;
//   signedness: integers of one size, signed on one side only (counted,
//     never failing);
//   undeclared: no C declaration of the symbol or callback type in the
//     headers read;
//   unmatched-callback: a callback module's synonym matches no callback of
//     the GIR;
//   unreadable, haskell-type, c-type: a side the check cannot read.
struct Finding {
  std::string symbol;    // C symbol; "dynamic:T" or "wrapper:T" for a callback type T
  std::string argument;  // "3 name", "result", or empty for the whole import
  std::string haskell;
  std::string c;
  std::string kind;
  std::string file;  // the module it was found in, and the line
  int line = 0;
};

// The findings one to a line, "symbol | argument | haskell | c | kind", as
// the table tests show them.
inline std::string show(const std::vector<Finding>& findings) {
  std::string s;
  for (const Finding& f : findings)
    s += f.symbol + " | " + f.argument + " | " + f.haskell + " | " + f.c + " | " + f.kind + "\n";
  return s;
}

// A module's imports, and whether it is the namespace's module of callback
// types (anywhere else, a "wrapper" import is a signal handler's, which no
// C header declares).
struct ModuleImports {
  std::string file;
  bool callbacks = false;
  std::vector<ForeignImport> imports;
};

// The prefix of the symbols that the run-time library defines (the type
// functions of GObject's parameter specifications): no installed header
// declares them.
inline constexpr std::string_view kRuntimePrefix = "corvane_";

struct Report {
  int functions = 0;              // static imports checked
  int callbackImports = 0;        // "dynamic" and "wrapper" imports checked
  int signalHandlers = 0;         // not checked
  int runtime = 0;                // symbols of the run-time library, not checked
  int unprototyped = 0;           // C declarations `f()`: only their results compared
  std::vector<Finding> findings;  // signedness differences among them
};

// The kind of disagreement between the classes of a Haskell and a C value
// (as the kinds above: "class", "width", "depth", ...), empty when they
// agree.
std::string classDisagreement(const MachineClass& haskell, const MachineClass& c);

// Appends to `out` what differs between a Haskell signature and C's.
void compareSignatures(const Signature& haskell, const Signature& c, const Finding& where,
                       std::vector<Finding>& out);

Report checkImports(const std::vector<ModuleImports>& modules, const GirFacts& gir,
                    const CDeclarations& decls);

// A disagreement nothing in the GIR shows, accepted with its reason.
struct KnownFault {
  std::string namespace_, symbol, kind, reason;
};

// Lines "NAMESPACE SYMBOL KIND REASON..."; '#' starts a comment line.
std::vector<KnownFault> parseKnownFaults(std::string_view text);

// What a namespace's findings come to: the disagreements that fail the
// check, those the list of known faults accepts, the listed faults of the
// namespace that were not found (which fail too: the list stays true), and
// the signedness differences, which are only counted.
struct Verdict {
  std::vector<Finding> failing;
  std::vector<std::pair<Finding, KnownFault>> known;
  std::vector<KnownFault> stale;
  std::vector<Finding> signedness;

  bool passes() const { return failing.empty() && stale.empty(); }
};

Verdict judge(const std::string& namespace_, const std::vector<Finding>& findings,
              const std::vector<KnownFault>& known);

}  // namespace cimports
