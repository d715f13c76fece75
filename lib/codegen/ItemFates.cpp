/*
 * Supplies the fates of a generation that has no decided table, where each question ends the run
 * through `terror`, and builds the error for an item that refers to an unwritten one.
 */
#include "codegen/ItemFates.h"

#include "base/Util.h"

namespace corvane {

namespace {

[[noreturn]] void undecided(const Name& name) {
  terror("The fate of " + name.namespace_ + "." + name.name +
         " was asked about in a generation shown no decided fates.");
}

class Undecided final : public ItemFates {
 public:
  const CGError* unwrittenItem(const Name& name) const override { undecided(name); }
  const std::string* uncallableCallback(const Name& name) const override { undecided(name); }
  bool isUnwrittenMember(const Name& owner, MemberKind, const std::string&) const override {
    undecided(owner);
  }
};

}  // namespace

const ItemFates& undecidedFates() {
  // It holds nothing: every generation may share it.
  static const Undecided undecided;
  return undecided;
}

CGError unwrittenReferenceError(const std::string& subject, const CGError& reason) {
  CGError e{CGErrorNotImplemented{subject + " is not bound: " +
                                  (reason.refersToUnwritten
                                       ? std::string("it refers to an item that is not bound.")
                                       : reason.message())}};
  // Keeps chains short: if B refers to A, refused for a cause of its own, B's message carries A's
  // reason, while C, referring to B, gets only the fixed sentence.
  e.refersToUnwritten = true;
  return e;
}

}  // namespace corvane
