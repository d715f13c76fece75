// The corpus test's type check (tests/e2e/corpus.sh): every namespace of
// one or more corpora of generated trees type-checked by GHC
// (tests/GhcTypeCheck.h) against its dependencies' modules and the stand-in
// of the run-time library, as a package build preprocesses it, with the
// overloading guard on and off; with the guard on, each namespace's user
// view (tests/UserView.h) beside it.
//
// Usage: type-check-corpus --scratch DIR --jobs N [--ghc-jobs J] [--no-view]
//          (--corpus NAME --includes FILE --tree DIR... [--check NS...])...
//
// A corpus is a set of namespace trees (each DIR holds a namespace's "GI/"
// tree; its base name is the namespace's name) with the file of what each
// namespace includes (a line each: the namespace, then the namespaces it
// includes). Every tree of a corpus is in reach of its checks; the
// namespaces checked are those given by --check (and, first, every
// namespace they include, transitively), or every tree's. A namespace is
// checked once the namespaces it includes are, into the corpus's folder of
// interfaces of its configuration, so that GHC reads theirs instead of
// checking them again; N checks run at once, each GHC with J jobs.
//
// Prints per corpus and namespace the modules checked and the seconds each
// configuration took, then every error (its configuration, file, line and
// GHC's message) once. Exits 1 when GHC found an error.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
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
  std::map<std::string, fs::path> treeOf;                  // namespace -> tree
  std::map<std::string, std::vector<std::string>> needs;  // namespace -> included namespaces
};

struct Task {
  const Corpus* corpus = nullptr;
  std::string ns;
  bool overloading = true;
  std::vector<std::size_t> after;  // tasks that must end first
  std::size_t weight = 0;          // modules of the task and of the longest chain after it
  std::size_t modules = 0;
  double seconds = 0;
  bool done = false;
  bool started = false;
  test::TypeCheckRun run;
  std::string view;  // the user view's module, when there is one
  std::size_t viewAssertions = 0;
};

[[noreturn]] void usage(const std::string& why) {
  std::cerr << "type-check-corpus: " << why
            << "\nusage: type-check-corpus --scratch DIR --jobs N [--ghc-jobs J] [--no-view]"
               " (--corpus NAME --includes FILE --tree DIR... [--check NS...])...\n";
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

struct Scheduler {
  std::vector<Task> tasks;
  std::mutex m;
  std::condition_variable cv;
  fs::path scratch;
  int ghcJobs = 1;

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
        return best;
      }
      if (!left) return nullptr;
      cv.wait(lock);
    }
  }

  void run(Task& t) {
    const Corpus& c = *t.corpus;
    const std::string config = t.overloading ? "1" : "0";
    const fs::path work = scratch / c.name / ("o" + config);
    const fs::path hi = work / "hi";
    std::vector<fs::path> roots(c.trees.begin(), c.trees.end());
    std::vector<std::string> modules = test::modulesBelow(c.treeOf.at(t.ns));
    if (!t.view.empty()) {
      roots.push_back(scratch / c.name / "view");
      modules.push_back(t.view);
    }
    const auto start = std::chrono::steady_clock::now();
    t.run = test::ghcTypeCheck(roots, modules, t.overloading, hi, work / ("log-" + t.ns), ghcJobs);
    t.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  void work() {
    std::unique_lock<std::mutex> lock(m);
    while (Task* t = next(lock)) {
      lock.unlock();
      run(*t);
      lock.lock();
      t->done = true;
      cv.notify_all();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<Corpus> corpora;
  fs::path scratch;
  int jobs = 1;
  int ghcJobs = 1;
  bool views = true;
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
    } else if (a == "--ghc-jobs") {
      ghcJobs = std::stoi(value());
    } else if (a == "--no-view") {
      views = false;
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
  s.ghcJobs = ghcJobs;
  std::map<std::pair<const Corpus*, std::string>, std::size_t> index[2];
  for (Corpus& c : corpora) {
    for (const fs::path& t : c.trees) c.treeOf[t.filename().string()] = t;
    readIncludes(c);
    for (const std::string& ns : checkedNamespaces(c)) {
      const std::size_t modules = test::modulesBelow(c.treeOf.at(ns)).size();
      std::string view;
      std::size_t assertions = 0;
      if (views) {
        const test::UserViewModule v =
            test::userViewModule(topComponent(c.treeOf.at(ns)), typeModules(c.treeOf.at(ns)));
        if (v.types > 0) {
          const fs::path file = scratch / c.name / "view" / v.file;
          fs::create_directories(file.parent_path());
          utf8WriteFile(file, v.text);
          view = v.module;
          assertions = v.assertions;
        }
      }
      for (const bool overloading : {true, false}) {
        Task t;
        t.corpus = &c;
        t.ns = ns;
        t.overloading = overloading;
        t.modules = modules + (overloading && !view.empty() ? 1 : 0);
        if (overloading) {
          t.view = view;
          t.viewAssertions = assertions;
        }
        for (const std::string& n : c.needs[ns]) {
          const auto it = index[overloading].find({&c, n});
          if (it != index[overloading].end()) t.after.push_back(it->second);
        }
        index[overloading][{&c, ns}] = s.tasks.size();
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

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int w = 0; w < jobs; ++w) workers.emplace_back([&s] { s.work(); });
  for (std::thread& w : workers) w.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("%-24s %-16s %8s %8s %8s %8s %8s %6s\n", "corpus", "namespace", "modules", "on s",
              "off s", "view", "errors", "");
  std::size_t total[2] = {0, 0};
  std::size_t errors = 0;
  std::set<std::string> reported;
  std::string details;
  for (std::size_t i = 0; i + 1 < s.tasks.size(); i += 2) {
    const Task& on = s.tasks[i];
    const Task& off = s.tasks[i + 1];
    std::size_t found = 0;
    for (const Task* t : {&on, &off}) {
      const std::string d = test::describeTypeCheck(t->run, t->overloading, t->corpus->trees);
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
      total[t->overloading ? 0 : 1] += t->modules;
    }
    errors += found;
    std::printf("%-24s %-16s %8zu %8.1f %8.1f %8zu %8zu\n", on.corpus->name.c_str(),
                on.ns.c_str(), on.modules, on.seconds, off.seconds, on.viewAssertions, found);
  }
  std::printf("%-24s %-16s %8zu (overloading on), %zu (off); %zu errors; %.0f s\n", "TOTAL", "",
              total[0], total[1], errors, seconds);
  std::cout << details;
  return errors == 0 ? 0 : 1;
}
