// `genNamespaceTree` on every namespace of the installed corpus, each in
// its own process (the typelib repository is process-wide): no crash, no
// fatal error, and every module written. Prints, per namespace, the modules
// written, the items generated and the error comments by kind.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TestUtil.h"
#include "base/Util.h"
#include "codegen/CodeGen.h"
#include "codegen/ModuleTree.h"
#include "generators/Module.h"
#include "load/LoadGIR.h"
#include "overrides/Filter.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

struct NamespaceFile {
  std::string name;
  std::string version;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as NamespaceFile. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const NamespaceFile& ns, std::ostream* os) {
  *os << ns.name << "-" << ns.version;
}

// One entry per corpus file whose stem holds a dash. The split is at the last dash, so a name may
// itself contain dashes: "Foo-Bar-1.0.gir" has the stem "Foo-Bar-1.0" and gives the name "Foo-Bar"
// and the version "1.0".
std::vector<NamespaceFile> corpusNamespaces() {
  std::vector<NamespaceFile> out;
  for (const auto& path : test::corpusGirFiles()) {
    const std::string stem = path.stem().string();
    const auto dash = stem.rfind('-');
    // A stem without a dash has no version to load by, so the file is passed over and gets no
    // test.
    if (dash == std::string::npos) continue;
    out.push_back({stem.substr(0, dash), stem.substr(dash + 1)});
  }
  return out;
}

// Error comments by their leading words, over the whole tree.
void countErrors(const Code& code, std::map<std::string, long>& counts) {
  // Each entry must end in a colon and a space: the counting below cuts exactly two characters to
  // form the key, so "Missing info: " is counted as "Missing info".
  static const char* const kinds[] = {
      "Not implemented: ", "Bad introspection data: ", "Missing info: "};
  for (const CodeToken& t : code) {
    // Only the first line of a comment is matched, so a comment of several lines adds at most one
    // to the counts.
    if (const auto* c = t.as<Comment>(); c != nullptr && !c->lines.empty()) {
      for (const char* k : kinds) {
        if (c->lines.front().starts_with(k)) ++counts[std::string(k).substr(0, strlen(k) - 2)];
      }
    } else if (const auto* i = t.as<Indent>()) {
      // Indented, grouped and conditional code each hold a nested token sequence, so the walk
      // recurses into them, adding to the same map. Errors inside them would otherwise go
      // uncounted.
      countErrors(*i->code, counts);
    } else if (const auto* g = t.as<Group>()) {
      countErrors(*g->code, counts);
    } else if (const auto* b = t.as<CPPBlock>()) {
      countErrors(b->body->code, counts);
    }
  }
}

void countTree(const ModuleInfo& m, std::map<std::string, long>& counts) {
  countErrors(m.moduleCode, counts);
  for (const auto& [key, sub] : m.submodules) countTree(sub, counts);
}

class CorpusModule : public testing::TestWithParam<NamespaceFile> {};

TEST_P(CorpusModule, GeneratesAndWrites) {
  // Declared outside the first try block because the second one uses it. FAIL returns from the
  // test body, so the dereference below is reached only with a loaded value.
  const NamespaceFile& ns = GetParam();
  // Every installed namespace loads; one that stops doing so fails here too.
  std::optional<std::pair<GIRInfo, std::vector<GIRInfo>>> loadedInfo;
  try {
    loadedInfo = loadGIRInfo(false, ns.name, ns.version, {}, {});
  } catch (const FatalError& e) {
    std::cout << ns.name << "-" << ns.version << ": not loaded: " << e.what() << "\n";
    FAIL() << "not loaded: " << e.what();
  }
  try {
    // These are references into loadedInfo, and both are moved from in the next statement, so
    // neither may be read afterwards.
    auto& [info, deps] = *loadedInfo;
    FilteredAPIs apis = filterAPIs(defaultOverrides, std::move(info), std::move(deps));
    long items = 0;
    for (const auto& [name, api] : apis.own) {
      // A function with fnMovedTo set is left out of the item count.
      if (const auto* f = api.as<APIFunction>(); f != nullptr && f->function.fnMovedTo) continue;
      ++items;
    }
    const ModuleInfo root =
        genNamespaceTree(Config{ns.name, ns.version, "gi-" + ns.name, ns.version, false, nullptr},
                         std::move(apis))
            .tree;
    // Checked before anything is written; a failure here leaves the test without its summary line.
    ASSERT_TRUE(root.submodules.count("Callbacks") != 0);

    const test::TempDir out;
    const std::vector<std::string> written = writeModuleTree(false, out.path(), root);
    std::map<std::string, long> errors;
    countTree(root, errors);
    std::cout << ns.name << "-" << ns.version << ": " << written.size() << " modules written, "
              << items << " items generated";
    for (const auto& [kind, n] : errors) std::cout << ", " << n << " " << kind;
    std::cout << "\n";
  } catch (const FatalError& e) {
    ADD_FAILURE() << ns.name << "-" << ns.version << " stopped the run: " << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Installed, CorpusModule, testing::ValuesIn(corpusNamespaces()),
                         [](const testing::TestParamInfo<NamespaceFile>& p) {
                           std::string id = p.param.name + "_" + p.param.version;
                           // GoogleTest accepts only ASCII letters, digits and underscores in a
                           // parameter name, so "GLib" with "2.0" becomes "GLib_2_0". Two
                           // namespaces that differed only in replaced characters would collide,
                           // and names must be unique.
                           for (char& c : id) {
                             if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                   (c >= '0' && c <= '9')))
                               c = '_';
                           }
                           return id;
                         });

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
