// The record of one generated module and its submodules, with the export
// entries, documentation sections, flags and base-library version it carries.
#pragma once

#include <compare>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Seq.h"
#include "base/Show.h"
#include "codegen/Code.h"
#include "codegen/ModulePath.h"

namespace corvane {

// The standard sections of an export list, in the order they are listed.
enum class NamedSection { MethodSection, PropertySection, SignalSection, EnumSection, FlagSection };
void showsPrec(Printer& p, int d, NamedSection s);
// "Methods", "Properties", "Signals", "Enumerations", "Flags".
std::string_view sectionHeading(NamedSection s);
// "method", "attr", "signal", "enum", "flag": the word of a subsection anchor.
std::string_view sectionAnchorWord(NamedSection s);

struct ToplevelSection {
  friend bool operator==(const ToplevelSection&, const ToplevelSection&) = default;
  friend std::strong_ordering operator<=>(const ToplevelSection&, const ToplevelSection&) = default;
};
struct Section {
  NamedSection section;
  friend bool operator==(const Section&, const Section&) = default;
  friend std::strong_ordering operator<=>(const Section&, const Section&) = default;
};
struct NamedSubsection {
  NamedSection section;
  std::string title;
  friend bool operator==(const NamedSubsection&, const NamedSubsection&) = default;
  friend std::strong_ordering operator<=>(const NamedSubsection&, const NamedSubsection&) = default;
};
using HaddockSection = std::variant<ToplevelSection, Section, NamedSubsection>;
void showsPrec(Printer& p, int d, const HaddockSection& s);

struct ExportSymbol {
  HaddockSection section;
  friend bool operator==(const ExportSymbol&, const ExportSymbol&) = default;
  friend std::strong_ordering operator<=>(const ExportSymbol&, const ExportSymbol&) = default;
};
struct ExportTypeDecl {
  friend bool operator==(const ExportTypeDecl&, const ExportTypeDecl&) = default;
  friend std::strong_ordering operator<=>(const ExportTypeDecl&, const ExportTypeDecl&) = default;
};
struct ExportModule {
  friend bool operator==(const ExportModule&, const ExportModule&) = default;
  friend std::strong_ordering operator<=>(const ExportModule&, const ExportModule&) = default;
};
using ExportType = std::variant<ExportSymbol, ExportTypeDecl, ExportModule>;
void showsPrec(Printer& p, int d, const ExportType& t);

struct Export {
  ExportType exportType;
  std::string exportSymbol;
  std::vector<CPPConditional> exportGuards;  // the most recently opened first

  friend bool operator==(const Export&, const Export&) = default;
  friend std::strong_ordering operator<=>(const Export&, const Export&) = default;
};
void showsPrec(Printer& p, int d, const Export& e);
// Whether the entry exports a type declaration as a whole.
bool isTypeDeclExport(const Export& e);

// A subsection heading of an export list, made by the export-list renderer.
struct Subsection {
  std::string subsectionTitle;
  std::optional<std::string> subsectionAnchor;
  std::optional<std::string> subsectionDoc;
  friend bool operator==(const Subsection&, const Subsection&) = default;
  friend std::strong_ordering operator<=>(const Subsection&, const Subsection&) = default;
};
void showsPrec(Printer& p, int d, const Subsection& s);

enum class ModuleFlag { ImplicitPrelude };
void showsPrec(Printer& p, int d, ModuleFlag f);

enum class BaseVersion { Base47, Base48 };
void showsPrec(Printer& p, int d, BaseVersion v);
// "4.7" or "4.8".
std::string showBaseVersion(BaseVersion v);

// A foreign import of a module: the C symbol the imported name calls and
// the type it is imported at.
struct ForeignImport {
  std::string symbol;
  std::string type;
  friend bool operator==(const ForeignImport&, const ForeignImport&) = default;
};

struct ModuleInfo {
  ModulePath modulePath;
  Code moduleCode;
  Code bootCode;
  std::map<std::string, ModuleInfo> submodules;  // keyed by the name given to `submodule`
  std::set<std::string> moduleDeps;
  Seq<Export> moduleExports;
  std::set<ModulePath> qualifiedImports;
  std::set<std::string> modulePragmas;
  std::set<std::string> moduleGHCOpts;
  std::set<ModuleFlag> moduleFlags;
  std::map<HaddockSection, std::string> sectionDocs;
  BaseVersion moduleMinBase = BaseVersion::Base47;
  // Definitions the module's code shares, written once at the head of its
  // body, by name: foreign imports of C functions the conversions call and
  // small helpers built on them.
  std::map<std::string, std::string> moduleHelpers;
  // The foreign imports written into the module, by imported name.
  std::map<std::string, ForeignImport> foreignImports;
};

// A module with the given path and nothing else.
ModuleInfo emptyModule(ModulePath path);

// Merges a nested run's record into `current`: its code is dropped, its
// boot code and exports go after current's, sets and submodule maps are
// united (a submodule in both is merged with `mergeInfoWithCode`; of a
// helper defined in both, current's stands), current's section text wins, and the larger base
// version stands. Costs the size of `nested`, not of `current`.
void mergeInfoState(ModuleInfo& current, ModuleInfo&& nested);
// The same, with nested's code after current's.
void mergeInfoWithCode(ModuleInfo& current, ModuleInfo&& nested);
// `existing` becomes mergeInfoWithCode(newer, existing): newer's code,
// boot code and exports come first and newer's section text wins. Costs the
// size of `newer`.
void mergeInfoWithCodeInFront(ModuleInfo& existing, ModuleInfo&& newer);

// The largest `moduleMinBase` in the tree.
BaseVersion minBaseVersion(const ModuleInfo& m);
// Every namespace any module of the tree depends on.
std::set<std::string> transitiveModuleDeps(const ModuleInfo& m);

}  // namespace corvane
