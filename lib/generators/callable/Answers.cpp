/*
 * Turns the C facts about callbacks that take something over by their answer into Haskell source
 * lines. A fact is first sorted by what its answer takes: a boxed argument, or the data a probe's
 * information carries. From there the two kinds go separate ways, one through the get-type symbol
 * of the boxed value, the other through a helper written into the module that reads the record at
 * its field offsets. For a call to a C handler, the copies are made before the call and the list
 * of them is handed on to the release step, which tests the answer once the call is back.
 */
#include "generators/callable/Answers.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/Util.h"
#include "codegen/CGError.h"
#include "conversions/ModuleHelpers.h"
#include "load/CFactKinds.h"
#include "naming/SymbolNaming.h"

namespace corvane {

std::vector<CFact> answerFactsOf(const CodeGen& cg, const std::optional<std::string>& cType,
                                 std::string_view ns) {
  std::vector<CFact> out;
  // Facts are looked up by C type name, so a callback type without one cannot match a row and gets
  // the empty list.
  if (!cType) return out;
  for (const CFact& f : cFactsOf(ns, cg.namespaceVersion(ns), *cType))
    // Only the kind of the answers a callback takes its argument over by
    // has them for its holder.
    if (cFactKindRecord(f.kind).holder == CFactHolder::Answers) out.push_back(f);
  return out;
}

namespace {

// The value of each answer a row names (a C name of a member of the
// callback's result's enumeration, separated by "|").
std::vector<std::int64_t> answerValues(CodeGen& cg, const Callable& callable, const CFact& f) {
  // A callback without a result is treated like one whose result type is not found: both leave the
  // pointer null and end in the error below.
  const API* api = callable.returnType ? cg.findAPI(*callable.returnType) : nullptr;
  const auto* e = api != nullptr ? api->as<APIEnum>() : nullptr;
  if (e == nullptr)
    badIntroError("The callback " + std::string(f.function) + " answers no enumeration.");
  std::vector<std::int64_t> values;
  std::string_view rest = f.holder;
  while (!rest.empty()) {
    // Without a further "|", find gives npos and substr takes the whole remainder, so the last
    // name needs no separator after it.
    const std::string_view name = rest.substr(0, rest.find('|'));
    // The bar goes together with the name, but the last name has none, so the count is capped at
    // what is left. For "A|BC" the first turn removes 2 characters and leaves "BC"; the second
    // would remove 3, and the cap makes it 2, which ends the loop.
    rest.remove_prefix(std::min(rest.size(), name.size() + 1));
    for (const EnumerationMember& m : e->enumeration.enumMembers)
      if (m.enumMemberCId == name) values.push_back(m.enumMemberValue);
  }
  // A name that matches no member adds no value, so the list can be shorter than the row;
  // answerTest stops when it is empty.
  return values;
}

// The C names of the probe types whose data C hands a probe that handles
// it (gst/gstpad.h: buffers, buffer lists and events), and of the push
// mode, the one mode whose paths leave handled data to the probe.
constexpr std::array<std::string_view, 5> kHandedData{
    "GST_PAD_PROBE_TYPE_BUFFER", "GST_PAD_PROBE_TYPE_BUFFER_LIST",
    "GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM", "GST_PAD_PROBE_TYPE_EVENT_UPSTREAM",
    "GST_PAD_PROBE_TYPE_EVENT_FLUSH"};
constexpr std::string_view kPushed = "GST_PAD_PROBE_TYPE_PUSH";

// Gives a reference into the record itself, so the result is valid only as long as `s` is. The
// fact serves only to word the error.
const Field& recordField(const Struct& s, std::string_view name, const CFact& f) {
  for (const Field& field : s.structFields)
    if (field.fieldName == name) return field;
  notImplementedError("The callback " + std::string(f.function) + " takes over the data of “" +
                      std::string(f.argument) + "”, whose record has no field “" +
                      std::string(name) + "”.");
}

// The value of the member of C name `cName` of a flags type.
std::int64_t flagValue(const Flags& flags, std::string_view cName, const CFact& f) {
  // The number is taken from the loaded flags type rather than written here, so the generated test
  // uses the values the API description declares.
  for (const EnumerationMember& m : flags.enumeration.enumMembers)
    if (m.enumMemberCId == cName) return m.enumMemberValue;
  notImplementedError("The callback " + std::string(f.function) + " reads the probe type " +
                      std::string(cName) + ", which its flags do not have.");
}

}  // namespace

AnswerTakes answerTakes(CFactKind kind) {
  // The switch has no default, so a compiler that warns about unhandled enumerators can point here
  // when a kind is added. Kinds that break out of it take nothing.
  switch (kind) {
    case CFactKind::TakenOnAnswer:
      return AnswerTakes::Argument;
    case CFactKind::DataTakenOnAnswer:
      return AnswerTakes::CarriedData;
    case CFactKind::Refused:
    case CFactKind::CalledDuringCall:
    case CFactKind::KeptWith:
    case CFactKind::HandedWithNotifier:
    case CFactKind::Copied:
    case CFactKind::KeptForGood:
    case CFactKind::KeptUntilCalled:
    case CFactKind::HandedOver:
    case CFactKind::FlagsCleared:
    case CFactKind::ContainerReturned:
    case CFactKind::FreedByCall:
    case CFactKind::CopiedBeforeReturn:
    case CFactKind::CalledOnce:
    case CFactKind::SharedByCopy:
    case CFactKind::ResultKept:
    case CFactKind::ResultPlain:
    case CFactKind::KeptWhileHolderLives:
    case CFactKind::KeptUntilSetAgain:
    case CFactKind::KeptUntilGivenNone:
    case CFactKind::KeptWhenTrue:
    case CFactKind::LetsGoOfKept:
    case CFactKind::LetsGoOfOneKept:
    case CFactKind::CopyingSibling:
    case CFactKind::Interned:
    case CFactKind::NoZeroedCopy:
    case CFactKind::PassesNull:
    case CFactKind::GroupOfMember:
    case CFactKind::KeptOnStack:
    case CFactKind::PopsKept:
    case CFactKind::NotifierReleasesKept:
    case CFactKind::ContentsNotOwned:
    case CFactKind::KeptInRoom:
    case CFactKind::CalledWhileResultLives:
    case CFactKind::KeptInDataset:
    case CFactKind::DatasetOfValue:
    case CFactKind::CalledWhileHolderLives:
    case CFactKind::ContainerCopied:
    case CFactKind::PassedAs:
    case CFactKind::KeptForGoodOnce:
    case CFactKind::TakenOver:
      break;
  }
  return AnswerTakes::Nothing;
}

std::string handedProbeDataHelper(CodeGen& cg, const Arg& arg, const CFact& f) {
  const API* api = cg.findAPI(arg.argType);
  const auto* s = api != nullptr ? api->as<APIStruct>() : nullptr;
  if (s == nullptr)
    notImplementedError("The callback " + std::string(f.function) + " takes over the data of “" +
                        arg.argCName + "”, which is no record.");
  // Both fields are looked up by name, because the generated code peeks at their offsets; a record
  // without either is refused before anything is written to the module.
  const Field& type = recordField(s->struct_, "type", f);
  const Field& data = recordField(s->struct_, "data", f);
  const API* flagsApi = cg.findAPI(type.fieldType);
  const auto* flags = flagsApi != nullptr ? flagsApi->as<APIFlags>() : nullptr;
  if (flags == nullptr)
    notImplementedError("The callback " + std::string(f.function) +
                        " reads the probe type of a field that is no flags value.");
  // Builds the inside of a Haskell list of decimal values: members worth 16 and 32 would give "16,
  // 32".
  std::string handed;
  for (const std::string_view name : kHandedData)
    handed += (handed.empty() ? "" : ", ") + std::to_string(flagValue(flags->flags, name, f));
  const std::string pushed = std::to_string(flagValue(flags->flags, kPushed, f));
  // The data a probe is given, when C leaves it to a probe that handles it:
  // NULL for a query, for data pulled and for a probe without data.
  const char* name = "gi'handedProbeData";
  // The generated `is b` tests a single bit by dividing it down to the lowest place and asking
  // whether the quotient is odd. With t = 18, b = 16 gives 1 and b = 2 gives 9, both odd, so both
  // are set; b = 4 gives 4, which is even. This holds only for flags of one bit. The pointer comes
  // back only when it is not NULL, the push bit is set and at least one of the listed types is set
  // too.
  cg.addModuleHelper(name,
                     "foreign import ccall \"gst_mini_object_ref\" gi'gst_mini_object_ref ::\n"
                     "    Ptr () -> IO (Ptr ())\n"
                     "foreign import ccall \"gst_mini_object_unref\" gi'gst_mini_object_unref ::\n"
                     "    Ptr () -> IO ()\n"
                     "gi'handedProbeData :: Ptr a -> IO (Ptr ())\n"
                     "gi'handedProbeData info = do\n"
                     "    t <- peek (info `plusPtr` " +
                         std::to_string(type.fieldOffset.get()) +
                         ") :: IO Word32\n"
                         "    d <- peek (info `plusPtr` " +
                         std::to_string(data.fieldOffset.get()) +
                         ")\n"
                         "    let is b = P.odd (t `P.div` b)\n"
                         "    return (if d P./= nullPtr P.&& is " +
                         pushed + " P.&& P.any is [" + handed + "] then d else nullPtr)\n");
  return name;
}

// Joins one comparison per value. Being one of the answers needs "or", being none of them needs
// "and": for the values 1 and -1 and the answer r, the negated test is `r P./= 1 P.&& r P./=
// (-1)`. A negative number gets parentheses because Haskell does not accept a bare minus sign
// after a comparison operator. The joined test has no parentheses around it, so a caller that
// combines it with other conditions must mind precedence.
std::string answerTest(CodeGen& cg, const Callable& callable, const CFact& f,
                       const std::string& answer, bool negated) {
  std::string test;
  for (const std::int64_t v : answerValues(cg, callable, f))
    test += (test.empty() ? ""
             : negated    ? " P.&& "
                          : " P.|| ") +
            answer + (negated ? " P./= " : " P.== ") +
            (v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v));
  // The fit of a row checks that it names answers of the enumeration.
  if (test.empty()) terror("A row of " + std::string(f.function) + " names no answer.");
  return test;
}

TakenArgument takenArgument(CodeGen& cg, const Callable& callable, const CFact& f) {
  const auto arg = std::find_if(callable.args.begin(), callable.args.end(),
                                [&](const Arg& a) { return a.argCName == f.argument; });
  if (arg == callable.args.end())
    terror("A row of " + std::string(f.function) + " names no argument.");
  const API* api = cg.findAPI(arg->argType);
  const auto* s = api != nullptr ? api->as<APIStruct>() : nullptr;
  const auto* u = api != nullptr ? api->as<APIUnion>() : nullptr;
  // Only a boxed structure or union yields a symbol here. A type marked as boxed but without a
  // get-type symbol still leaves this empty and is refused below, as is an argument that may be
  // NULL.
  const std::optional<std::string> getType =
      s != nullptr && s->struct_.structIsBoxed.get() ? s->struct_.structTypeInit
      : u != nullptr && u->union_.unionIsBoxed       ? u->union_.unionTypeInit
                                                     : std::nullopt;
  if (!getType || arg->mayBeNull)
    notImplementedError("The callback takes “" + arg->argCName +
                        "” over by its answer, which its wrappers can release only when it is a "
                        "boxed value never NULL.");
  // The pointer leads into `callable.args`, so the result must not outlive the callable. The index
  // is the argument's place in that same list, which copyTakenOnAnswer uses to find its entry in
  // `names`.
  return {&*arg, static_cast<std::size_t>(arg - callable.args.begin()), *getType};
}

namespace {

// The data the argument carries, when C would leave it to a handler that
// takes it over, referenced for the C handler (NULL otherwise).
AnswerCopy refCarriedData(CodeGen& cg, LocalNames& locals, const Callable& c, const CFact& f,
                          const std::vector<std::string>& names) {
  const auto arg = std::find_if(c.args.begin(), c.args.end(),
                                [&](const Arg& a) { return a.argCName == f.argument; });
  const auto index = static_cast<std::size_t>(arg - c.args.begin());
  if (arg == c.args.end() || index >= names.size())
    terror("A row of " + std::string(f.function) + " names no argument passed.");
  // This must come before the lines below: the helper also brings the foreign imports for the
  // reference and unreference calls that those lines, and later releaseCopiesNotTaken, rely on.
  const std::string helper = handedProbeDataHelper(cg, *arg, f);
  const std::string data = locals.fresh(escapedArgName(*arg) + "Data");
  cg.line(data + " <- " + helper + " " + names[index]);
  // The reference is taken before the call, while the caller's own still holds the data. The C
  // function gives back a pointer, which `>> return ()` drops because `when` needs an action
  // without a result.
  cg.line("when (" + data + " P./= FP.nullPtr) $ gi'gst_mini_object_ref " + data + " >> return ()");
  // There is no get-type symbol for this data, hence the empty string; the release step looks at
  // the fact's kind first and does not use it.
  return {data, "", f};
}

}  // namespace

std::vector<AnswerCopy> copyTakenOnAnswer(CodeGen& cg, LocalNames& locals, const Callable& c,
                                          std::span<const CFact> facts,
                                          std::vector<std::string>& names) {
  std::vector<AnswerCopy> copies;
  for (const CFact& f : facts) {
    if (answerTakes(f.kind) == AnswerTakes::CarriedData) {
      // `names` stays as it is here: the handler still gets the original information, and only the
      // data inside it gains a reference.
      copies.push_back(refCarriedData(cg, locals, c, f, names));
      continue;
    }
    // Whatever is not carried data is handled as a boxed argument, so `facts` should hold only
    // rows of answers, such as answerFactsOf selects.
    const TakenArgument taken = takenArgument(cg, c, f);
    if (taken.index >= names.size())
      terror("A row of " + std::string(f.function) + " names no argument passed.");
    // The handler is given a reference of its own, which an answer that
    // takes the argument over leaves to it: the caller's stays the caller's.
    const std::string copy = locals.fresh(escapedArgName(*taken.arg) + "Given");
    cg.line(copy + " <- " + boxedCopyHelper(cg) + " " + getTypeHelper(cg, taken.getType) + " " +
            escapedArgName(*taken.arg));
    // From here on the prepared argument is the copy, so a call built from `names` after this
    // function passes the copy to the handler.
    names[taken.index] = copy;
    copies.push_back({copy, taken.getType, f});
  }
  return copies;
}

void releaseCopiesNotTaken(CodeGen& cg, LocalNames& locals, const Callable& c,
                           std::span<const AnswerCopy> copies, const std::string& answer) {
  for (const AnswerCopy& given : copies) {
    if (answerTakes(given.fact.kind) == AnswerTakes::CarriedData) {
      // The NULL test repeats the one made before the call, so a reference is dropped only where
      // one was taken. The pointer is the one read back then, not read again from the information.
      // The negated test is joined by "and" alone, so it can follow this condition without
      // parentheses.
      cg.line("when (" + given.copy + " P./= FP.nullPtr P.&& " +
              answerTest(cg, c, given.fact, answer, true) + ") $");
      cg.indent([&] { cg.line("gi'gst_mini_object_unref " + given.copy); });
      continue;
    }
    // The name for the type is bound only inside the `do` block written below, so its scope ends
    // with each turn of the loop.
    const LocalNames::Scope block(locals);
    const std::string type = locals.fresh("gi'type");
    // The copy is freed when the answer is none of those the row names; with one of them the
    // handler has kept it, and freeing it here would release it twice.
    cg.line("when (" + answerTest(cg, c, given.fact, answer, true) + ") $ do");
    cg.indent([&] {
      cg.line(type + " <- " + getTypeHelper(cg, given.getType));
      cg.line(boxedFreeHelper(cg) + " " + type + " " + given.copy);
    });
  }
}

}  // namespace corvane
