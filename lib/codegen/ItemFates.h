// What a generation leaves out, as its generators ask it: whether an item
// is written and, if not, why. The namespace driver decides it, before
// anything that refers to an item is written, and answers through this
// interface (`FateTable`, codegen/FateTable.h, a table the driver fills
// and the generators only read); the generation context hands the
// driver's answers on (`CodeGen::fates`). Only the driver's deciding
// phase decides a fate: a generation shown no decided table has no answer
// to give, and a question asked of it ends the run (`undecidedFates`). A
// test of one generator builds its fixture's table with that same phase.
//
// Every question is const: asking decides nothing, and its answer lives in
// this folder, so a question asked from naming/ or conversions/ reaches no
// later folder. Asking changes no answer and writes nothing into the
// table; the driver's table may only note the name asked about
// (`FateTable::noteQuestions`, in a list the driver owns and hands it, not
// a part of the table), so that what was written with an answer is written
// again when that answer changes. An implementation in a later
// folder would be a call up the pipeline that no include shows:
// scripts/check-layers then holds every pure virtual function of the
// interface to const, and the implementing class to holding no
// std::function.
#pragma once

#include <string>

#include "codegen/CGError.h"
#include "load/API.h"

namespace corvane {

// The kinds of members of a type.
enum class MemberKind { Method, Property, Signal, Field };

class ItemFates {
 public:
  // The reason the named item is not written; null when it is.
  virtual const CGError* unwrittenItem(const Name& name) const = 0;
  // The reason C cannot call a function made of the named callback type;
  // null when it can.
  virtual const std::string* uncallableCallback(const Name& name) const = 0;
  // Whether the member (its GIR name) of the type `owner` is not written,
  // which no list of the type's members may then name.
  virtual bool isUnwrittenMember(const Name& owner, MemberKind kind,
                                 const std::string& member) const = 0;

 protected:
  ItemFates() = default;
  ItemFates(const ItemFates&) = default;
  ItemFates& operator=(const ItemFates&) = default;
  ~ItemFates() = default;
};

// The fates of a generation shown no decided table: every question ends the
// run (a fault of the caller's, which should have run the driver's
// deciding phase), since any answer would be a guess.
const ItemFates& undecidedFates();

// The error of an item that refers to one that is not written, for
// `reason`: `subject` (how the message names what it refers to: "The type
// Ns.X") "is not bound: " and the reason, unless the reason is itself such
// an error. Then it says only that: each such error names its own cause,
// not the whole chain of them behind it, which that cause's own comment
// continues.
CGError unwrittenReferenceError(const std::string& subject, const CGError& reason);

}  // namespace corvane
