// The corpus test's type check (tests/e2e/corpus.sh): every namespace of
// one or more corpora of generated trees type-checked by GHC
// (tests/GhcTypeCheck.h) against its dependencies' modules and the stand-in
// of the run-time library, as a package build preprocesses it, in each
// configuration named (by default "on,off": the overloading guard on and
// off, with the import block the installed GHC's base reads; "on-newer"
// and "off-newer" read the newer block, which imports every generated
// module the older one reaches); with the guard on, each namespace's user
// view (tests/UserView.h) beside it, in the first such configuration.
//
// Usage: type-check-corpus --scratch DIR [--jobs N] [--cores C] [--no-view]
//          [--configurations NAME,...]
//          (--corpus NAME --includes FILE --tree DIR... [--check NS...])...
//
// A corpus is a set of namespace trees (each DIR holds a namespace's "GI/"
// tree; its base name is the namespace's key, as tests/e2e/corpus.sh
// names it: "Gtk", or "Gtk-4.0" for a second version) with the file of what each
// namespace includes (a line each: the namespace, then the namespaces it
// includes). The namespaces checked are those given by --check (and,
// first, every namespace they include, transitively), or every tree's.
// Each is checked as a package build checks it: a package of its own, once
// the namespaces it includes are, against theirs, each a package whose
// interfaces their check wrote, and the stand-in's, the package the build
// compiled (GHC never checks a package's modules again, nor writes where
// another check reads). A check's modules go through GHC's C preprocessor
// in one batch, not one at a time (test::ghcTypeCheckBatched). N checks
// (by default as many as the cores the process may use) run at once, the
// heaviest that can start first (the one with the most modules in it and in the longest chain of
// checks that wait for it); each GHC gets a share of the C cores (default
// N) by that weight among the checks running when it starts, so that the
// last and largest namespaces of the longest chain get the most.
//
// Prints per corpus and namespace the modules checked and the seconds each
// configuration took, then every error (its configuration, file, line and
// GHC's message) once. Exits 1 when GHC found an error.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "GhcTypeCheck.h"
#include "UserView.h"

namespace {

namespace fs = std::filesystem;
using namespace corvane;

struct Corpus {
  std::string name;
  fs::path includes;
  std::vector<fs::path> trees;
  std::vector<std::string> check;
  std::map<std::string, fs::path> treeOf;                 // namespace -> tree
  std::map<std::string, std::vector<std::string>> needs;  // namespace -> included namespaces
};

// The package of a namespace's tree, named by the tree's key: "gi-Gtk"
// for "Gtk", "gi-Gtk40" for "Gtk-4.0" (a package name's words need a
// letter, and take no '.').
std::string packageOf(const std::string& ns) {
  std::string name = "gi-";
  for (const char c : ns)
    if (c != '-' && c != '.') name += c;
  return name;
}

// The unit of a namespace's package.
std::string unitOf(const std::string& ns) {
  return packageOf(ns) + "-1.0";
}

// The modules of `modules` whose interfaces the check wrote below `hi`.
std::vector<std::string> writtenModules(const std::vector<std::string>& modules,
                                        const fs::path& hi) {
  std::vector<std::string> out;
  for (const std::string& m : modules) {
    std::string path = m;
    std::replace(path.begin(), path.end(), '.', '/');
    if (fs::exists(hi / (path + ".hi"))) out.push_back(m);
  }
  return out;
}

struct Task {
  const Corpus* corpus = nullptr;
  std::string ns;
  std::size_t config = 0;          // of the configurations checked
  std::vector<std::size_t> after;  // tasks that must end first
  std::size_t weight = 0;          // modules of the task and of the longest chain after it
  std::size_t modules = 0;
  double seconds = 0;
  bool done = false;
  bool started = false;
  test::TypeCheckRun run;
  std::string view;  // the user view's module, when there is one
  std::size_t viewTypes = 0;
  std::size_t viewAssertions = 0;
  std::vector<std::string> needs;   // the namespaces it includes, transitively, of the corpus
  std::vector<std::string> direct;  // those it includes itself
  std::string conf;                 // its package's registration, once checked
};

[[noreturn]] void usage(const std::string& why) {
  std::cerr << "type-check-corpus: " << why
            << "\nusage: type-check-corpus --scratch DIR [--jobs N] [--cores C] [--no-view]"
               " [--configurations NAME,...]"
               " (--corpus NAME --includes FILE --tree DIR... [--check NS...])...\n"
               "configurations: on, off, on-newer, off-newer (default: on,off)\n";
  std::exit(2);
}

void readIncludes(Corpus& c) {
  std::ifstream in(c.includes);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string ns, inc;
    if (!(words >> ns)) continue;
    auto& needs = c.needs[ns];
    while (words >> inc) needs.push_back(inc);
  }
}

// The namespaces to check, each after those it includes (of the corpus).
std::vector<std::string> checkedNamespaces(const Corpus& c) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  std::function<void(const std::string&)> visit = [&](const std::string& ns) {
    if (!c.treeOf.contains(ns) || !seen.insert(ns).second) return;
    if (const auto it = c.needs.find(ns); it != c.needs.end())
      for (const std::string& n : it->second) visit(n);
    out.push_back(ns);
  };
  if (c.check.empty()) {
    for (const auto& [ns, tree] : c.treeOf) visit(ns);
  } else {
    for (const std::string& ns : c.check) visit(ns);
  }
  return out;
}

// The module files of a namespace's tree, as the user view reads them.
std::vector<test::ModuleText> typeModules(const fs::path& tree) {
  std::vector<test::ModuleText> out;
  for (const char* kind : {"Objects", "Interfaces"}) {
    for (const fs::path& top : {tree / "GI"}) {
      if (!fs::is_directory(top)) continue;
      for (const auto& nsDir : fs::directory_iterator(top)) {
        const fs::path dir = nsDir.path() / kind;
        if (!fs::is_directory(dir)) continue;
        for (const auto& f : fs::directory_iterator(dir)) {
          if (f.path().extension() != ".hs") continue;
          out.push_back({fs::relative(f.path(), tree).string(), readFileBytes(f.path())});
        }
      }
    }
  }
  std::sort(out.begin(), out.end(),
            [](const test::ModuleText& a, const test::ModuleText& b) { return a.file < b.file; });
  return out;
}

// The top module component of a namespace's tree ("Gtk" of GI/Gtk.hs).
std::string topComponent(const fs::path& tree) {
  for (const auto& f : fs::directory_iterator(tree / "GI"))
    if (f.path().extension() == ".hs") return f.path().stem().string();
  return "";
}

// The folder of a namespace's user view: one of its own, as two versions
// of a namespace write views of the same module names.
fs::path viewDir(const fs::path& scratch, const Corpus& c, const std::string& ns) {
  return scratch / c.name / "view" / ns;
}

struct Scheduler {
  std::vector<Task> tasks;
  std::mutex m;
  std::condition_variable cv;
  fs::path scratch;
  int cores = 1;
  std::size_t runningWeight = 0;
  std::vector<test::TypeCheckConfig> configs;
  std::map<std::tuple<const Corpus*, std::size_t, std::string>, const Task*> byNamespace;

  // The next task whose predecessors ended, the heaviest first; null when
  // none is left.
  Task* next(std::unique_lock<std::mutex>& lock) {
    for (;;) {
      Task* best = nullptr;
      bool left = false;
      for (Task& t : tasks) {
        if (t.started) continue;
        left = true;
        if (!std::all_of(t.after.begin(), t.after.end(),
                         [&](std::size_t i) { return tasks[i].done; }))
          continue;
        if (best == nullptr || t.weight > best->weight) best = &t;
      }
      if (best != nullptr) {
        best->started = true;
        runningWeight += best->weight;
        return best;
      }
      if (!left) return nullptr;
      cv.wait(lock);
    }
  }

  // Checks the namespace as a package against the packages of those it
  // includes (whose registrations `confs` are), and gives its own.
  void run(Task& t, int ghcJobs, const std::vector<std::string>& confs) {
    const Corpus& c = *t.corpus;
    const fs::path work = scratch / c.name / configs[t.config].name();
    const fs::path hi = work / ("hi-" + t.ns);
    const fs::path db = work / ("db-" + t.ns);
    fs::create_directories(db);
    for (std::size_t i = 0; i < confs.size(); ++i)
      utf8WriteFile(db / (t.needs[i] + ".conf"), confs[i]);
    test::runProgram({"ghc-pkg", "--package-db=" + db.string(), "recache"}, work);
    // The stand-in is the package the build compiled; the namespaces
    // included are the packages of their own checks.
    std::vector<std::string> packages = test::standInPackageArgs();
    for (const std::string& a :
         {std::string("-package-db"), db.string(), std::string("-this-unit-id"), unitOf(t.ns)})
      packages.push_back(a);
    for (const std::string& n : t.needs) {
      packages.push_back("-package-id");
      packages.push_back(unitOf(n));
    }
    std::vector<fs::path> roots{c.treeOf.at(t.ns)};
    const std::vector<std::string> own = test::modulesBelow(c.treeOf.at(t.ns));
    std::vector<std::string> modules = own;
    if (!t.view.empty()) {
      roots.push_back(viewDir(scratch, c, t.ns));
      modules.push_back(t.view);
    }
    const auto start = std::chrono::steady_clock::now();
    t.run = test::ghcTypeCheckBatched(roots, modules, configs[t.config], hi, work / ("log-" + t.ns),
                                      ghcJobs, packages);
    t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<std::string> depends{"corvane-base-" + test::standInVersion()};
    for (const std::string& n : t.direct) depends.push_back(unitOf(n));
    t.conf = test::packageConf(packageOf(t.ns), "1.0", writtenModules(own, hi), hi, depends);
  }

  void work() {
    std::unique_lock<std::mutex> lock(m);
    while (Task* t = next(lock)) {
      const auto share = static_cast<int>((cores * t->weight + runningWeight / 2) /
                                          std::max<std::size_t>(1, runningWeight));
      const int ghcJobs = std::clamp(share, 1, cores);
      std::vector<std::string> confs;
      for (const std::string& n : t->needs)
        confs.push_back(byNamespace.at({t->corpus, t->config, n})->conf);
      lock.unlock();
      run(*t, ghcJobs, confs);
      lock.lock();
      t->done = true;
      runningWeight -= t->weight;
      cv.notify_all();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<Corpus> corpora;
  fs::path scratch;
  int jobs = test::usableCores();
  int cores = 0;
  bool views = true;
  std::vector<test::TypeCheckConfig> configs{true, false};
  std::vector<std::string>* list = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(a + " needs a value");
      return argv[++i];
    };
    if (a == "--scratch") {
      scratch = value();
    } else if (a == "--jobs") {
      jobs = std::stoi(value());
    } else if (a == "--cores") {
      cores = std::stoi(value());
    } else if (a == "--no-view") {
      views = false;
    } else if (a == "--configurations") {
      configs.clear();
      std::istringstream names(value());
      std::string name;
      while (std::getline(names, name, ',')) {
        const std::optional<test::TypeCheckConfig> c = test::typeCheckConfigNamed(name);
        if (!c) usage("unknown configuration " + name);
        configs.push_back(*c);
      }
      if (configs.empty()) usage("--configurations names none");
    } else if (a == "--corpus") {
      corpora.push_back({});
      corpora.back().name = value();
      list = nullptr;
    } else if (corpora.empty()) {
      usage("no --corpus before " + a);
    } else if (a == "--includes") {
      corpora.back().includes = value();
    } else if (a == "--tree") {
      corpora.back().trees.push_back(value());
    } else if (a == "--check") {
      corpora.back().check.push_back(value());
      list = &corpora.back().check;
    } else if (list != nullptr && !a.starts_with("--")) {
      list->push_back(a);
    } else {
      usage("unknown argument " + a);
    }
  }
  if (scratch.empty() || corpora.empty()) usage("nothing to check");

  Scheduler s;
  s.scratch = scratch;
  s.cores = cores > 0 ? cores : jobs;
  s.configs = configs;
  // The user view goes with the first configuration with the guard on.
  const auto viewed = std::find_if(configs.begin(), configs.end(),
                                   [](const test::TypeCheckConfig& c) { return c.overloading; });
  std::vector<std::map<std::pair<const Corpus*, std::string>, std::size_t>> index(configs.size());
  for (Corpus& c : corpora) {
    for (const fs::path& t : c.trees) c.treeOf[t.filename().string()] = t;
    readIncludes(c);
    for (const std::string& ns : checkedNamespaces(c)) {
      const std::size_t modules = test::modulesBelow(c.treeOf.at(ns)).size();
      std::string view;
      std::size_t types = 0;
      std::size_t assertions = 0;
      if (views) {
        const test::UserView v =
            test::userView(topComponent(c.treeOf.at(ns)), typeModules(c.treeOf.at(ns)));
        if (v.types > 0) {
          for (const test::ModuleText& f : v.files) {
            const fs::path file = viewDir(scratch, c, ns) / f.file;
            fs::create_directories(file.parent_path());
            utf8WriteFile(file, f.text);
          }
          view = v.module;
          types = v.types;
          assertions = v.assertions;
        }
      }
      for (std::size_t config = 0; config < configs.size(); ++config) {
        Task t;
        t.corpus = &c;
        t.ns = ns;
        t.config = config;
        t.modules = modules;
        if (configs.begin() + static_cast<std::ptrdiff_t>(config) == viewed) {
          t.view = view;
          t.viewTypes = types;
          t.viewAssertions = assertions;
        }
        for (const std::string& n : c.needs[ns]) {
          const auto it = index[config].find({&c, n});
          if (it == index[config].end()) continue;
          t.after.push_back(it->second);
          t.direct.push_back(n);
        }
        // What it includes, transitively: those of the tasks it waits for.
        std::set<std::string> needs;
        for (const std::size_t a : t.after) {
          needs.insert(s.tasks[a].ns);
          needs.insert(s.tasks[a].needs.begin(), s.tasks[a].needs.end());
        }
        t.needs.assign(needs.begin(), needs.end());
        index[config][{&c, ns}] = s.tasks.size();
        s.tasks.push_back(std::move(t));
      }
    }
  }
  // The weight of a task: its modules and those of the heaviest chain of
  // tasks that wait for it (the tasks are in an order where each comes
  // after those it waits for).
  for (std::size_t i = s.tasks.size(); i-- > 0;) {
    std::size_t below = 0;
    for (std::size_t j = i + 1; j < s.tasks.size(); ++j) {
      const auto& after = s.tasks[j].after;
      if (std::find(after.begin(), after.end(), i) != after.end())
        below = std::max(below, s.tasks[j].weight);
    }
    s.tasks[i].weight = s.tasks[i].modules + below;
  }

  for (const Task& t : s.tasks) s.byNamespace[{t.corpus, t.config, t.ns}] = &t;

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int w = 0; w < jobs; ++w) workers.emplace_back([&s] { s.work(); });
  for (std::thread& w : workers) w.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // Per namespace: the modules checked, the seconds each configuration
  // took, the types the user view asserts of (a module each) and its
  // assertions, and the errors found.
  std::printf("%-26s %-14s %8s", "corpus", "namespace", "modules");
  for (const test::TypeCheckConfig& c : configs) std::printf(" %9s", (c.name() + " s").c_str());
  std::printf(" %6s %10s %7s\n", "types", "assertions", "errors");
  std::vector<std::size_t> total(configs.size(), 0);
  std::size_t viewTypes = 0;
  std::size_t viewAssertions = 0;
  std::size_t errors = 0;
  std::set<std::string> reported;
  std::string details;
  // A namespace's tasks follow one another, one per configuration.
  for (std::size_t i = 0; i + configs.size() <= s.tasks.size(); i += configs.size()) {
    const Task& first = s.tasks[i];
    std::size_t found = 0;
    std::size_t types = 0;
    std::size_t assertions = 0;
    for (std::size_t k = 0; k < configs.size(); ++k) {
      const Task* t = &s.tasks[i + k];
      std::vector<fs::path> roots = t->corpus->trees;
      roots.push_back(viewDir(s.scratch, *t->corpus, t->ns));
      const std::string d = test::describeTypeCheck(t->run, configs[k], roots);
      // One error a paragraph: its first line names it, later lines are
      // its message's. An error met before (in a namespace's check that
      // reached a module of another) is reported once.
      std::vector<std::string> paragraphs;
      std::istringstream lines(d);
      std::string line;
      while (std::getline(lines, line)) {
        if (line.starts_with("(overloading") || line.starts_with("ghc (") || paragraphs.empty())
          paragraphs.emplace_back();
        paragraphs.back() += t->corpus->name + ": " + line + "\n";
      }
      for (const std::string& p : paragraphs) {
        if (!reported.insert(p).second) continue;
        details += p;
        ++found;
      }
      total[k] += t->modules;
      types += t->viewTypes;
      assertions += t->viewAssertions;
    }
    errors += found;
    std::printf("%-26s %-14s %8zu", first.corpus->name.c_str(), first.ns.c_str(), first.modules);
    for (std::size_t k = 0; k < configs.size(); ++k) std::printf(" %9.1f", s.tasks[i + k].seconds);
    std::printf(" %6zu %10zu %7zu\n", types, assertions, found);
    viewTypes += types;
    viewAssertions += assertions;
  }
  std::printf("TOTAL: modules checked");
  for (std::size_t k = 0; k < configs.size(); ++k)
    std::printf("%s %zu %s", k == 0 ? ":" : ",", total[k], configs[k].description().c_str());
  std::printf("; %zu user-view modules of types, with %zu assertions; %zu errors; %.0f s\n",
              viewTypes, viewAssertions, errors, seconds);
  std::cout << details;
  return errors == 0 ? 0 : 1;
}
