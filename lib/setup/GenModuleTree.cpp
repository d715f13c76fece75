/*
 * Takes a namespace from its overrides texts to a generated module tree held in memory. The
 * overrides are parsed and merged first, because loading needs their GIR fixups and filtering
 * needs the whole record. The loaded namespaces are then checked for clashes, filtered and handed
 * to the generator. When the C library's sources are not read, a note goes into the top-level
 * documentation, and unreadLibraryLine gives the same fact as one line.
 */
#include "setup/GenModuleTree.h"

#include <map>
#include <memory>

#include "base/Show.h"
#include "base/Text.h"
#include "base/Util.h"
#include "codegen/ModulePath.h"
#include "generators/Module.h"
#include "load/CFacts.h"
#include "load/LibGIRepository.h"
#include "load/LoadGIR.h"
#include "overrides/Filter.h"
#include "overrides/Parser.h"
#include "setup/PackageNames.h"

namespace corvane {

Overrides parseTaggedOverrides(const std::vector<TaggedOverride>& texts) {
  Overrides merged;
  // The texts of a run share their included files' parses.
  OverridesRun run;
  for (const TaggedOverride& t : texts) {
    Result<Overrides> parsed =
        reportingOutOfMemory("reading the overrides \"" + inputText(t.overrideTag) + "\"",
                             [&] { return parseOverrides(t.overrideText, run); });
    if (!parsed) {
      fatalError("Error when parsing overrides file \"" + inputText(t.overrideTag) +
                 "\":" + std::move(parsed).error().message);
    }
    // The merge is associative, so folding from the left gives the same
    // record as nesting it from the right.
    mergeOverridesInto(merged, parsed.value());
  }
  return merged;
}

namespace {

// Ends the run when two of the loaded namespaces would write the modules
// of one tree, or be one package: the bindings of a namespace could not
// tell the one's modules from the other's.
void requireOwnTrees(const GIRInfo& info, const std::vector<GIRInfo>& deps,
                     const std::string& pkgName) {
  // Each key is a name that must stay unique, and its pointer tells which namespace claimed it
  // first. The pointers lead into the caller's info and deps, so they hold only during this call.
  std::map<std::string, const GIRInfo*> trees;
  std::map<std::string, const GIRInfo*> packages;
  const auto claim = [&](const GIRInfo& ns, const std::string& package) {
    const auto shown = [](const GIRInfo& i) { return "\"" + i.girNSName + "\" " + i.girNSVersion; };
    const std::string tree = "GI." + ucFirst(ns.girNSName);
    // emplace leaves an existing entry alone and returns it, so at->second is the earlier claimant
    // and ns the later. Through ucFirst, "gtk" and "Gtk" claim the same tree.
    if (const auto [at, fresh] = trees.emplace(tree, &ns); !fresh) {
      fatalError("The namespaces " + shown(*at->second) + " and " + shown(ns) +
                 " would both write the modules " + tree + ": no namespace can load both.");
    }
    // Different trees can still share a package: Foo_2 and Foo2 give GI.Foo_2 and GI.Foo2, but
    // both default to gi-foo2, since a word without a letter gets no hyphen.
    if (const auto [at, fresh] = packages.emplace(package, &ns); !fresh) {
      fatalError("The namespaces " + shown(*at->second) + " and " + shown(ns) +
                 " would both be the package " + package + ": no namespace can load both.");
    }
  };
  // The main namespace claims the package name it is built as; its dependencies claim their
  // default names.
  claim(info, pkgName);
  for (const GIRInfo& d : deps) claim(d, defaultPackageName(d.girNSName));
}

}  // namespace

FilteredAPIs loadFilteredAPIs(bool verbose, const std::string& name, const std::string& version,
                              const Overrides& ovs, const std::optional<std::string>& pkgName) {
  auto [info, deps] = loadGIRInfo(verbose, name, version, {}, ovs.girFixups);
  // Must come before the filter, which takes info and deps over by move.
  requireOwnTrees(info, deps, pkgName ? *pkgName : defaultPackageName(info.girNSName));
  return filterAPIs(ovs, std::move(info), std::move(deps));
}

namespace {

GeneratedTree generate(const std::string& name, const std::string& version,
                       const std::string& pkgName, const std::string& pkgVersion, bool verbose,
                       const std::vector<TaggedOverride>& overrides, bool documented) {
  setupTypelibSearchPath({});
  auto ovs = std::make_shared<const Overrides>(parseTaggedOverrides(overrides));
  // Has to run before config is made, which moves ovs away and leaves the pointer null.
  FilteredAPIs apis = loadFilteredAPIs(verbose, name, version, *ovs, pkgName);
  Config config{name, version, pkgName, pkgVersion, verbose, std::move(ovs)};
  config.documented = documented;
  GeneratedTree generated = genNamespaceTree(std::move(config), std::move(apis));
  if (!cKeepsReadsNamespace(name, version)) {
    // After the module's own documentation, if it has any.
    std::string& doc = generated.tree.sectionDocs[ToplevelSection{}];
    if (!doc.empty()) doc += "\n\n";
    // Haddock reads a bare slash as an emphasis mark, hence the backslash the text keeps before
    // it.
    doc += "The sources of the C library of " + name + " " + version +
           " are not read to check what C keeps past a call (see @docs\\/ckeeps.md@ in the "
           "sources of corvane): what C keeps of the memory a wrapper lends it follows the "
           "GIR alone, which need not say.";
  }
  return generated;
}

}  // namespace

GeneratedTree genModuleTree(const std::string& name, const std::string& version,
                            const std::string& pkgName, const std::string& pkgVersion, bool verbose,
                            const std::vector<TaggedOverride>& overrides, bool documented) {
  return reportingOutOfMemory("generating the bindings of " + quoteText(name), [&] {
    return generate(name, version, pkgName, pkgVersion, verbose, overrides, documented);
  });
}

std::string unreadLibraryLine(std::string_view name, std::string_view version) {
  // The same test as in generate, so the line is empty exactly when the tree gets no such note.
  if (cKeepsReadsNamespace(name, version)) return {};
  return std::string(name) + " " + std::string(version) +
         ": the sources of its C library are not read (docs/ckeeps.md): what C keeps of the "
         "memory a wrapper lends it follows the GIR alone.";
}

}  // namespace corvane
