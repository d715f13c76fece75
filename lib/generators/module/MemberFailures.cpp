/*
 * Leaves a Haskell comment in the generated module where a method, property, signal or field could
 * not be bound, then prints the error after it. The wording depends on the kind of member.
 */
#include "generators/MemberFailures.h"

#include <string>
#include <utility>

#include "base/Show.h"
#include "naming/SymbolNaming.h"

namespace corvane {

void writeMemberFailure(CodeGen& cg, const Name& owner, MemberKind kind, std::string_view member,
                        const CGError& error, MemberFailure stage) {
  const std::string t = upperName(owner);
  std::string line;
  switch (kind) {
    case MemberKind::Method:
      line = "-- XXX Could not generate method " + t + "::";
      line += member;
      break;
    case MemberKind::Property:
      line = "-- XXX Generation of property " + quoteText(member) + " of object " + quoteText(t) +
             " failed.";
      break;
    case MemberKind::Signal:
      line = "-- XXX Could not generate signal " + t + "::";
      line += member;
      // The stage matters for signals alone. The embedded line break makes one cg.line call carry
      // two comment lines, so the second needs its own comment marker.
      if (stage == MemberFailure::Failed) line += "\n-- Error was : ";
      break;
    case MemberKind::Field:
      line = "-- XXX Skipped attribute for " + quoteText(t + ":" + std::string(member));
      break;
  }
  cg.line(std::move(line));
  cg.printCGError(error);
}

}  // namespace corvane
