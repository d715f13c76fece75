// The harness of the tests that generate hostile GIR files through the
// command: GIR files written and compiled into typelibs with g-ir-compiler
// (a cycle's closing include written after, as g-ir-compiler takes it only
// from a typelib compiled before), `corvane generate` run on them with an
// overrides text, its exit status, its one line on standard error and the
// texts of its modules checked, and every module written passed through
// GHC's type check against the stand-in of the run-time library, with
// those of a small GLib, GObject and Gio.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GirPieces.h"
#include "SetupTestUtil.h"
#include "generators/module/TypeCheckHarness.h"
#include "setup/GenModuleTree.h"

namespace corvane::test::hostile {

namespace fs = std::filesystem;

// A function bound to `symbol`, a function of GLib's library that takes
// whatever the GIR says: the symbol needs only to be there.
inline std::string function(const std::string& name, const std::string& symbol,
                            const std::string& params) {
  return "<function name=\"" + name + "\" c:identifier=\"" + symbol + "\">" + voidResult() +
         "<parameters>" + params + "</parameters></function>";
}

inline std::string callback(const std::string& name, const std::string& cType,
                            const std::string& params) {
  return "<callback name=\"" + name + "\" c:type=\"" + cType + "\">" + voidResult() +
         "<parameters>" + params + "</parameters></callback>";
}

// A GIR file of version 1.0 (unless the name says another: "GLib-2.0").
struct Gir {
  std::string ns;
  std::vector<std::string> includes;  // "Name-Version"
  std::string body;
  std::string library = "libglib-2.0.so.0";
  // Includes written after the typelib is compiled.
  std::vector<std::string> later = {};
};

inline std::string girFile(const Gir& g, bool withLater) {
  const auto dash = g.ns.find('-');
  const std::string ns = g.ns.substr(0, dash);
  const std::string version = dash == std::string::npos ? "1.0" : g.ns.substr(dash + 1);
  std::string out = std::string("<?xml version=\"1.0\"?>") + test::kGirHeader;
  std::vector<std::string> includes = g.includes;
  if (withLater) includes.insert(includes.end(), g.later.begin(), g.later.end());
  for (const std::string& i : includes) {
    const auto d = i.rfind('-');
    out += "<include name=\"" + i.substr(0, d) + "\" version=\"" + i.substr(d + 1) + "\"/>";
  }
  const bool gnome = ns == "GLib" || ns == "GObject" || ns == "Gio";
  return out + "<namespace name=\"" + ns + "\" version=\"" + version + "\" shared-library=\"" +
         g.library + "\" c:identifier-prefixes=\"" + (gnome ? "G" : ns) +
         "\" c:symbol-prefixes=\"" + (gnome ? "g" : "x") + "\">" + g.body +
         "</namespace></repository>";
}

// Writes the GIR files into `dir` and compiles their typelibs there, in the
// order given; the later includes are written after.
inline void writeNamespaces(const std::vector<Gir>& girs, const fs::path& dir,
                            const std::vector<fs::path>& includeDirs) {
  for (const Gir& g : girs) {
    const std::string stem = g.ns.find('-') == std::string::npos ? g.ns + "-1.0" : g.ns;
    test::TempDir scratch;
    utf8WriteFile(dir / (stem + ".gir"), girFile(g, false));
    std::vector<std::string> argv{"g-ir-compiler", stem + ".gir", "-o", stem + ".typelib"};
    for (const fs::path& d : includeDirs) argv.push_back("--includedir=" + d.string());
    const auto compiled = test::runProcess(argv, dir, scratch.path());
    ASSERT_EQ(compiled.status, 0) << stem << ": " << compiled.err;
  }
  for (const Gir& g : girs) {
    const std::string stem = g.ns.find('-') == std::string::npos ? g.ns + "-1.0" : g.ns;
    if (!g.later.empty()) utf8WriteFile(dir / (stem + ".gir"), girFile(g, true));
  }
}

// The small GLib, GObject and Gio the rows load: what their functions take
// as destroy notifiers, derive from and complete asynchronously with.
inline const std::vector<Gir> kBase = {
    {"GLib-2.0",
     {},
     callback("DestroyNotify", "GDestroyNotify",
              param("data", "gpointer", "gpointer", " nullable=\"1\""))},
    {"GObject-2.0",
     {"GLib-2.0"},
     "<class name=\"Object\" c:type=\"GObject\" glib:type-name=\"GObject\" "
     "glib:get-type=\"g_object_get_type\"/>",
     "libgobject-2.0.so.0"},
    {"Gio-2.0",
     {"GObject-2.0"},
     callback("AsyncReadyCallback", "GAsyncReadyCallback",
              param("source", "GObject.Object", "GObject*", " nullable=\"1\"") +
                  param("data", "gpointer", "gpointer", " nullable=\"1\" closure=\"1\"")),
     "libgio-2.0.so.0"},
};

// One generation: of the namespace `ns` with the overrides text given, if
// any. It ends with `status` and `err` on standard error; its modules hold
// every text of `written` and none of `absent`. Unless `checked` is false,
// they go through GHC's type check with those of every other run.
struct Generation {
  std::string ns;
  std::string overrides;
  int status;
  std::string err;
  std::vector<std::string> written = {};
  std::vector<std::string> absent = {};
  bool checked = true;
};

struct Case {
  std::string name;
  std::vector<Gir> girs;
  std::vector<Generation> runs;
};

// The module files written below `out`, as "GI/..." and their texts.
inline std::vector<test::ModuleText> modulesWritten(const fs::path& out) {
  std::vector<test::ModuleText> texts;
  for (const std::string& f : test::filesBelow(out)) texts.push_back({f, readFileBytes(out / f)});
  return texts;
}

inline test::ProcessResult generate(const std::string& ns, const std::string& version,
                                    const std::string& overrides, const fs::path& out,
                                    const std::vector<fs::path>& dirs) {
  std::string path;
  for (const fs::path& d : dirs) path += (path.empty() ? "" : ":") + d.string();
  const test::EnvSettings env = {{"CORVANE_GIR_SEARCH_PATH", path},
                                 {"CORVANE_TYPELIB_SEARCH_PATH", path}};
  std::vector<std::string> args{"generate", ns, version, "-o", out.string()};
  if (!overrides.empty()) {
    utf8WriteFile(out.string() + ".overrides", overrides);
    args.insert(args.end(), {"--overrides", out.string() + ".overrides"});
  }
  test::TempDir scratch;
  return test::runCorvane(args, dirs.front(), scratch.path(), env);
}

// Generates the small GLib, GObject and Gio, then each case's runs, and
// type-checks every module the runs that ask for it write.
inline void runCases(const std::vector<Case>& cases) {
  test::TempDir base;
  writeNamespaces(kBase, base.path(), {base.path()});
  // Every module the type check takes, by its file.
  std::map<std::string, std::string> checked;
  const auto check = [&](const fs::path& out) {
    for (test::ModuleText& t : modulesWritten(out)) {
      const auto [at, fresh] = checked.emplace(t.file, t.text);
      EXPECT_TRUE(fresh || at->second == t.text) << t.file << " is written twice, apart";
    }
  };
  for (const char* ns : {"GLib", "GObject", "Gio"}) {
    const auto r = generate(ns, "2.0", "", base.path() / "out", {base.path()});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  check(base.path() / "out");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    writeNamespaces(c.girs, dir.path(), {dir.path(), base.path()});
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      const Generation& run = c.runs[i];
      SCOPED_TRACE(run.ns + " " + run.overrides);
      const fs::path out = dir.path() / ("out" + std::to_string(i));
      // A namespace of another version than 1.0 names it after a dash.
      const auto dash = run.ns.find('-');
      const std::string version = dash == std::string::npos ? "1.0" : run.ns.substr(dash + 1);
      auto r =
          generate(run.ns.substr(0, dash), version, run.overrides, out, {dir.path(), base.path()});
      EXPECT_EQ(r.status, run.status);
      // The line every namespace whose C library is not read gets is no part
      // of what a case expects.
      const std::string unread = unreadLibraryLine(run.ns.substr(0, dash), version) + "\n";
      if (const auto at = r.err.find(unread); at != std::string::npos)
        r.err.erase(at, unread.size());
      EXPECT_EQ(r.err, run.err);
      if (r.status != 0) {
        EXPECT_FALSE(fs::exists(out / "GI"));
        continue;
      }
      std::string joined;
      for (const test::ModuleText& t : modulesWritten(out)) joined += t.text;
      for (const std::string& w : run.written) EXPECT_NE(joined.find(w), std::string::npos) << w;
      for (const std::string& a : run.absent) EXPECT_EQ(joined.find(a), std::string::npos) << a;
      if (run.checked) check(out);
    }
  }
  std::vector<test::ModuleText> texts;
  for (const auto& [file, text] : checked) texts.push_back({file, text});
  test::TempDir ghc;
  EXPECT_EQ("", test::typeCheck(texts, ghc.path()));
}

}  // namespace corvane::test::hostile
