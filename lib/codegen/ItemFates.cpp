#include "codegen/ItemFates.h"

namespace corvane {

namespace {

class Undecided final : public ItemFates {
 public:
  const CGError* unwrittenItem(const Name&) const override { return nullptr; }
  const std::string* uncallableCallback(const Name&) const override { return nullptr; }
  bool isUnwrittenMember(const Name&, MemberKind, const std::string&) const override {
    return false;
  }
  bool decidesFateOf(const Name&) const override { return false; }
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
  e.refersToUnwritten = true;
  return e;
}

}  // namespace corvane
