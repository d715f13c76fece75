// What the facts of the table of C facts change of the callable itself:
// the scope of a callback C keeps or calls otherwise than its GIR says,
// the transfer of a result, and the paragraphs of the docs that say what
// C keeps and for how long.
#include <algorithm>
#include <cstdint>

#include "base/Show.h"
#include "base/Util.h"
#include "conversions/Conversions.h"
#include "conversions/ModuleHelpers.h"
#include "conversions/RecordLayout.h"
#include "conversions/TypePredicates.h"
#include "generators/callable/CallableInternal.h"
#include "generators/callable/LateInternal.h"
#include "load/CFactFit.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace callable {

namespace {

// What the documentation of a result that is C's own memory says, from the
// reason of its row, without the place in C's sources that shows it.
std::string keptResultDoc(std::string_view reason, std::string_view holder) {
  if (const std::size_t at = reason.rfind(" (");
      at != std::string_view::npos && reason.ends_with(')'))
    reason = reason.substr(0, at);
  if (!holder.empty())
    return "The value is C's own memory, not a copy: " + std::string(reason) +
           ". The value keeps @" + std::string(holder) +
           " alive for as long as it lives, and never frees it; do not use it once C no longer "
           "keeps it.";
  return "The value is C's own memory, not a copy: " + std::string(reason) +
         ". The value never frees it; do not use it once C no longer keeps it.";
}

// The flags whose C names `names` lists (separated by "|"), as the docs
// refer to constants.
std::string flagReferences(std::string_view names) {
  std::string out;
  while (!names.empty()) {
    const std::size_t bar = names.find('|');
    out += (out.empty() ? "%" : ", %") + std::string(names.substr(0, bar));
    names = bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1);
  }
  return out;
}

// What C keeps of `a` while the value `holder` (empty: the result) lives,
// as its docs say it to the caller.
std::string keptWhileHolderLivesSentence(const std::string& holder, const Arg& a) {
  if (isSourceFuncsTable(a))
    return "C keeps this table, without a copy, for as long as " +
           (holder.empty() ? std::string("the source it returns") : "@" + holder) +
           " lives, and reads it up to the source's last release, after any hook C gives: it "
           "is kept alive for good, once for each table. C reads the functions as they are "
           "when it calls them, and a search by table finds the source.";
  if (holder.empty())
    return "C keeps this value, without a copy, for as long as the value it returns lives: "
           "it is kept alive as long.";
  if (a.argCType == "GSource*")
    return "C keeps this value, without a copy, for as long as @" + holder +
           " lives: it is kept alive as long. The source holds @" + holder +
           " until it is destroyed, and C gives no hook to release either sooner: a source "
           "never destroyed is kept, with @" +
           holder + ", for the life of the program.";
  if (holder == a.argCName)
    return "C keeps this object after the call, without a reference of its own, until a later "
           "call lets go of it, once for each call: it is kept alive until as many calls have "
           "let go of it, for the life of the program if none comes.";
  return "C keeps this value, without a copy, for as long as @" + holder +
         " lives: it is kept alive as long.";
}

// The sentence `sentence` of a kind's record with each "{}" the holder.
std::string withHolder(std::string_view sentence, std::string_view holder) {
  std::string out;
  for (std::size_t at = sentence.find("{}"); at != std::string_view::npos;
       at = sentence.find("{}")) {
    out.append(sentence.substr(0, at)).append(holder);
    sentence.remove_prefix(at + 2);
  }
  return out.append(sentence);
}

// A value or function C keeps with @holder (none: with the value it returns).
std::string keptWithSentence(const std::string& holder, bool callback) {
  if (callback)
    return "C keeps this function in @" + holder +
           " and calls it at most once, no later than when @" + holder +
           " is finalized: it is released then.";
  if (holder.empty())
    return "C keeps this value, without a copy, for as long as the value it returns lives: "
           "it is freed with that value.";
  return "C keeps this value, without a copy, for as long as @" + holder +
         " lives: it is freed with @" + holder + ".";
}

// A text, or bytes a reader reads or a writer writes in place, of which C
// is given a copy that @holder keeps.
std::string keptInDatasetSentence(const std::string& holder, const Arg& a) {
  if (a.argType.is<TCArray>())
    return "C uses these bytes through @" + holder +
           " after the call, without a copy of its own, until @" + holder +
           " is set again: C is given a copy, which @" + holder +
           " keeps until then or until it is freed, and what C writes goes to that copy, not "
           "to this value.";
  return "C keeps pointers into this text in @" + holder + " for as long as @" + holder +
         " is used, until it is set again: C is given a copy, which @" + holder +
         " keeps until then or until it is freed.";
}

// An object C keeps without a reference until @holder is given another or
// a later call lets it go; kept by itself, where C keeps it in its global
// state on its behalf.
std::string keptUntilSetAgainSentence(const CFact& f, const std::string& holder) {
  if (holder == f.argument)
    return "C keeps this object after the call, without a reference of its own, until a later "
           "call lets it go: it is kept alive until then, for the life of the program if none "
           "comes.";
  return "C keeps this object in @" + holder +
         ", without a reference of its own, until this function gives @" + holder +
         " another, a later call lets it go, or @" + holder +
         " is freed: it is kept alive as long, one for each @" + holder + ".";
}

std::string keptWhenTrueSentence(const CFact& f, const std::string& holder) {
  if (holder == f.argument)
    return "When the call returns %TRUE, C keeps this object after it, without a reference of "
           "its own, until a later call lets go of it, once for each such call: it is kept "
           "alive until as many calls have let go of it, for the life of the program if none "
           "comes.";
  return "When the call returns %TRUE, C keeps this value, without a copy, for as long as @" +
         holder + " lives: it is kept alive as long.";
}

// What C keeps of the argument `a`, and for how long, as its docs say it
// to the caller; empty for a fact that keeps nothing of it. The kinds whose
// sentence says more than the holder make it here; the others' is their
// record's.
std::string keepingSentence(const CFact& f, const Arg& a) {
  const std::string holder(f.holder);
  const bool callback = a.argScope != Scope::ScopeTypeInvalid;
  switch (f.kind) {
    case CFactKind::KeptWith:
      return keptWithSentence(holder, callback);
    case CFactKind::KeptForGood:
      if (callback)
        return "C keeps this function for the life of the program: it is never released.";
      return "C keeps this value, without a copy, for the life of the program: it is never freed.";
    case CFactKind::KeptWhileHolderLives:
      return keptWhileHolderLivesSentence(holder, a);
    case CFactKind::ContainerCopied:
      return std::string(
                 "C keeps a copy of this container for as long as it needs it, not the "
                 "container given, which is freed after the call") +
             (a.transfer == Transfer::TransferEverything ? "; it takes the elements over." : ".");
    case CFactKind::FreedByCall:
      if (holder.empty()) return {};
      return "The wrapper calls " + holder +
             " in its place, which frees what this value holds but not the value's own memory, "
             "which the wrapper allocated and frees with the value: it is left empty.";
    case CFactKind::FlagsCleared:
      return "The flags " + flagReferences(f.holder) +
             " are cleared before the call, so that C copies what they would have it keep "
             "without a copy.";
    case CFactKind::PassedAs:
      return "Whatever is given, C is given " + flagReferences(f.holder) +
             ", so that it copies what the call gives it rather than keeping it without a copy "
             "or taking it over.";
    case CFactKind::KeptInDataset:
      return keptInDatasetSentence(holder, a);
    case CFactKind::KeptUntilSetAgain:
      return keptUntilSetAgainSentence(f, holder);
    case CFactKind::KeptUntilGivenNone:
      return "C keeps this object after the call, without a reference of its own, until a call "
             "gives it no @" +
             holder + ": it is kept alive until then, for the life of the program if none comes.";
    case CFactKind::KeptWhenTrue:
      return keptWhenTrueSentence(f, holder);
    case CFactKind::Refused:
    case CFactKind::CalledDuringCall:
    case CFactKind::HandedWithNotifier:
    case CFactKind::Copied:
    case CFactKind::KeptUntilCalled:
    case CFactKind::HandedOver:
    case CFactKind::ContainerReturned:
    case CFactKind::CopiedBeforeReturn:
    case CFactKind::CalledOnce:
    case CFactKind::SharedByCopy:
    case CFactKind::ResultKept:
    case CFactKind::ResultPlain:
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
    case CFactKind::DatasetOfValue:
    case CFactKind::CalledWhileHolderLives:
    case CFactKind::KeptForGoodOnce:
    case CFactKind::TakenOnAnswer:
    case CFactKind::DataTakenOnAnswer:
    case CFactKind::TakenOver:
    case CFactKind::LetsGoOfKept:
    case CFactKind::LetsGoOfOneKept:
      break;
  }
  return withHolder(cFactKindRecord(f.kind).sentence, holder);
}

// The documentation `d` followed by the paragraph `sentence`.
Documentation withParagraph(Documentation d, const std::string& sentence) {
  d.rawDocText =
      d.rawDocText && !d.rawDocText->empty() ? *d.rawDocText + "\n\n" + sentence : sentence;
  return d;
}

// What the caller is given is no value of its type's making: its copy and
// release would fail C's checks.
std::string keptInRoomParagraph(const CFact& f) {
  return "C fills memory of the wrapper's own with a value that has no count of references: the "
         "value given back keeps @" +
         std::string(f.argument) + " alive, and must not be copied (its type's copy refuses it).";
}

// Changes what the fact `f` changes of the argument `a` (`holder`, its
// holder) besides its docs, in the copy `changing` gives of each argument.
template <class Changing>
void changeArg(const CFact& f, const Arg& a, const Arg* holder, Changing&& changing) {
  switch (f.kind) {
    case CFactKind::CalledDuringCall:
      // Called before the call returns: what the wrapper made of it is
      // freed right after it.
      changing(a).argScope = Scope::ScopeTypeCall;
      break;
    case CFactKind::KeptForGood:
      // Only a callback has a scope.
      if (a.argScope == Scope::ScopeTypeInvalid) break;
      if (a.argDestroy != -1)
        notImplementedError("C keeps the callback “" + a.argCName +
                            "” for good, but is given a destroy notifier for it too.");
      changing(a).argScope = Scope::ScopeTypeForever;
      break;
    case CFactKind::KeptWith:
    case CFactKind::CalledWhileResultLives:
    case CFactKind::CalledWhileHolderLives:
      // A callback kept with its holder is released with it, never by
      // its own calls (keptWith, keepWhileHolderLivesLines).
      if (a.argScope == Scope::ScopeTypeInvalid) break;
      changing(a).argScope = Scope::ScopeTypeForever;
      break;
    case CFactKind::KeptInRoom:
      if (holder != nullptr)
        changing(*holder).argDoc = withParagraph(changing(*holder).argDoc, keptInRoomParagraph(f));
      break;
    case CFactKind::HandedWithNotifier:
      // The caller's notifier is told when C is done, given no address:
      // the memory is the wrapper's copy, which the wrapper frees.
      if (holder != nullptr)
        changing(*holder).argDoc.rawDocText =
            "called once C no longer uses @" + std::string(f.argument) +
            ", or %NULL. It is given no address: C was given a copy, which is freed after it.";
      break;
    case CFactKind::Refused:
    case CFactKind::Copied:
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
    case CFactKind::KeptInDataset:
    case CFactKind::DatasetOfValue:
    case CFactKind::ContainerCopied:
    case CFactKind::KeptForGoodOnce:
    case CFactKind::TakenOnAnswer:
    case CFactKind::PassedAs:
    case CFactKind::DataTakenOnAnswer:
    case CFactKind::TakenOver:
      break;
  }
}

}  // namespace

std::optional<Callable> withCFacts(const Callable& c, std::span<const CFact> facts) {
  std::optional<Callable> changed;
  // The argument `a` of `c` in the copy that is changed.
  const auto changing = [&](const Arg& a) -> Arg& {
    if (!changed) changed = c;
    return changed->args[static_cast<std::size_t>(&a - c.args.data())];
  };
  for (const CFact& f : facts) {
    const CFactResult result = cFactKindRecord(f.kind).result;
    if (result == CFactResult::ElementsLent && f.argument.empty() &&
        c.returnTransfer == Transfer::TransferEverything) {
      // The elements are what the caller lent: the wrapper copies them.
      if (!changed) changed = c;
      changed->returnTransfer = Transfer::TransferContainer;
      continue;
    }
    if (result == CFactResult::OwnMemory) {
      // The value is C's memory itself: the caller is told how long it
      // lives, which a copy would not have needed.
      if (!changed) changed = c;
      std::optional<std::string>& doc = changed->returnDocumentation.rawDocText;
      doc = (doc ? *doc + "\n\n" : std::string()) + keptResultDoc(f.reason, f.holder);
      continue;
    }
    const auto [a, holder] = argAndHolder(c, f);
    if (a == nullptr) continue;
    if (const std::string said = keepingSentence(f, *a); !said.empty())
      changing(*a).argDoc = withParagraph(changing(*a).argDoc, said);
    changeArg(f, *a, holder, changing);
  }
  return changed;
}

}  // namespace callable

std::optional<Callable> callableAsCUsesIt(const Callable& c, std::span<const CFact> facts) {
  return callable::withCFacts(c, facts);
}

std::string cFactKeepingSentence(const CFact& f, const Arg& a) {
  return callable::keepingSentence(f, a);
}

}  // namespace corvane
