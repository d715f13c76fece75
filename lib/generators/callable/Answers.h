// A callback type whose answer decides who owns an argument (a TakenOnAnswer
// row: when the callback gives one of some answers it takes the argument
// over from its caller, which lends it otherwise). Both sides of such a
// callback follow the answer: the marshaller of a Haskell handler releases
// what the answer handed over, and the caller of a C handler through its
// function pointer gives the handler a reference of its own, released
// after the call unless the answer took it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codegen/CodeGen.h"
#include "gir/Callable.h"
#include "load/CFactKinds.h"
#include "load/CFacts.h"
#include "naming/LocalNames.h"

namespace corvane {

// What a kind of row says the answer takes over: the argument itself (a
// boxed value), the data the argument carries (a pad probe's information),
// or nothing (a kind that is not of answers).
enum class AnswerTakes { Nothing, Argument, CarriedData };
AnswerTakes answerTakes(CFactKind kind);

// The module's helper that reads the data a pad probe's information `arg`
// carries when C leaves it to a probe that takes it over (NULL otherwise);
// it brings GStreamer's gi'gst_mini_object_ref and gi'gst_mini_object_unref.
std::string handedProbeDataHelper(CodeGen& cg, const Arg& arg, const CFact& f);

// The rows of a callback type's C facts that name answers taking an
// argument over (none without a C type).
std::vector<CFact> answerFactsOf(const CodeGen& cg, const std::optional<std::string>& cType,
                                 std::string_view ns);

// The Haskell test that the C value `answer` is one of the answers the row
// names (members of the callback's result's enumeration), or, `negated`,
// none of them.
std::string answerTest(CodeGen& cg, const Callable& callable, const CFact& f,
                       const std::string& answer, bool negated = false);

// The argument a row names, and the get-type symbol of its boxed type,
// which both sides release it with; refused when it is no boxed value.
struct TakenArgument {
  const Arg* arg = nullptr;
  std::size_t index = 0;
  std::string getType;
};
TakenArgument takenArgument(CodeGen& cg, const Callable& callable, const CFact& f);

// The copies a wrapper calling a C handler gives it of the arguments its
// answer may take over, each released after the call unless it did.
struct AnswerCopy {
  std::string copy;
  std::string getType;
  CFact fact;
};
// Makes the copies (lines before the call) and puts each in the place of
// the argument's prepared C value among `names`.
std::vector<AnswerCopy> copyTakenOnAnswer(CodeGen& cg, LocalNames& locals, const Callable& c,
                                          std::span<const CFact> facts,
                                          std::vector<std::string>& names);
// The lines after the call that release each copy the answer, the C value
// `answer`, did not take.
void releaseCopiesNotTaken(CodeGen& cg, LocalNames& locals, const Callable& c,
                           std::span<const AnswerCopy> copies, const std::string& answer);

}  // namespace corvane
