// Every function and method of the loaded Gtk 3.0 namespace and of each
// namespace it includes, and of every other installed namespace, gets its
// wrapper or a CGError, never a crash or a fatal stop, and nearly all get
// their wrapper. Prints how many of each kind of CGError each namespace has.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "Corpus.h"
#include "DecidedFates.h"
#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "generators/Callable.h"
#include "generators/callable/CallableCorpusUtil.h"
#include "load/LoadGIR.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// What became of the callables of one namespace.
struct Outcome {
  long wrappers = 0;
  long errors = 0;  // CGErrors, counted by kind in the printed line
};

// The wrappers of every function and method of `infos`, counted by outcome
// and printed per namespace; gives the outcome of the first.
Outcome generateAll(const std::vector<const GIRInfo*>& infos, const std::shared_ptr<APIMap>& apis) {
  std::optional<Outcome> first;
  for (const GIRInfo* info : infos) {
    // Each namespace is generated as its own package, shown the fates its
    // own generation decides: an included namespace's generation asks of
    // callback types the including one never names.
    const auto config = makeCodeGenConfig(
        Config{info->girNSName, info->girNSVersion, "demo-bindings", "3.0.0", false, nullptr},
        apis);
    // Each callable runs in a module of its own; the caches over the APIs
    // are worked out once for all of them.
    const auto caches = std::make_shared<LoadedAPICaches>();
    const auto fates = decidedFates(config, Prepared::FixedUp);
    Outcome outcome;
    std::map<std::string, long> errors;
    forEachCallable(*info, [&](const Name& name, const std::string& symbol, const Callable& c) {
      CodeGen cg(config, toModulePath(name.namespace_ + ".Functions"), caches);
      cg.keepFates(fates);
      try {
        bool ok = true;
        cg.handleCGExc(
            [&](const CGError& e) {
              ok = false;
              ++outcome.errors;
              ++errors[cgErrorKind(e)];
            },
            [&] { genCCallableWrapper(cg, name, symbol, c); });
        if (ok) ++outcome.wrappers;
      } catch (const FatalError& e) {
        ADD_FAILURE() << symbol << " stopped the run: " << e.what();
      }
    });
    std::cout << info->girNSName << ": " << outcome.wrappers << " wrappers";
    for (const auto& [kind, n] : errors) std::cout << ", " << n << " " << kind;
    std::cout << "\n";
    if (!first) first = outcome;
  }
  return first.value_or(Outcome{});
}

// The namespace with its includes, the namespace's own entries winning.
std::shared_ptr<APIMap> unitedAPIs(const GIRInfo& main, const std::vector<GIRInfo>& deps) {
  auto apis = std::make_shared<APIMap>();
  for (const GIRInfo& dep : deps)
    for (const auto& [name, api] : dep.girAPIs) apis->insert_or_assign(name, api);
  for (const auto& [name, api] : main.girAPIs) apis->insert_or_assign(name, api);
  return apis;
}

TEST(CallableCorpus, EveryFunctionAndMethodOfGtk3AndItsIncludes) {
  const auto [gtk, deps] = loadGIRInfo(false, "Gtk", std::string("3.0"), {}, {});
  std::vector<const GIRInfo*> infos{&gtk};
  for (const GIRInfo& dep : deps) infos.push_back(&dep);
  // Gtk has thousands of callables; nearly all of them must be bound.
  EXPECT_GT(generateAll(infos, unitedAPIs(gtk, deps)).wrappers, 3000);
}

// The outcome of one installed namespace, loaded and generated in a
// process of its own: libgirepository loads one version of a namespace in
// a process, and two versions may be installed (Gtk 3.0 and 4.0, each with
// its Gdk). Nothing when the child failed (what failed is on its output).
std::optional<Outcome> outcomeApart(const std::string& ns, const std::string& version) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  std::cout.flush();
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(fds[0]);
    long report[3] = {0, 0, 1};
    try {
      const auto [info, deps] = loadGIRInfo(false, ns, version, {}, {});
      const Outcome o = generateAll({&info}, unitedAPIs(info, deps));
      report[0] = o.wrappers;
      report[1] = o.errors;
      report[2] = testing::Test::HasFailure() ? 1 : 0;
    } catch (const std::exception& e) {
      std::cout << ns << "-" << version << " stopped the run: " << e.what() << "\n";
    }
    std::cout.flush();
    const bool sent = write(fds[1], report, sizeof report) == sizeof report;
    _exit(sent ? 0 : 1);
  }
  close(fds[1]);
  long report[3] = {0, 0, 1};
  const bool read_ = read(fds[0], report, sizeof report) == sizeof report;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!read_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || report[2] != 0)
    return std::nullopt;
  return Outcome{report[0], report[1]};
}

TEST(CallableCorpus, EveryInstalledNamespace) {
  Outcome all;
  for (const auto& file : corpusGirFiles()) {
    const std::string stem = file.stem().string();
    const auto dash = stem.rfind('-');
    const std::string ns = stem.substr(0, dash);
    SCOPED_TRACE(stem);
    const std::optional<Outcome> apart = outcomeApart(ns, stem.substr(dash + 1));
    if (!apart) {
      ADD_FAILURE() << "the namespace failed to load or to generate (its output says why)";
      continue;
    }
    const Outcome outcome = *apart;
    // A namespace of a hundred callables and more has most of them bound:
    // three quarters at least (HarfBuzz, whose GIR contradicts its C types
    // in many places, binds little more than that).
    if (outcome.wrappers + outcome.errors >= 100) {
      EXPECT_LE(outcome.errors * 4, outcome.wrappers + outcome.errors)
          << outcome.wrappers << " wrappers, " << outcome.errors << " errors";
    }
    all.wrappers += outcome.wrappers;
    all.errors += outcome.errors;
  }
  std::cout << "all namespaces: " << all.wrappers << " wrappers, " << all.errors << " errors\n";
  // The installed namespaces have thousands of callables; nearly all of
  // them must be bound.
  EXPECT_GT(all.wrappers, 7500);
  EXPECT_LE(all.errors * 20, all.wrappers + all.errors);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
