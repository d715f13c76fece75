// Enumerations and bit flags: a data type with one constructor per member
// and a catch-all for other numbers, its Enum and Ord instances, the
// error-domain helpers, and the GType instances of a type that has one.
#include <map>
#include <set>
#include <string_view>

#include "base/Show.h"
#include "generators/DataTypes.h"
#include "haddock/Haddock.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// Turns the description of an enumeration or of flags into a Haskell data type with its instances.
// genEnum and genFlags write a heading, run genEnumerationType inside handleCGExc, add the GType
// instances when a type-init function is given, and return a caught error after writing it out as
// comments. memberTable decides each member's constructor name, and both the written code and
// enumConstructors read its rows, so the two agree on which constructors exist.
// enumerationTypeError has to be consulted first, because genEnumerationType calls terror on
// storage it cannot handle.
struct Row {
  std::string constructor;
  // Points into the Enumeration given to memberTable, so a Row must not outlive it.
  const EnumerationMember* member;
  // Set for a member whose constructor name is taken already: it is
  // written as this error's comment instead of a second definition.
  std::optional<CGError> error;
};

std::vector<Row> memberTable(const Name& n, const Enumeration& e, const std::string& catchAll) {
  std::vector<Row> rows;
  // Without this, growth would move the rows, and a short string keeps its characters inside the
  // object, so the views in `taken` would dangle.
  rows.reserve(e.enumMembers.size());
  // The constructors taken, by the member that took each (none for the
  // catch-all); the keys view `catchAll` and the rows' own names, which stay
  // in place as the rows have their room.
  std::map<std::string_view, const EnumerationMember*> taken{{catchAll, nullptr}};
  for (const EnumerationMember& m : e.enumMembers) {
    Row& row = rows.emplace_back(
        Row{upperName(Name{n.namespace_, n.name + "_" + m.enumMemberName}), &m, std::nullopt});
    // emplace leaves an existing entry alone, so the first holder keeps the name and a third
    // member with it is reported against the first, not the second.
    const auto [it, fresh] = taken.emplace(row.constructor, &m);
    if (!fresh) {
      const std::string holder = it->second == nullptr ? "the catch-all constructor"
                                                       : "the member " + it->second->enumMemberName;
      row.error = CGError{CGErrorBadIntrospectionInfo{"The member " + m.enumMemberName +
                                                      " gives the constructor name " +
                                                      row.constructor + " of " + holder}};
    }
  }
  return rows;
}

// The two wrappers differ in argument order: the catcher takes the action first, the handler
// function takes it last. The generic functions they call find the domain through the GErrorClass
// instance, so that instance has to be written along with them.
void genDomainErrorBindings(CodeGen& cg, const HaddockSection& section, const std::string& t,
                            const std::string& domain) {
  const std::string catcher = domainCatcherName(t);
  const std::string handler = domainHandlerName(t);
  cg.group([&] {
    cg.line("instance GErrorClass " + t + " where");
    cg.indent([&] { cg.line("gerrorClassDomain _ = " + quoteText(domain)); });
  });
  cg.group([&] {
    writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
                 "Catch exceptions of type `" + t +
                     "`. This is a specialized version of "
                     "`Data.GI.Base.GError.catchGErrorJustDomain`.");
    cg.line(catcher + " ::");
    cg.indent([&] {
      cg.line("IO a ->");
      cg.line("(" + t + " -> GErrorMessage -> IO a) ->");
      cg.line("IO a");
    });
    cg.line(catcher + " = catchGErrorJustDomain");
  });
  cg.group([&] {
    writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
                 "Handle exceptions of type `" + t +
                     "`. This is a specialized version of "
                     "`Data.GI.Base.GError.handleGErrorJustDomain`.");
    cg.line(handler + " ::");
    cg.indent([&] {
      cg.line("(" + t + " -> GErrorMessage -> IO a) ->");
      cg.line("IO a ->");
      cg.line("IO a");
    });
    cg.line(handler + " = handleGErrorJustDomain");
  });
  cg.export_(section, catcher);
  cg.export_(section, handler);
}

// The error of a type whose values are not known, or not stored in 4
// bytes. A type without members has no range to size; it is an int.
std::optional<CGError> storageError(const Enumeration& e) {
  // Tested before the size, so that unknown values are reported even when the type has no members
  // or its storage is 4 bytes.
  if (!e.enumValueError.empty()) return CGError{CGErrorBadIntrospectionInfo{e.enumValueError}};
  if (e.enumMembers.empty() || e.enumStorageBytes == 4) return std::nullopt;
  return CGError{CGErrorNotImplemented{"Storage of size /= 4 not supported : " +
                                       std::to_string(e.enumStorageBytes)}};
}

void genEnumerationType(CodeGen& cg, const HaddockSection& section, const Name& n,
                        const Enumeration& e) {
  // The driver refuses such a type (`enumerationTypeError`) before
  // anything is written.
  if (storageError(e))
    terror("The storage of " + n.namespace_ + "." + n.name +
           " is not 4 bytes, but its generator was run.");
  const std::string t = upperName(n);
  // enumConstructors builds the same name on its own; the two must change together.
  const std::string catchAll = "Another" + t;
  // One table serves the data declaration, fromEnum and toEnum, so a skipped member is absent from
  // all three and no instance names an undefined constructor.
  const std::vector<Row> rows = memberTable(n, e, catchAll);
  deprecatedPragma(cg, t, e.enumDeprecated);
  cg.group([&] {
    cg.export_(section, t + "(..)");
    cg.hsBoot([&] { cg.line("data " + t); });
    writeDocumentation(cg, RelativeDocPosition::DocBeforeSymbol, e.enumDocumentation);
    cg.line("data " + t + " = ");
    cg.indent([&] {
      // Follows the constructors written, not the loop position. If the first of two members is
      // skipped, the second still opens the list without a bar; if none is written, the catch-all
      // opens it.
      bool first = true;
      for (const Row& row : rows) {
        if (row.error) {
          cg.line("-- XXX Skipped member " + row.member->enumMemberName);
          cg.printCGError(*row.error);
          continue;
        }
        cg.line((first ? "  " : "| ") + row.constructor);
        first = false;
        writeDocumentation(cg, RelativeDocPosition::DocAfterSymbol, row.member->enumMemberDoc);
      }
      cg.line((first ? "  " : "| ") + catchAll + " Int");
      writeHaddock(cg, RelativeDocPosition::DocAfterSymbol, "Catch-all for unknown values");
      cg.line("deriving (Show, Eq)");
    });
  });
  cg.group([&] {
    cg.bline("instance P.Enum " + t + " where");
    cg.indent([&] {
      for (const Row& row : rows) {
        if (!row.error)
          cg.line("fromEnum " + row.constructor + " = " +
                  std::to_string(row.member->enumMemberValue));
      }
      cg.line("fromEnum (" + catchAll + " k) = k");
    });
    cg.blank();
    cg.indent([&] {
      std::set<std::int64_t> seen;
      for (const Row& row : rows) {
        // Members may share a number. With A = 1 and B = 1, fromEnum gives 1 for both, but the
        // insert fails for B and toEnum 1 gives A; a second clause for 1 could never match. The
        // error test comes first so that a skipped member does not claim its number.
        if (row.error || !seen.insert(row.member->enumMemberValue).second) continue;
        cg.line("toEnum " + std::to_string(row.member->enumMemberValue) + " = " + row.constructor);
      }
      // Matches every number, so it has to follow the literal clauses.
      cg.line("toEnum k = " + catchAll + " k");
    });
  });
  cg.group([&] {
    cg.line("instance P.Ord " + t + " where");
    // Orders by number; a derived instance would order by the position of the constructors
    // instead.
    cg.indent([&] { cg.line("compare a b = P.compare (P.fromEnum a) (P.fromEnum b)"); });
  });
  if (e.enumErrorDomain) genDomainErrorBindings(cg, section, t, *e.enumErrorDomain);
}

// `boxingHead` is the full head of the last instance, the one part that differs between
// enumerations and flags. `fn` goes unescaped into the import string, which is why
// enumerationTypeError requires a C identifier.
void genTypeInitInstances(CodeGen& cg, const std::string& t, const std::string& fn,
                          const std::string& boxingHead) {
  cg.group([&] {
    cg.line("type instance O.ParentTypes " + t + " = '[]");
    cg.bline("instance O.HasParentTypes " + t);
  });
  // Two types of the module may name one get-type function.
  const std::string imported = foreignImportName("c_", fn);
  // When two types name one function, the first to claim it writes the import and the second only
  // refers to `imported`.
  if (cg.claimForeignImport(imported, fn, "IO GType")) {
    cg.group([&] {
      cg.line("foreign import ccall \"" + fn + "\" " + imported + " :: ");
      cg.indent([&] { cg.line("IO GType"); });
    });
  }
  cg.group([&] {
    cg.bline("instance B.Types.TypedObject " + t + " where");
    cg.indent([&] { cg.line("glibType = " + imported); });
  });
  cg.group([&] { cg.bline(boxingHead); });
}

}  // namespace

// Lists the catch-all first, then the members in their order, leaving out those whose name was
// taken.
std::vector<std::string> enumConstructors(const Name& name, const Enumeration& e) {
  const std::string catchAll = "Another" + upperName(name);
  std::vector<std::string> out{catchAll};
  for (const Row& row : memberTable(name, e, catchAll)) {
    if (!row.error) out.push_back(row.constructor);
  }
  return out;
}

// A type named "GErrorJustDomain" would name its catch function like the
// helper that function calls.
std::string domainCatcherName(const std::string& typeName) {
  return escapedValueName("catch" + typeName);
}
std::string domainHandlerName(const std::string& typeName) {
  return escapedValueName("handle" + typeName);
}

// Reports the first problem found, storage before symbol. A type without a type-init function has
// no symbol to check and passes.
std::optional<CGError> enumerationTypeError(const Enumeration& e) {
  if (std::optional<CGError> error = storageError(e)) return error;
  if (e.enumTypeInit && !isCIdentifier(*e.enumTypeInit)) return cSymbolError(*e.enumTypeInit);
  return std::nullopt;
}

namespace {
// `heading` supplies just the middle word, whose capital differs between enumerations and flags.
void writeRefusal(CodeGen& cg, const std::string& heading, const CGError& error) {
  cg.line("-- XXX Code " + heading + " error");
  cg.printCGError(error);
}
}  // namespace

// Gives a type turned down without running genEnum the same heading and error lines that genEnum
// writes for a caught error.
void writeEnumRefusal(CodeGen& cg, const Name& name, const CGError& error) {
  cg.line("-- Enum " + name.name);
  writeRefusal(cg, "Generation", error);
}

void writeFlagsRefusal(CodeGen& cg, const Name& name, const CGError& error) {
  cg.line("-- Flags " + name.name);
  writeRefusal(cg, "generation", error);
}

std::optional<CGError> genEnum(CodeGen& cg, const Name& name, const Enumeration& e) {
  cg.line("-- Enum " + name.name);
  const std::string t = upperName(name);
  std::optional<CGError> refused;
  cg.handleCGExc(
      [&](const CGError& err) {
        // Kept as well as written: the caller learns of the failure through the return value,
        // which stays empty on success.
        refused = err;
        writeRefusal(cg, "Generation", err);
      },
      [&] {
        genEnumerationType(cg, NamedSubsection{NamedSection::EnumSection, t}, name, e);
        if (e.enumTypeInit)
          genTypeInitInstances(cg, t, *e.enumTypeInit, "instance B.Types.BoxedEnum " + t);
      });
  return refused;
}

std::optional<CGError> genFlags(CodeGen& cg, const Name& name, const Flags& f) {
  cg.line("-- Flags " + name.name);
  const Enumeration& e = f.enumeration;
  const std::string t = upperName(name);
  std::optional<CGError> refused;
  cg.handleCGExc(
      [&](const CGError& err) {
        refused = err;
        writeRefusal(cg, "generation", err);
      },
      [&] {
        genEnumerationType(cg, NamedSubsection{NamedSection::FlagSection, t}, name, e);
        if (e.enumTypeInit)
          genTypeInitInstances(cg, t, *e.enumTypeInit, "instance B.Types.BoxedFlags " + t);
        // Needs no GType, so it is written with or without a type-init function. The gflagsToWord
        // and wordToGFlags calls that genConstant writes for flags constants work through this
        // instance.
        cg.group([&] { cg.bline("instance IsGFlag " + t); });
      });
  return refused;
}

}  // namespace corvane
