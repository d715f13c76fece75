/*
 * Turns the command line of `corvane` into calls of the binding library. `runCli` picks a
 * subcommand by the first argument and gives it an `Args` cursor over the rest; the subcommand
 * reads options from it, checks the names, and only then generates or writes. The three commands
 * that work on a namespace share `parseBindingArgs` and `bindingSpec`, and differ in the set of
 * options they accept and in what they do with the module list. A command returns 0 or leaves by
 * an exception, which for a malformed command line is a `UsageError`.
 */
#include "Cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "SetupHs.h"
#include "base/Files.h"
#include "base/Show.h"
#include "base/Text.h"
#include "base/Util.h"
#include "corvane/Settings.h"
#include "gir/Repository.h"
#include "setup/CompatModules.h"
#include "setup/GenModuleTree.h"
#include "setup/PackageNames.h"
#include "setup/SetupBinding.h"

namespace corvane {

namespace {

constexpr std::string_view kMainHelp =
    "Usage: corvane COMMAND [ARGUMENTS]\n"
    "\n"
    "Generates Haskell bindings of GObject Introspection namespaces.\n"
    "\n"
    "Commands:\n"
    "  generate           write a namespace's module tree and configuration module\n"
    "  configure-binding  the generation step of a bindings package's configure\n"
    "  dry-run            list a package's modules and dependencies, writing nothing\n"
    "  compat-modules     write the modules of a compatibility package\n"
    "  setup-hs           print the template Setup.hs of a bindings package\n"
    "\n"
    "Options:\n"
    "  --help             show this help (also after every command)\n"
    "  --version          show the version\n"
    "\n"
    "Exit status: 0 on success, 1 when the run fails, 2 for a malformed command line.\n";

// Shared by the three binding commands: `bindingHelp` puts it right after a command's own help
// text, so each of those texts must end inside its option list, with a newline.
constexpr std::string_view kBindingOptionsHelp =
    "  --package NAME            the generated package's name (default: gi-<namespace>,\n"
    "                            lower-cased)\n"
    "  --package-version VER     the generated package's version (default: VERSION)\n"
    "  --overrides FILE          an overrides file; the first one given is the\n"
    "                            package's own, recorded in the configuration module,\n"
    "                            later ones only affect generation (repeatable)\n"
    "  --extra-overrides TAG FILE\n"
    "                            further overrides read from FILE, named TAG in error\n"
    "                            messages; parsed after the overrides files, in\n"
    "                            order (repeatable)\n";

constexpr std::string_view kGenerateHelp =
    "Usage: corvane generate NAMESPACE VERSION [OPTIONS]\n"
    "\n"
    "Writes the bindings of NAMESPACE at VERSION: every generated module and the\n"
    "configuration module GI.<Namespace>.Config, below DIR/GI.\n"
    "\n"
    "Options:\n"
    "  -o, --output DIR          where to write (default: the current directory)\n";

constexpr std::string_view kConfigureHelp =
    "Usage: corvane configure-binding NAMESPACE VERSION --module-list FILE [OPTIONS]\n"
    "\n"
    "Does what a bindings package's configure step needs of corvane: generates\n"
    "NAMESPACE at VERSION, writes the module tree and the configuration module,\n"
    "and writes the package's module list to FILE (UTF-8, one module name a line,\n"
    "the configuration module first). The template Setup.hs runs it.\n"
    "\n"
    "Options:\n"
    "  --module-list FILE        where to write the module list (required)\n"
    "  -o, --output DIR          where to write the modules (default: the current\n"
    "                            directory)\n";

constexpr std::string_view kDryRunHelp =
    "Usage: corvane dry-run NAMESPACE VERSION [OPTIONS]\n"
    "\n"
    "Generates NAMESPACE at VERSION without writing anything, and prints the\n"
    "modules of its bindings package (after a \"Modules:\" line, the configuration\n"
    "module first) and the namespaces they depend on (after a \"Dependencies:\"\n"
    "line), one a line.\n"
    "\n"
    "Options:\n";

constexpr std::string_view kCompatHelp =
    "Usage: corvane compat-modules --provider PACKAGE [-o DIR] [--] MODULE...\n"
    "\n"
    "Writes, for each MODULE (A.B.C is written to A/B/C.hs), a module of that name\n"
    "re-exporting the same-named module of PACKAGE. Every name is checked before\n"
    "anything is written.\n"
    "\n"
    "Options:\n"
    "  --provider PACKAGE        the package that now provides the modules (required)\n"
    "  -o, --output DIR          where to write (default: the current directory)\n"
    "  --help                    show this help\n";

constexpr std::string_view kSetupHsHelp =
    "Usage: corvane setup-hs\n"
    "\n"
    "Prints the template Setup.hs of a bindings package. It defines setupBinding,\n"
    "setupCompatWrapper and TaggedOverride; edit its `main` to name the namespace,\n"
    "or to make a compatibility package. Its configure step runs corvane, which\n"
    "must be on PATH (or named by the environment variable CORVANE).\n";

// Writes `text` to standard output and makes sure it arrived: a full device
// or a closed pipe must not pass for success, least of all for a build that
// reads the output.
void printOut(std::string_view text) {
  // A short write need not set errno, so it is cleared first; otherwise the message could name the
  // cause of some earlier, unrelated failure.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // stdout is buffered, so `fwrite` can succeed while the text is still in memory. Only the flush
  // brings out an error of the device or pipe while it can still fail the run.
  if (!written || std::fflush(stdout) != 0) {
    // Saved before the message is built, since the calls made for that may change errno. A zero
    // leaves the cause out of the message.
    const int err = errno;
    fatalError(std::string("Cannot write to standard output") +
               (err != 0 ? std::string(": ") + std::strerror(err) : std::string()));
  }
}

constexpr std::string_view kFileName = "a file name";
constexpr std::string_view kDirectoryName = "a directory name";
// Starts with a space because it is appended directly to the words "is not a valid package name".
constexpr std::string_view kPackageNameRule =
    " (words of letters and digits, each with a letter, joined by \"-\")";
constexpr std::string_view kPackageVersionRule =
    " (numbers of up to nine digits, without leading zeros, joined by \".\")";

// Compares ranges rather than calling `std::isalpha`, whose answer depends on the locale and which
// is undefined for negative `char` values, such as UTF-8 bytes where `char` is signed.
bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// An argument as a usage message shows it.
std::string shownArg(std::string_view arg) {
  return "\"" + inputText(arg) + "\"";
}

// The command line of a subcommand, read option by option.
class Args {
 public:
  // The arguments are held by reference, so the vector must outlive this object; `runCli` keeps it
  // in a local variable for the whole run of the command.
  Args(std::string command, const std::vector<std::string>& args)
      : command_(std::move(command)), args_(args) {}

  bool done() const { return pos_ >= args_.size(); }
  const std::string& peek() const { return args_[pos_]; }
  // Does no bounds check: the caller must have seen `done()` return false. It gives a copy, so the
  // result stays valid as the cursor moves on.
  std::string next() { return args_[pos_++]; }
  // The value of the option just read.
  std::string value(const std::string& option) {
    // Whatever comes next is taken as the value, even if it looks like an option: `--overrides
    // --help` names a file called `--help` and shows no help.
    if (done()) fail("option " + option + " needs a value");
    return next();
  }
  // The value of an option that names a file or directory (`what`): an
  // empty name would quietly mean the current directory, or no file.
  std::string pathValue(const std::string& option, std::string_view what) {
    std::string v = value(option);
    if (v.empty()) fail("option " + option + " needs " + std::string(what));
    return v;
  }
  // Prefixes the subcommand, as in "generate: option --output needs a value". It never returns, so
  // the checks that call it need no `return` and the code after them may rely on what they tested.
  [[noreturn]] void fail(const std::string& message) const {
    throw UsageError(command_ + ": " + message);
  }

 private:
  std::string command_;
  const std::vector<std::string>& args_;
  std::size_t pos_ = 0;
};

struct BindingArgs {
  // Exactly the namespace and the version, in that order, once `parseBindingArgs` has returned
  // with `help` unset; with `help` set it may hold any number.
  std::vector<std::string> positional;
  std::optional<std::string> pkgName;
  std::optional<std::string> pkgVersion;
  std::vector<std::filesystem::path> overridesFiles;
  // (tag, file) in command-line order, after the overrides files.
  std::vector<std::pair<std::string, std::filesystem::path>> extra;
  std::optional<std::filesystem::path> output;
  std::optional<std::filesystem::path> moduleList;
  bool verbose = false;
  bool help = false;
};

// Each value is a bit of its own, so that a command's options combine into one int: `generate`
// passes 1 | 4 = 5, `configure-binding` 1 | 4 | 2 = 7 and `dry-run` 0.
enum class Takes { Output = 1, ModuleList = 2, Verbose = 4 };
constexpr bool takes(int set, Takes t) {
  return (set & static_cast<int>(t)) != 0;
}

// Reads all arguments first and checks them afterwards, so options and positional arguments may
// come in any order. Of a repeated single-valued option the last one counts, while the two kinds
// of overrides accumulate.
BindingArgs parseBindingArgs(Args& a, int accepted) {
  BindingArgs b;
  bool positionalOnly = false;
  while (!a.done()) {
    const std::string arg = a.next();
    if (positionalOnly || arg.empty() || arg[0] != '-' || arg == "-") {
      b.positional.push_back(arg);
    } else if (arg == "--") {
      positionalOnly = true;
    } else if (arg == "--help" || arg == "-h") {
      // Only noted, and the loop goes on, so an unknown option still fails the run before or after
      // `--help`.
      b.help = true;
    } else if (arg == "--package") {
      b.pkgName = a.value(arg);
    } else if (arg == "--package-version") {
      b.pkgVersion = a.value(arg);
    } else if (arg == "--overrides") {
      b.overridesFiles.emplace_back(a.pathValue(arg, kFileName));
    } else if (arg == "--extra-overrides") {
      // The tag is read in a statement of its own because the order in which function arguments
      // are evaluated is unspecified; with both reads in one call, the file could be taken for the
      // tag.
      std::string tag = a.value(arg);
      b.extra.emplace_back(std::move(tag), a.pathValue(arg, kFileName));
    } else if ((arg == "-o" || arg == "--output") && takes(accepted, Takes::Output)) {
      b.output = a.pathValue(arg, kDirectoryName);
    } else if (arg == "--module-list" && takes(accepted, Takes::ModuleList)) {
      b.moduleList = a.pathValue(arg, kFileName);
    } else if ((arg == "--verbose" || arg == "-v") && takes(accepted, Takes::Verbose)) {
      b.verbose = true;
    } else {
      // Options that another command knows end here too: `dry-run -o out` is refused because its
      // accepted set is 0.
      a.fail("unknown option " + shownArg(arg));
    }
  }
  // Comes before the checks, so that `generate --help` works without a namespace. The caller must
  // test `help` before using any other field.
  if (b.help) return b;
  if (b.positional.size() < 2) a.fail("expects NAMESPACE and VERSION");
  if (b.positional.size() > 2) a.fail("unexpected argument " + shownArg(b.positional[2]));
  // Both become part of file names, and the namespace of module names: it
  // must start with a letter, which the module name gets in upper case.
  const std::string& ns = b.positional[0];
  if (!isPlainNamespaceName(ns) || !isAsciiLetter(ns.front())) {
    a.fail(shownArg(ns) +
           " is not a valid namespace name (ASCII letters, digits and \"_\", starting with a "
           "letter)");
  }
  if (!isPlainVersion(b.positional[1])) {
    a.fail(shownArg(b.positional[1]) +
           " is not a valid version (ASCII letters, digits, \"_\", \".\", \"-\" and \"+\", not "
           "starting with \".\")");
  }
  // Both are written into links and string literals of the generated code.
  if (b.pkgName && !isValidPackageName(*b.pkgName)) {
    a.fail("--package: " + shownArg(*b.pkgName) + " is not a valid package name" +
           std::string(kPackageNameRule));
  }
  if (b.pkgVersion && !isValidPackageVersion(*b.pkgVersion)) {
    a.fail("--package-version: " + shownArg(*b.pkgVersion) + " is not a valid package version" +
           std::string(kPackageVersionRule));
  }
  // Without the option the package takes the namespace's version, which
  // need not be one.
  if (!b.pkgVersion && !isValidPackageVersion(b.positional[1])) {
    // By the rules in these messages, `2.0` serves as both versions, while `2.0+a` can name a
    // namespace version but no package version, so it needs the option.
    a.fail("the version " + shownArg(b.positional[1]) + " is not a valid package version" +
           std::string(kPackageVersionRule) + ": give one with --package-version");
  }
  return b;
}

// Needs arguments that passed the checks of `parseBindingArgs`, with `help` unset, as it indexes
// both positional arguments. It also reads files, so it can fail before the generation starts.
BindingSpec bindingSpec(const BindingArgs& b) {
  BindingSpec spec;
  spec.name = b.positional[0];
  spec.version = b.positional[1];
  spec.pkgName = b.pkgName ? *b.pkgName : defaultPackageName(spec.name);
  spec.pkgVersion = b.pkgVersion ? *b.pkgVersion : spec.version;
  // The package's own file is handed on as a path, while the later ones are read here and tagged
  // with their path. `--overrides a --extra-overrides t c --overrides b` gives `a` as the own
  // file, then the texts of `b` and `c`, the latter tagged `t`.
  if (!b.overridesFiles.empty()) spec.overridesFile = b.overridesFiles.front();
  for (std::size_t i = 1; i < b.overridesFiles.size(); ++i) {
    const auto& f = b.overridesFiles[i];
    spec.extraOverrides.push_back(TaggedOverride{f.string(), utf8ReadFile(f)});
  }
  for (const auto& [tag, file] : b.extra) {
    spec.extraOverrides.push_back(TaggedOverride{tag, utf8ReadFile(file)});
  }
  return spec;
}

// `verbose` must agree with whether the command accepts `Takes::Verbose`, or the help would offer
// an option that the parser refuses.
std::string bindingHelp(std::string_view head, bool verbose) {
  std::string out(head);
  out += kBindingOptionsHelp;
  if (verbose)
    out += "  -v, --verbose             report progress and warnings on standard output\n";
  out += "  --help                    show this help\n";
  return out;
}

// The command ends right after a generation. The module tree's millions of
// small nodes, and the loaded APIs it was generated from, are left to the
// end of the process rather than freed one by one; the holder stays
// reachable, so leak checkers do not report them.
void leaveTree(GeneratedTree&& tree) {
  // A static pointer, not a static vector: the vector's destructor would run at exit and free all
  // the nodes after all.
  static auto* const left = new std::vector<GeneratedTree>();
  left->push_back(std::move(tree));
}

std::vector<std::string> configureAndLeaveTree(const BindingArgs& b) {
  ConfiguredBinding done = configureBinding(bindingSpec(b), b.verbose, b.output);
  leaveTree(std::move(done.generated));
  // The explicit move is needed because a returned member of a local, unlike the local itself, is
  // not moved implicitly. `leaveTree` took only `generated`, so `modules` is still whole.
  return std::move(done.modules);
}

int generate(Args& a) {
  const int accepted = static_cast<int>(Takes::Output) | static_cast<int>(Takes::Verbose);
  const BindingArgs b = parseBindingArgs(a, accepted);
  if (b.help) {
    printOut(bindingHelp(kGenerateHelp, true));
    return 0;
  }
  const std::vector<std::string> modules = configureAndLeaveTree(b);
  // Asked for once the generation is done. The warning is printed without `--verbose` too and
  // leaves the exit status at 0.
  if (const std::string unread = unreadLibraryLine(b.positional[0], b.positional[1]);
      !unread.empty())
    printWarning(unread);
  if (b.verbose) printOut("Wrote " + std::to_string(modules.size()) + " modules\n");
  return 0;
}

int configure(Args& a) {
  const int accepted = static_cast<int>(Takes::Output) | static_cast<int>(Takes::Verbose) |
                       static_cast<int>(Takes::ModuleList);
  const BindingArgs b = parseBindingArgs(a, accepted);
  if (b.help) {
    printOut(bindingHelp(kConfigureHelp, true));
    return 0;
  }
  if (!b.moduleList) a.fail("--module-list FILE is required");
  // Made before the generation, so that a list that cannot be written
  // fails the run at once rather than after the whole tree is written.
  PendingFile list(*b.moduleList,
                   "the module list “" + inputText(b.moduleList->native()) + "” (--module-list)");
  // If this throws, the commit below is never reached, so a committed list names only modules of a
  // generation that ran to its end.
  const std::vector<std::string> modules = configureAndLeaveTree(b);
  std::string text;
  for (const std::string& m : modules) text += m + "\n";
  list.commit(text);
  return 0;
}

int dryRun(Args& a) {
  // Accepts neither output, module list nor `--verbose`; progress reports on standard output would
  // mix with the lists printed there.
  const BindingArgs b = parseBindingArgs(a, 0);
  if (b.help) {
    printOut(bindingHelp(kDryRunHelp, false));
    return 0;
  }
  DryRunBinding done = configureDryRun(bindingSpec(b));
  leaveTree(std::move(done.generated));
  // Collected into one string after the generation has succeeded, so a failing generation prints
  // no partial list from here.
  std::string out = "Modules:\n";
  for (const std::string& m : done.modules) out += m + "\n";
  out += "Dependencies:\n";
  for (const std::string& d : done.deps) out += d + "\n";
  printOut(out);
  return 0;
}

int compatModules(Args& a) {
  std::optional<std::string> provider;
  // Stays empty only when `-o` is absent, as `pathValue` refuses an empty name; the help gives the
  // current directory for that case.
  std::filesystem::path output;
  std::vector<std::string> modules;
  bool positionalOnly = false;
  while (!a.done()) {
    const std::string arg = a.next();
    // A lone "-" is not positional here, unlike in `parseBindingArgs`: it falls through to the
    // unknown options.
    if (positionalOnly || arg.empty() || arg[0] != '-') {
      modules.push_back(arg);
    } else if (arg == "--") {
      positionalOnly = true;
    } else if (arg == "--help" || arg == "-h") {
      printOut(kCompatHelp);
      // Help ends the parsing at once, so later arguments go unread: `--help --bogus` prints the
      // help, but `--bogus --help` fails.
      return 0;
    } else if (arg == "--provider") {
      provider = a.value(arg);
    } else if (arg == "-o" || arg == "--output") {
      output = a.pathValue(arg, kDirectoryName);
    } else {
      a.fail("unknown option " + shownArg(arg));
    }
  }
  if (!provider) a.fail("--provider PACKAGE is required");
  // It is written into an import and a link of every module.
  if (!isValidPackageName(*provider)) {
    a.fail("--provider: " + shownArg(*provider) + " is not a valid package name" +
           std::string(kPackageNameRule));
  }
  // Each name becomes a path below the output directory and a module
  // clause.
  for (const std::string& m : modules) {
    // The loop finishes before the first write, so a bad third name also keeps the first two
    // modules from being written.
    if (!isValidModuleName(m)) {
      a.fail(shownArg(m) +
             " is not a valid module name (components joined by \".\", each an upper-case "
             "letter followed by letters, digits, \"_\" and \"'\")");
    }
  }
  writeCompatModules(output, *provider, modules);
  return 0;
}

int setupHs(Args& a) {
  // Never goes round twice: the first argument either prints the help or fails, so the template is
  // printed only when there are no arguments.
  while (!a.done()) {
    const std::string arg = a.next();
    if (arg == "--help" || arg == "-h") {
      printOut(kSetupHsHelp);
      return 0;
    }
    a.fail("unexpected argument " + shownArg(arg));
  }
  printOut(setupHsTemplate);
  return 0;
}

}  // namespace

int runCli(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError("no command given");
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Handled before an `Args` exists, so anything after `--help`, `help` or `--version` is ignored.
  if (command == "--help" || command == "-h" || command == "help") {
    printOut(kMainHelp);
    return 0;
  }
  if (command == "--version") {
    printOut(std::string("corvane ") + settings::version + "\n");
    return 0;
  }
  Args a(command, rest);
  if (command == "generate") return generate(a);
  if (command == "configure-binding") return configure(a);
  if (command == "dry-run") return dryRun(a);
  if (command == "compat-modules") return compatModules(a);
  if (command == "setup-hs") return setupHs(a);
  throw UsageError("unknown command " + shownArg(command));
}

}  // namespace corvane
