#include "conversions/Freeing.h"

#include "base/Util.h"
#include "conversions/ModuleHelpers.h"
#include "conversions/TypePredicates.h"

namespace corvane {

namespace {

// Whether mapping over the elements of `t` needs the length of the array.
bool mapNeedsLength(const Type& t) {
  const auto* a = t.as<TCArray>();
  if (a == nullptr || a->zeroTerminated) return false;
  const Type& e = *a->elementType;
  if (const auto* b = e.as<TBasicType>(); b != nullptr && b->basicType == BasicType::TUInt8)
    return false;
  return e.is<TGValue>() || a->fixedSize == -1;
}

std::string mapFunction(const Type& t, const std::string& label, const LengthExpr& length) {
  if (mapNeedsLength(t) && !length)
    badIntroError("Cannot free the elements of \"" + label +
                  "\": the length of the array is not known.");
  return *elementMap(t, length ? *length : std::string());
}

// Whether `t` is a block of GValues, which hold what they were set to
// until they are unset.
bool holdsValues(const Type& t) {
  const auto* a = t.as<TCArray>();
  return a != nullptr && !a->zeroTerminated && a->elementType->is<TGValue>();
}

// The line that unsets every GValue of the block `label` of type `t`.
std::string unsetValuesLine(CodeGen& cg, const Type& t, const std::string& label,
                            const LengthExpr& length) {
  return mapFunction(t, label, length) + " " + valueUnsetHelper(cg) + " " + label;
}

}  // namespace

std::optional<std::string> basicFreeFn(const Type& t) {
  if (const auto* b = t.as<TBasicType>()) {
    if (b->basicType == BasicType::TUTF8 || b->basicType == BasicType::TFileName) return "freeMem";
    return std::nullopt;
  }
  if (const auto* a = t.as<TCArray>()) {
    if (a->zeroTerminated || a->fixedSize != -1 || a->lengthArg != -1) return "freeMem";
    if (const auto* b = a->elementType->as<TBasicType>();
        b != nullptr && b->basicType == BasicType::TUInt8)
      return std::nullopt;
    return "freeMem";
  }
  if (t.is<TGArray>()) return "unrefGArray";
  if (t.is<TPtrArray>()) return "unrefPtrArray";
  if (t.is<TByteArray>()) return "unrefGByteArray";
  if (t.is<TGList>()) return "g_list_free";
  if (t.is<TGSList>()) return "g_slist_free";
  if (t.is<TGHash>()) return "unrefGHashTable";
  return std::nullopt;
}

Lines freeOut(const std::string& label) {
  return {"freeMem " + label};
}

Lines freeContainer(const Type& t, const std::string& label) {
  const auto fn = basicFreeFn(t);
  if (!fn) return {};
  return {*fn + " " + label};
}

Lines freeInGHashTable(Transfer transfer, const std::string& label) {
  switch (transfer) {
    case Transfer::TransferEverything:
      return {};
    case Transfer::TransferNothing:
      return {"unrefGHashTable " + label};
    case Transfer::TransferContainer:
      break;
  }
  notImplementedError("Hash table argument with TransferContainer? " + label);
}

std::optional<std::string> fullyFree(CodeGen& cg, LocalNames& locals, const Type& t,
                                     const std::string& label) {
  const auto fn = basicFreeFn(t);
  if (!fn) return std::nullopt;
  return freeElem(cg, locals, t, label, *fn);
}

std::string freeElem(CodeGen& cg, LocalNames& locals, const Type& t, const std::string& label,
                     const std::string& fn) {
  const auto element = elementType(t);
  if (!element) return fn;
  if (const auto* a = element->as<TCArray>(); a != nullptr && !a->zeroTerminated)
    badIntroError("Element type in container \"" + label + "\" is an array of unknown length.");
  const auto inner = fullyFree(cg, locals, *element, prime(label));
  if (!inner) return fn;
  // The elements of a nested container have no length of their own.
  const std::string map = mapFunction(t, label, std::nullopt);
  const std::string name = locals.fresh("freeElemOf" + ucFirst(label));
  // The parameter is in scope in the definition alone.
  const std::string e = locals.scoped([&] { return locals.fresh("e"); });
  cg.line("let " + name + " " + e + " = " + map + " " + *inner + " " + e + " >> " + fn + " " + e);
  return name;
}

Lines freeElements(CodeGen& cg, LocalNames& locals, const Type& t, const std::string& label,
                   const LengthExpr& length) {
  const auto element = elementType(t);
  if (!element) return {};
  const auto fn = fullyFree(cg, locals, *element, label);
  if (!fn) return {};
  return {mapFunction(t, label, length) + " " + *fn + " " + label};
}

Lines freeInArg(CodeGen& cg, LocalNames& locals, const Arg& a, const std::string& label,
                const LengthExpr& length) {
  if (a.argCallerAllocates) return {};
  if (a.direction != Direction::DirectionIn) return freeOut(label);
  return freeInValue(cg, locals, a.transfer, a.argType, label, length);
}

Lines freeInValue(CodeGen& cg, LocalNames& locals, Transfer transfer, const Type& t,
                  const std::string& label, const LengthExpr& length) {
  if (t.is<TGHash>()) return freeInGHashTable(transfer, label);
  if (transfer == Transfer::TransferEverything) return {};
  // What the wrapper packed is its own, all of it, as a value handed over
  // to it is: the entry of the received table for `TransferEverything`
  // says what the block holds beside its elements.
  const bool values = receivedFreeing(t, Transfer::TransferEverything, label).unsetValues;
  if (values && transfer == Transfer::TransferContainer)
    notImplementedError("C takes the block of GValues \"" + label +
                        "\" without the values it holds, which could then not be unset.");
  Lines lines = freeElements(cg, locals, t, label, length);
  if (values) lines.push_back(unsetValuesLine(cg, t, label, length));
  if (transfer == Transfer::TransferNothing)
    for (std::string& l : freeContainer(t, label)) lines.push_back(std::move(l));
  return lines;
}

Lines freeKeptElements(CodeGen& cg, LocalNames& locals, const Type& element,
                       const std::string& list) {
  const auto fn = fullyFree(cg, locals, element, list);
  if (!fn) return {};
  return {"mapM_ " + *fn + " " + list};
}

bool freeingRejectsNull(const Type& t) {
  // GLib's unref functions of these refuse NULL; the others take NULL for
  // an empty value.
  return t.is<TGHash>() || t.is<TGArray>() || t.is<TPtrArray>() || t.is<TByteArray>();
}

Lines freeInArgOnError(CodeGen& cg, LocalNames& locals, const Arg& a, const std::string& label,
                       const LengthExpr& length) {
  // The block of an array in the caller's memory, which the wrapper made
  // and has not converted: freed with what it holds of the wrapper's own
  // (the values of a block of GValues); the elements C took over, or that
  // the wrapper kept a list of, are not its to free here.
  if (a.argCallerAllocates && a.argType.is<TCArray>()) {
    Lines lines;
    if (holdsValues(a.argType)) lines.push_back(unsetValuesLine(cg, a.argType, label, length));
    lines.push_back("freeMem " + label);
    return lines;
  }
  // What the wrapper allocated for C to write into, which it has not
  // converted: a GByteArray is made by GLib, a GValue the wrapper set to a
  // copy of the caller's holds a value of its own.
  if (a.argCallerAllocates) {
    if (a.argType.is<TByteArray>()) return {"unrefGByteArray " + label};
    if (a.direction == Direction::DirectionInout && a.argType.is<TGValue>())
      return {valueUnsetHelper(cg) + " " + label, "freeMem " + label};
    return freeOut(label);
  }
  switch (a.direction) {
    case Direction::DirectionIn:
      return freeInValue(cg, locals, a.transfer, a.argType, label, length);
    case Direction::DirectionOut:
      return freeOut(label);
    case Direction::DirectionInout:
      return freeOut(label);
  }
  return {};
}

ReceivedFreeing receivedFreeing(const Type& t, Transfer transfer, const std::string& label) {
  using Container = ReceivedFreeing::Container;
  ReceivedFreeing r;
  if (t.is<TGHash>()) {
    // The table's destroy functions free what it holds: whatever the
    // transfer, its keys and values were copied out, and only the table is
    // unreferenced.
    switch (transfer) {
      case Transfer::TransferEverything:
        r.container = Container::Freed;
        return r;
      case Transfer::TransferNothing:
        return r;
      case Transfer::TransferContainer:
        break;
    }
    notImplementedError("Hash table argument with transfer = Container? " + label);
  }
  if (transfer == Transfer::TransferNothing) return r;
  if (transfer == Transfer::TransferEverything) {
    r.elements = true;
    r.unsetValues = holdsValues(t);
    // A GLib array handed over with its elements may free or clear them
    // itself when it goes: its segment is taken out instead, which runs
    // neither, since the elements were taken over or freed.
    if (t.is<TGArray>() || t.is<TPtrArray>()) {
      r.container = Container::SegmentTakenOut;
      return r;
    }
  }
  // Handed over without its elements, a GLib array is only one reference
  // of ours: it is dropped, and whatever the array frees with its last
  // reference was never ours (C may hold another, whose array taking the
  // segment out would empty).
  if (basicFreeFn(t)) r.container = Container::Freed;
  return r;
}

void freeContainerType(CodeGen& cg, LocalNames& locals, Transfer transfer, const Type& t,
                       const std::string& label, const LengthExpr& length) {
  using Container = ReceivedFreeing::Container;
  const ReceivedFreeing r = receivedFreeing(t, transfer, label);
  if (r.elements)
    for (std::string& l : freeElements(cg, locals, t, label, length)) cg.line(std::move(l));
  if (r.unsetValues) cg.line(unsetValuesLine(cg, t, label, length));
  switch (r.container) {
    case Container::Kept:
      return;
    case Container::Freed:
      for (std::string& l : freeContainer(t, label)) cg.line(std::move(l));
      return;
    case Container::SegmentTakenOut:
      cg.line((t.is<TGArray>() ? gArrayFreeHelper(cg) : ptrArrayFreeHelper(cg)) + " " + label +
              " 0 >>= freeMem");
      return;
  }
}

}  // namespace corvane
