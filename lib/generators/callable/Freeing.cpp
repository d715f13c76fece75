// After the C call: the lines that free what the wrapper allocated for its
// arguments, and the touches that keep managed in-values alive until the
// call has returned.
#include "base/Show.h"
#include "base/Util.h"
#include "conversions/Conversions.h"
#include "generators/callable/CallableInternal.h"
#include "naming/SymbolNaming.h"

namespace corvane::callable {

namespace {

// The length of the C array passed for `a`, for the freeing of its
// elements; absent where none is needed.
LengthExpr lengthExpression(CodeGen& cg, const Arg& a, const std::vector<Arg>& args) {
  const auto* array = a.argType.as<TCArray>();
  if (array == nullptr || array->zeroTerminated || array->fixedSize != -1) return std::nullopt;
  if (array->lengthArg == -1) {
    const std::string x = escapedArgName(a);
    // An optional list is measured inside its Maybe; Nothing has no elements.
    if (wrapMaybe(cg, a)) return parenthesize("P.maybe 0 length " + x);
    return parenthesize("length " + x);
  }
  const auto i = static_cast<std::size_t>(array->lengthArg);
  if (i >= args.size()) badIntroError("Unknown length for \"" + escapedArgName(a) + "\"");
  return escapedArgName(args[i]);
}

// Whether the wrapper frees, after the call and as its own, the container
// that an argument of a fact of the kind `k` is (C copies it).
bool freesContainerAfter(CFactKind k) {
  switch (k) {
    case CFactKind::ContainerCopied:
      return true;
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
    case CFactKind::TakenOnAnswer:
    case CFactKind::PassedAs:
    case CFactKind::DataTakenOnAnswer:
    case CFactKind::TakenOver:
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
    case CFactKind::KeptForGoodOnce:
      break;
  }
  return false;
}

}  // namespace

std::vector<std::string> freeInArgs(CodeGen& cg, LocalNames& locals, FreeMoment moment,
                                    const std::vector<Arg>& args, const ArgNameMap& names,
                                    const PreparedArgs& prepared, const ArgRefs& skipped) {
  std::vector<std::string> lines;
  const auto append = [&](Lines freeing) {
    for (std::string& l : freeing) lines.push_back(std::move(l));
  };
  const auto freeArg = [&](const Arg& a, const std::string& label, const LengthExpr& length) {
    return moment == FreeMoment::AfterCall ? freeInArg(cg, locals, a, label, length)
                                           : freeInArgOnError(cg, locals, a, label, length);
  };
  for (const Arg& a : args) {
    const std::string e = escapedArgName(a);
    const auto found = names.find(e);
    if (found == names.end())
      badIntroError("freeInArgs: do not understand " + blockCommentSafe(show(a)));
    if (!skipped.empty() && containsArg(skipped, a)) continue;
    const LengthExpr length = lengthExpression(cg, a, args);
    const auto input = prepared.inoutInputs.find(e);
    // The elements of a container that C took without them, from the list
    // the wrapper kept: the container may be gone, or be part of the
    // output. What else of the argument is still the wrapper's (an in-out
    // cell, the block of an array in the caller's memory) is freed by its
    // rule.
    if (const auto kept = prepared.keptElements.find(e); kept != prepared.keptElements.end()) {
      append(freeKeptElements(cg, locals, *elementType(a.argType), kept->second));
      if (input != prepared.inoutInputs.end() || a.argCallerAllocates)
        append(freeArg(a, found->second, length));
      continue;
    }
    // An optional value the caller left out is NULL, which some of the
    // freeing functions refuse.
    const bool guarded = wrapMaybe(cg, a) && freeingRejectsNull(a.argType);
    const auto appendGuarded = [&](Lines freeing, const std::string& label) {
      for (std::string& l : freeing)
        lines.push_back(guarded ? "when (" + label + " /= FP.nullPtr) $ " + l : std::move(l));
    };
    // The input an in-out argument's cell was filled with is freed as an
    // in-argument of the same transfer: after the output has been read
    // from the cell, which may still hold it.
    if (input != prepared.inoutInputs.end()) {
      appendGuarded(freeInValue(cg, locals, a.transfer, a.argType, input->second, length),
                    input->second);
      append(freeArg(a, found->second, length));
      continue;
    }
    appendGuarded(freeArg(a, found->second, length), found->second);
  }
  return lines;
}

namespace {

// Gives `emit` the touch line of each argument that needs one.
template <class Emit>
void touches(CodeGen& cg, const std::vector<Arg>& args, Emit&& emit) {
  for (const Arg& a : args) {
    if (a.direction == Direction::DirectionOut) continue;
    // The name is made only for the arguments that are touched.
    const auto maybe = [&] { return a.mayBeNull && maybeNullConvert(cg, a.argType).has_value(); };
    // The managed values a container holds: its elements, or the values of
    // a hash table that lends the caller's own ones.
    bool holdsManaged = false;
    if (const auto* h = a.argType.as<TGHash>()) {
      holdsManaged = hashTableBorrows(*h->valueType, a.transfer);
    } else if (const auto e = elementType(a.argType)) {
      holdsManaged = isManaged(cg, *e);
    } else if (isManaged(cg, a.argType)) {
      const std::string n = escapedArgName(a);
      emit(maybe() ? "whenJust " + n + " touchManagedPtr" : "touchManagedPtr " + n);
      continue;
    }
    if (!holdsManaged) continue;
    const std::string n = escapedArgName(a);
    emit(maybe() ? "whenJust " + n + " (mapM_ touchManagedPtr)" : "mapM_ touchManagedPtr " + n);
  }
}

}  // namespace

void touchInArgs(CodeGen& cg, const std::vector<Arg>& args) {
  touches(cg, args, [&](std::string line) { cg.line(std::move(line)); });
}

std::vector<std::string> touchLines(CodeGen& cg, const std::vector<Arg>& args) {
  std::vector<std::string> lines;
  touches(cg, args, [&](std::string line) { lines.push_back(std::move(line)); });
  return lines;
}

std::vector<std::string> copiedContainerLines(CodeGen& cg, const WrapperContext& w,
                                              const ArgNameMap& names) {
  const Callable& c = w.callable;
  std::vector<std::string> lines;
  for (const Arg* a : factArgs(c, w.late.facts, freesContainerAfter, true)) {
    if (!elementType(a->argType) || a->argType.is<TGHash>() ||
        a->direction != Direction::DirectionIn || a->transfer == Transfer::TransferNothing ||
        c.callableThrows)
      notImplementedError("C copies the container “" + a->argCName +
                          "”, which the wrapper frees after the call only when it is handed "
                          "over, and the call cannot fail.");
    const auto found = names.find(escapedArgName(*a));
    if (found == names.end()) terror("A container C copies has no name.");
    const bool guarded = wrapMaybe(cg, *a) && freeingRejectsNull(a->argType);
    for (std::string& l : freeContainer(a->argType, found->second))
      lines.push_back(guarded ? "when (" + found->second + " /= FP.nullPtr) $ " + l : std::move(l));
  }
  return lines;
}

}  // namespace corvane::callable
