// The harness of the tests that read generated text back as GHC reads it
// (the "...ParsesTest.cpp" files beside it, the only ones built with the
// corpus checker): small namespaces, each generated whole with the GObject
// fixture loaded beside it, all of whose files (the modules and the
// configuration module) go through GHC's C preprocessor and parser and,
// where the build has the checker, through its renamer-level check with
// the modules of GObject in reach.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "HaskellParse.h"
#include "ModuleTestUtil.h"
#include "TypeCheckHarness.h"
#include "codegen/ModuleTree.h"
#include "fuzz/GenerationHarness.h"
#include "setup/ConfigModule.h"

namespace corvane::test {

// A row of the tables of small namespaces: its name and GIR body, the
// texts its modules hold and the texts none of them holds.
struct NamespaceCase {
  std::string ns;
  std::string body;
  std::vector<std::string> present;
  std::vector<std::string> absent = {};
};

// Expects the joined texts of a case's modules to hold every text of
// `present` and none of `absent`.
inline void expectCaseTexts(const NamespaceCase& c, const std::string& joined) {
  for (const std::string& p : c.present)
    EXPECT_NE(joined.find(p), std::string::npos) << p << "\nin:\n" << joined;
  for (const std::string& p : c.absent) EXPECT_EQ(joined.find(p), std::string::npos) << p;
}

class ParsedNamespaces {
 public:
  ParsedNamespaces() : gobject_(readFixtureNamespace("GObject-2.0.gir")) {
    keep("GObject", generateTree(gobject_));
  }

  // Generates the namespace `ns` whose content is `body` and keeps its
  // files for `expectGhcReadsAll`; expects none of them to hold text that
  // GHC's C preprocessor takes for its own. Gives their texts, joined. The
  // namespace includes GObject and the namespaces named in `includes`,
  // added before (with what they include in turn), as a generation of its
  // own that loads them beside it.
  std::string add(const std::string& ns, const std::string& body,
                  const std::vector<std::string>& includes = {}) {
    std::vector<GIRInfo> deps{gobject_};
    std::string included = "GObject";
    std::set<std::string> seen{"GObject"};
    std::vector<std::string> pending = includes;
    while (!pending.empty()) {
      const std::string i = pending.back();
      pending.pop_back();
      if (!seen.insert(i).second) continue;
      const auto it = added_.find(i);
      if (it == added_.end()) {
        ADD_FAILURE() << ns << " includes " << i << ", which is not added";
        continue;
      }
      deps.push_back(it->second.info);
      included += " " + i;
      pending.insert(pending.end(), it->second.includes.begin(), it->second.includes.end());
    }
    includes_.emplace(ns, included);
    GIRInfo info = readInlineNamespace(body, ns);
    added_.insert_or_assign(ns, Added{info, includes});
    const std::size_t first = files_.size();
    keep(ns, generateTree(std::move(info), std::move(deps)));
    std::string joined;
    for (std::size_t i = first; i < files_.size(); ++i) {
      EXPECT_EQ("", fuzz::preprocessorFault(files_[i].text)) << files_[i].file;
      joined += files_[i].text;
    }
    return joined;
  }

  // Expects every file kept, GObject's too, to go through GHC's C
  // preprocessor and parser and, in a build with the corpus checker,
  // through its check of every namespace as GHC's renamer sees it.
  void expectGhcReadsAll() const {
    if (!kGhcJudges) return;
    TempDir dir;
    EXPECT_EQ("", preprocessAndParse(files_, dir.path()));
#ifdef CORVANE_PARSE_CHECK
    TempDir resolved;
    EXPECT_EQ("", preprocessAndResolve(files_, includes_, resolved.path()));
#endif
  }

  // Expects every file kept, GObject's too, to pass GHC's type check
  // against the stand-in of the run-time library, the overloading guard
  // on and off (TypeCheckHarness.h).
  void expectGhcTypeChecksAll() const {
    if (!kGhcJudges) return;
    TempDir dir;
    EXPECT_EQ("", typeCheck(files_, dir.path()));
  }

 private:
  // The files of a whole namespace: its modules and its configuration
  // module.
  void keep(const std::string& ns, const ModuleInfo& root) {
    const std::vector<ModuleText> modules = moduleTexts(root);
    files_.insert(files_.end(), modules.begin(), modules.end());
    files_.push_back(
        {"GI/" + ns + "/Config.hs", configModuleText(ns, std::nullopt, listModuleTree(root))});
  }

  // A namespace added, as it was read, and the namespaces it includes.
  struct Added {
    GIRInfo info;
    std::vector<std::string> includes;
  };

  GIRInfo gobject_;
  std::map<std::string, Added> added_;
  std::vector<ModuleText> files_;
  // Each namespace generated with the namespace it includes.
  std::map<std::string, std::string> includes_;
};

}  // namespace corvane::test
