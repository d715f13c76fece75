// The driver: meson's compile commands of the library's own sources (not
// its tests or tools), each translation unit parsed once by Clang on one of
// `jobs` threads and read into instructions, then the fixed point over all
// of them, and the verdicts of the exported functions.
#include "Analyzer.h"

#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/Basic/Diagnostic.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendAction.h>
#include <clang/Tooling/ArgumentsAdjusters.h>
#include <clang/Tooling/JSONCompilationDatabase.h>
#include <clang/Tooling/Tooling.h>
#include <llvm/Support/JSON.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "Boxed.h"
#include "Extract.h"

namespace corvane::ckeeps {

std::string writeFacts(const std::vector<std::pair<const FunctionIr*, const Summary*>>& functions);

namespace {

class OneCommand : public clang::tooling::CompilationDatabase {
 public:
  explicit OneCommand(clang::tooling::CompileCommand c) : command_(std::move(c)) {}
  std::vector<clang::tooling::CompileCommand> getCompileCommands(llvm::StringRef) const override {
    return {command_};
  }

 private:
  clang::tooling::CompileCommand command_;
};

class ErrorCounter : public clang::DiagnosticConsumer {
 public:
  void HandleDiagnostic(clang::DiagnosticsEngine::Level level,
                        const clang::Diagnostic& info) override {
    if (level < clang::DiagnosticsEngine::Error) return;
    if (errors++ == 0) {
      llvm::SmallString<200> text;
      info.FormatDiagnostic(text);
      first = text.str().str();
      if (info.getLocation().isValid() && info.hasSourceManager())
        first = info.getLocation().printToString(info.getSourceManager()) + ": " + first;
    }
  }
  std::size_t errors = 0;
  std::string first;
};

class ReadConsumer : public clang::ASTConsumer {
 public:
  ReadConsumer(const PackageRoots& roots, Program& out) : roots_(roots), out_(out) {}
  void HandleTranslationUnit(clang::ASTContext& context) override {
    extractTranslationUnit(context, roots_, out_);
  }

 private:
  const PackageRoots& roots_;
  Program& out_;
};

class ReadAction : public clang::ASTFrontendAction {
 public:
  ReadAction(const PackageRoots& roots, Program& out) : roots_(roots), out_(out) {}
  std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance&,
                                                        llvm::StringRef) override {
    return std::make_unique<ReadConsumer>(roots_, out_);
  }

 private:
  const PackageRoots& roots_;
  Program& out_;
};

class ReadFactory : public clang::tooling::FrontendActionFactory {
 public:
  ReadFactory(const PackageRoots& roots, Program& out) : roots_(roots), out_(out) {}
  std::unique_ptr<clang::FrontendAction> create() override {
    return std::make_unique<ReadAction>(roots_, out_);
  }

 private:
  const PackageRoots& roots_;
  Program& out_;
};

// A library's own objects are built in meson's folder of a library target
// ("glib/libglib-2.0.so.0.7400.6.p/", "gdk/x11/libgdk-x11.a.p/"); a
// command without an output (a hand-written database) counts as one.
bool isLibraryUnit(const clang::tooling::CompileCommand& c) {
  static const std::regex library(R"((^|/)lib[^/]*\.(so|a)[^/]*\.p/)");
  return c.Output.empty() || std::regex_search(c.Output, library);
}

clang::tooling::ArgumentsAdjuster adjuster() {
  using namespace clang::tooling;
  ArgumentsAdjuster dropWarnings = [](const CommandLineArguments& args, llvm::StringRef) {
    CommandLineArguments out;
    for (const std::string& a : args)
      if (a.rfind("-W", 0) != 0 && a.rfind("-fdiagnostics-color", 0) != 0) out.push_back(a);
    return out;
  };
  ArgumentsAdjuster a =
      combineAdjusters(getClangStripOutputAdjuster(), getClangStripDependencyFileAdjuster());
  a = combineAdjusters(a, getClangSyntaxOnlyAdjuster());
  a = combineAdjusters(a, dropWarnings);
  return combineAdjusters(
      a, getInsertArgumentAdjuster(
             CommandLineArguments{"-w", "-resource-dir=" CKEEPS_CLANG_RESOURCE_DIR},
             ArgumentInsertPosition::END));
}

void mergeInto(Program& all, std::unordered_map<std::string, int>& fieldIds,
               std::unordered_map<std::string, std::size_t>& seen, Program&& unit) {
  std::vector<std::int32_t> remap(unit.fields.size());
  for (std::size_t i = 0; i < unit.fields.size(); ++i) {
    auto [it, inserted] = fieldIds.emplace(unit.fields[i], static_cast<int>(all.fields.size()));
    if (inserted) all.fields.push_back(unit.fields[i]);
    remap[i] = it->second;
  }
  for (FunctionIr& f : unit.functions) {
    auto [it, inserted] = seen.emplace(f.key, all.functions.size());
    if (!inserted) {
      // A function compiled in two units: the exported definition wins
      // over a header's copy.
      if (!f.exported || all.functions[it->second].exported) continue;
    }
    for (Instr& i : f.code)
      if (i.field >= 0) i.field = remap[i.field];
    if (inserted)
      all.functions.push_back(std::move(f));
    else
      all.functions[it->second] = std::move(f);
  }
  for (BoxedRegistration& b : unit.boxed) all.boxed.push_back(std::move(b));
  all.callsThroughFirst.merge(unit.callsThroughFirst);
  all.zeroed.merge(unit.zeroed);
  for (auto& [field, targets] : unit.fieldTargets) {
    FieldTargets& t = all.fieldTargets[field];
    t.fromParameter = t.fromParameter || targets.fromParameter;
    t.functions.insert(t.functions.end(), targets.functions.begin(), targets.functions.end());
  }
}

// The source tree meson configured the build folder from, as its
// meson-info.json says; else the build folder's parent.
std::string defaultSourceRoot(const std::filesystem::path& buildDir) {
  std::ifstream in(buildDir / "meson-info" / "meson-info.json");
  std::stringstream text;
  text << in.rdbuf();
  if (in) {
    llvm::Expected<llvm::json::Value> info = llvm::json::parse(text.str());
    if (info) {
      if (const llvm::json::Object* top = info->getAsObject())
        if (const llvm::json::Object* dirs = top->getObject("directories"))
          if (llvm::Optional<llvm::StringRef> source = dirs->getString("source"))
            return source->str();
    } else {
      llvm::consumeError(info.takeError());
    }
  }
  return buildDir.parent_path().string();
}

void count(const KeepsFile& keeps, PackageCounts& c) {
  for (const auto& [symbol, fn] : keeps.functions) {
    ++c.exported;
    for (const ParamVerdict& p : fn.params) {
      ++c.parameters;
      if (p.kept != Level::None) {
        const std::string place = p.keptIn.rfind("arg", 0) == 0 ? "arg" : p.keptIn;
        ++c.kept[std::string(levelName(p.kept)) + "@" + place];
      }
      c.returned += p.returned != Level::None ? 1 : 0;
      c.once += p.once ? 1 : 0;
      c.unresolved += p.unresolved ? 1 : 0;
    }
  }
}

// Where the package's files are: the build folder of the compile commands
// and the source tree, both canonical, so that a file is named by its
// place in one of them whatever the folders are called on this machine.
PackageRoots packageRoots(const AnalyzerOptions& options) {
  namespace fs = std::filesystem;
  const auto canonical = [](const fs::path& p) {
    std::error_code ec;
    std::string s = fs::weakly_canonical(fs::absolute(p), ec).string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  PackageRoots roots;
  roots.build = canonical(options.compileCommandsDir);
  roots.source =
      canonical(options.sourceRoot.empty() ? defaultSourceRoot(roots.build) : options.sourceRoot);
  return roots;
}

// Whether the unit's file (canonical) is the one `named`: the same file, or
// one whose path ends with the name's parts ("glib/gtree.c").
bool isNamedFile(const std::string& file, const std::string& named) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::weakly_canonical(fs::absolute(named), ec).string() == file) return true;
  const std::string tail = "/" + fs::path(named).lexically_normal().string();
  return file.size() > tail.size() &&
         file.compare(file.size() - tail.size(), tail.size(), tail) == 0;
}

// The library's own units of the compile commands, each file once; only
// those of `only` when it names any, each of which must be among them.
std::vector<clang::tooling::CompileCommand> libraryUnits(clang::tooling::CompilationDatabase& db,
                                                         const std::vector<std::string>& only,
                                                         std::string& error) {
  namespace fs = std::filesystem;
  std::vector<clang::tooling::CompileCommand> units;
  std::set<std::string> files;
  std::vector<bool> found(only.size(), false);
  for (clang::tooling::CompileCommand& c : db.getAllCompileCommands()) {
    if (!isLibraryUnit(c)) continue;
    std::error_code ec;
    const std::string file = fs::weakly_canonical(fs::path(c.Directory) / c.Filename, ec).string();
    if (!fs::exists(file) || files.count(file) != 0) continue;
    bool wanted = only.empty();
    for (std::size_t i = 0; i < only.size(); ++i) {
      if (!isNamedFile(file, only[i])) continue;
      found[i] = true;
      wanted = true;
    }
    if (!wanted) continue;
    files.insert(file);
    units.push_back(std::move(c));
  }
  for (std::size_t i = 0; i < only.size(); ++i) {
    if (found[i]) continue;
    error = "no source of the library is " + only[i];
    return {};
  }
  return units;
}

// Parses and reads each unit on `jobs` threads; each unit's reading has its
// own slot, so the threads' order never shows in the result.
std::vector<Program> readUnits(const std::vector<clang::tooling::CompileCommand>& units,
                               const PackageRoots& roots, unsigned jobs, AnalyzerResult& result) {
  std::vector<Program> read(units.size());
  std::vector<std::size_t> errors(units.size(), 0);
  std::vector<std::string> firstErrors(units.size());
  std::vector<double> unitSeconds(units.size(), 0);
  std::atomic<std::size_t> next{0};
  const auto worker = [&] {
    for (std::size_t i = next++; i < units.size(); i = next++) {
      OneCommand one(units[i]);
      // A file system of its own: the real one's working folder is the
      // process's, which the tools of other threads change.
      clang::tooling::ClangTool tool(one, {units[i].Filename},
                                     std::make_shared<clang::PCHContainerOperations>(),
                                     llvm::vfs::createPhysicalFileSystem());
      tool.appendArgumentsAdjuster(adjuster());
      ErrorCounter counter;
      tool.setDiagnosticConsumer(&counter);
      ReadFactory factory(roots, read[i]);
      const auto unitStart = std::chrono::steady_clock::now();
      tool.run(&factory);
      unitSeconds[i] =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - unitStart).count();
      errors[i] = counter.errors;
      if (counter.errors > 0) firstErrors[i] = counter.first;
    }
  };
  std::vector<std::thread> threads;
  for (unsigned j = 1; j < std::max(1U, jobs); ++j) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (errors[i] > 0) result.unitErrors.push_back(units[i].Filename + ": " + firstErrors[i]);
    result.slowestUnits.emplace_back(unitSeconds[i], units[i].Filename);
  }
  std::sort(result.slowestUnits.rbegin(), result.slowestUnits.rend());
  if (result.slowestUnits.size() > 5) result.slowestUnits.resize(5);
  return read;
}

// The units' readings as one program, in the order of the units.
Program mergeUnits(std::vector<Program>&& read) {
  Program all;
  std::unordered_map<std::string, int> fieldIds;
  std::unordered_map<std::string, std::size_t> seen;
  for (Program& unit : read) mergeInto(all, fieldIds, seen, std::move(unit));
  for (auto& [field, targets] : all.fieldTargets) {
    std::sort(targets.functions.begin(), targets.functions.end());
    targets.functions.erase(std::unique(targets.functions.begin(), targets.functions.end()),
                            targets.functions.end());
  }
  return all;
}

// The fixed point over the program, and the verdicts and facts of its
// exported functions (only those `only` names, when it names any, each of
// which must be among them).
bool judge(const Program& all, const std::unordered_map<std::string, Summary>& external,
           const std::vector<std::string>& only, AnalyzerResult& result, std::string& error) {
  const auto solving = std::chrono::steady_clock::now();
  const std::unordered_map<std::string, Summary> summaries = solve(all, external, result.stats);
  result.solveSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - solving).count();
  std::vector<std::pair<const FunctionIr*, const Summary*>> exported;
  for (const FunctionIr& f : all.functions) {
    if (!f.exported) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), f.name) == only.end()) continue;
    const Summary& s = summaries.at(f.key);
    result.keeps.functions.emplace(f.name, verdictOf(f, s));
    exported.emplace_back(&f, &s);
  }
  for (const std::string& name : only) {
    if (result.keeps.functions.count(name) != 0) continue;
    error = "no exported function " + name + " in the sources read";
    return false;
  }
  std::sort(exported.begin(), exported.end(),
            [](const auto& a, const auto& b) { return a.first->name < b.first->name; });
  result.facts = writeFacts(exported);
  if (only.empty()) result.facts += boxedFacts(all, summaries, external);
  count(result.keeps, result.counts);
  return true;
}

}  // namespace

std::optional<AnalyzerResult> analyzePackage(const AnalyzerOptions& options, std::string& error) {
  const std::string dbPath =
      (std::filesystem::path(options.compileCommandsDir) / "compile_commands.json").string();
  std::unique_ptr<clang::tooling::JSONCompilationDatabase> db =
      clang::tooling::JSONCompilationDatabase::loadFromFile(
          dbPath, error, clang::tooling::JSONCommandLineSyntax::AutoDetect);
  if (!db) {
    error = "cannot read " + dbPath + ": " + error;
    return std::nullopt;
  }
  const PackageRoots roots = packageRoots(options);

  std::unordered_map<std::string, Summary> external;
  for (const std::string& path : options.summaries) {
    std::optional<std::unordered_map<std::string, Summary>> s = loadSummaries(path, error);
    if (!s) return std::nullopt;
    external.merge(*s);
  }

  std::string unitsError;
  const std::vector<clang::tooling::CompileCommand> units =
      libraryUnits(*db, options.files, unitsError);
  if (!unitsError.empty()) {
    error = unitsError;
    return std::nullopt;
  }
  if (units.empty()) {
    error = dbPath + " has no source of the library";
    return std::nullopt;
  }

  AnalyzerResult result;
  result.keeps.package = options.package;
  result.keeps.version = options.version;
  const auto start = std::chrono::steady_clock::now();
  const Program all = mergeUnits(readUnits(units, roots, options.jobs, result));
  result.readSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.counts.units = units.size();
  result.counts.unitErrors = result.unitErrors.size();
  result.counts.functions = all.functions.size();
  if (!judge(all, external, options.functions, result, error)) return std::nullopt;
  return result;
}

bool writeResult(const AnalyzerResult& result, const std::string& out, std::string& error) {
  std::ofstream keeps(out);
  writeKeepsFile(keeps, result.keeps);
  std::ofstream facts(factsPath(out));
  facts << result.facts;
  // A write that fails as the file is closed (a full disk) fails the reading.
  keeps.close();
  facts.close();
  if (!keeps || !facts) {
    error = "cannot write " + out + " or " + factsPath(out);
    return false;
  }
  return true;
}

}  // namespace corvane::ckeeps
