// Compares every foreign import of a namespace's generated modules with the
// C declarations of the namespace's installed headers, read with libclang,
// and every size and offset the modules use for a structure or union with
// the layout the compiler gives it (LayoutCheck.h).
//
// Usage: cimport-check --gir FILE --tree DIR --trees ROOT --headers TABLE --known LIST
//
// FILE is the namespace's GIR file: its <c:include> elements name the
// headers and its <package> elements the pkg-config packages whose flags
// compile them. DIR is the generated tree. ROOT holds the trees of the
// other namespaces (ROOT/<name>/), whose modules give the sizes of their
// own types. TABLE adds, per namespace (NAME for every version,
// NAME-VERSION for one), the headers the GIR does not name (with the
// macros that unlock them and the pkg-config packages whose flags find
// them) where some of its symbols are declared, or says that the headers
// may be missing. LIST holds the
// disagreements nothing in the GIR shows, each with its reason (its
// namespace named as in TABLE).
//
// Prints tab-separated lines: "summary", the namespace and its counts
// (imports checked, of them functions and callback imports; not checked:
// signal handlers and symbols of the run-time library; C declarations
// without prototype; signedness differences; disagreements; structures and
// unions found in C, field accessors and sizes compared with C), or
// "note", the namespace and why nothing was checked; then one line per
// finding: "disagreement", the namespace, the C symbol (or "dynamic:T" /
// "wrapper:T" for callback type T, or the C type of a structure or union),
// the argument (or field), the Haskell type (or what the generated code
// uses), the C type (or what C has) and the kind; "known" lines for the
// listed faults found, with their reason; "signedness" lines for integers
// of one size whose signedness differs (a `gunichar` read as `CInt`),
// which are only counted; "unchecked" lines for the layouts that could not
// be compared, and why. Exits 1 on any finding but signedness differences
// and the listed faults (or on a listed fault that is not found), 2 when it
// cannot run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "ImportCheck.h"
#include "LayoutCheck.h"

namespace fs = std::filesystem;
using namespace cimports;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct HeaderTable {
  std::vector<std::string> includes, defines, packages;
  bool optional = false;
};

// Whether a namespace field of the header table or the list of known
// faults names the namespace: by its name (every version) or by its name
// and version ("Gtk-3.0": that version alone, where another version's
// headers differ).
bool namesNamespace(const std::string& field, const GirFacts& gir) {
  return field == gir.namespace_ || field == gir.namespace_ + "-" + gir.version;
}

HeaderTable headerTable(const std::string& text, const GirFacts& gir) {
  HeaderTable t;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name, what, value;
    if (!(words >> name) || name[0] == '#' || !namesNamespace(name, gir)) continue;
    words >> what >> value;
    if (what == "include")
      t.includes.push_back(value);
    else if (what == "define")
      t.defines.push_back(value);
    else if (what == "package")
      t.packages.push_back(value);
    else if (what == "optional")
      t.optional = true;
    else
      throw std::runtime_error("bad line in the header table: " + line);
  }
  return t;
}

// pkg-config's compiler flags for the packages, or nothing when one of
// them is not installed.
std::optional<std::vector<std::string>> cflags(const std::vector<std::string>& packages) {
  std::string command = "pkg-config --cflags";
  for (const std::string& p : packages) command += " '" + p + "'";
  command += " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  if (pclose(pipe) != 0) return std::nullopt;
  std::vector<std::string> flags;
  std::istringstream words(out);
  for (std::string w; words >> w;) flags.push_back(w);
  return flags;
}

void printFinding(const char* tag, const std::string& ns, const Finding& f) {
  std::cout << tag << '\t' << ns << '\t' << f.symbol << '\t'
            << (f.argument.empty() ? "-" : f.argument) << '\t'
            << (f.haskell.empty() ? "-" : f.haskell) << '\t' << (f.c.empty() ? "-" : f.c) << '\t'
            << f.kind;
}

// What the modules of a generated tree use: their foreign imports, and the
// sizes and offsets of structures and unions.
struct TreeUses {
  std::vector<ModuleImports> modules;
  std::vector<LayoutModule> layouts;
  size_t total = 0;
  size_t layoutUses = 0;
  // The namespace of the tree's type modules.
  std::string component;
};

TreeUses readTree(const fs::path& tree) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(tree))
    if (e.is_regular_file() && e.path().extension() == ".hs") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  TreeUses uses;
  for (const fs::path& f : files) {
    std::string text = readFile(f);
    const std::string relative = fs::relative(f, tree).string();
    LayoutModule l{relative, readLayoutUses(text, relative)};
    if (l.uses.isTypeModule) uses.component = l.uses.own.namespace_;
    uses.layoutUses += l.uses.sizes.size() + l.uses.fields.size() + l.uses.unresolved.size();
    if (l.uses.isTypeModule || !l.uses.sizes.empty() || !l.uses.unresolved.empty())
      uses.layouts.push_back(std::move(l));
    if (text.find("\nforeign import ") == std::string::npos) continue;
    ModuleImports m{relative, f.filename() == "Callbacks.hs", readForeignImports(text)};
    uses.total += m.imports.size();
    uses.modules.push_back(std::move(m));
  }
  return uses;
}

// Prints every finding, known or not, and the counts of what was checked.
void printVerdict(const std::string& ns, const Verdict& verdict, const Report& report,
                  const LayoutReport& layout) {
  for (const auto& [f, k] : verdict.known) {
    printFinding("known", ns, f);
    std::cout << '\t' << k.reason << '\n';
  }
  for (const Finding& f : verdict.failing) {
    printFinding("disagreement", ns, f);
    std::cout << '\t' << f.file << ':' << f.line << '\n';
  }
  for (const Finding& f : verdict.signedness) {
    printFinding("signedness", ns, f);
    std::cout << '\n';
  }
  for (const std::string& u : layout.unchecked)
    std::cout << "unchecked\t" << ns << '\t' << u << '\n';
  for (const KnownFault& k : verdict.stale) {
    std::cout << "stale\t" << ns << '\t' << k.symbol << '\t' << k.kind
              << "\tthe listed fault is not found\n";
  }
  std::cout << "summary\t" << ns;
  for (size_t n : {size_t(report.functions + report.callbackImports), size_t(report.functions),
                   size_t(report.callbackImports), size_t(report.signalHandlers),
                   size_t(report.runtime), size_t(report.unprototyped), verdict.signedness.size(),
                   verdict.failing.size() + verdict.stale.size(), size_t(layout.types),
                   size_t(layout.fields), size_t(layout.sizes)})
    std::cout << '\t' << n;
  std::cout << '\n';
}

int run(const std::map<std::string, std::string>& opts) {
  GirFacts gir = readGirFacts(readFile(opts.at("--gir")));
  const std::string& ns = gir.namespace_;

  TreeUses tree = readTree(opts.at("--tree"));
  std::vector<ModuleImports>& modules = tree.modules;
  std::vector<LayoutModule>& layouts = tree.layouts;
  const size_t total = tree.total;
  const size_t layoutUses = tree.layoutUses;
  const std::string& component = tree.component;
  if (total == 0 && layoutUses == 0) {
    std::cout << "note\t" << ns << "\tno foreign imports and no layouts\n";
    return 0;
  }

  HeaderTable table = headerTable(readFile(opts.at("--headers")), gir);
  std::vector<std::string> packages = gir.packages;
  packages.insert(packages.end(), table.packages.begin(), table.packages.end());
  std::optional<std::vector<std::string>> flags = cflags(packages);
  if (!flags || (gir.includes.empty() && table.includes.empty())) {
    std::cout << "note\t" << ns << "\t" << total << " imports and " << layoutUses
              << " sizes and accessors not checked: "
              << (flags ? "the GIR names no header" : "pkg-config does not know its packages")
              << "\n";
    return table.optional ? 0 : 1;
  }
  std::string source;
  for (const std::string& d : table.defines) source += "#define " + d + "\n";
  // The table's headers first: some of them are meant to be reached only
  // through the GIR's own, and need the macro those define while they
  // include them.
  for (const std::string& i : table.includes) source += "#include <" + i + ">\n";
  for (const std::string& i : gir.includes) source += "#include <" + i + ">\n";
  // The Haskell FFI's own functions that a module may pass to C as a
  // destroy notifier, as HsFFI.h declares them.
  source +=
      "typedef void (*HsFunPtr)(void);\nextern void hs_free_fun_ptr(HsFunPtr fp);\n"
      "typedef void *HsStablePtr;\nextern void hs_free_stable_ptr(HsStablePtr sp);\n";
  std::vector<std::string> args = {"-std=gnu11"};
  args.insert(args.end(), flags->begin(), flags->end());
  std::string errors;
  CDeclarations decls("cimports-" + ns + ".c", source, args, errors);
  if (!errors.empty()) {
    std::cout << "note\t" << ns << "\tthe headers do not compile:\n" << errors;
    return 1;
  }

  Report report = checkImports(modules, gir, decls);
  // The type modules of the other namespaces, found below ROOT/<name>/.
  const fs::path trees = opts.at("--trees");
  const auto otherModule = [&](const TypeModule& t) -> std::optional<std::string> {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(trees, ec)) {
      const fs::path p = e.path() / t.path();
      if (fs::is_regular_file(p)) return readFile(p);
    }
    return std::nullopt;
  };
  LayoutReport layout = checkLayouts(layouts, component, gir, decls, otherModule);
  std::vector<Finding> findings = report.findings;
  findings.insert(findings.end(), layout.findings.begin(), layout.findings.end());
  std::vector<KnownFault> known = parseKnownFaults(readFile(opts.at("--known")));
  for (KnownFault& k : known)
    if (namesNamespace(k.namespace_, gir)) k.namespace_ = ns;
  Verdict verdict = judge(ns, findings, known);
  printVerdict(ns, verdict, report, layout);
  return verdict.passes() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> opts;
  for (int i = 1; i + 1 < argc; i += 2) opts[argv[i]] = argv[i + 1];
  for (const char* needed : {"--gir", "--tree", "--trees", "--headers", "--known"}) {
    if (argc % 2 == 0 || opts.count(needed) == 0) {
      std::cerr << "usage: cimport-check --gir FILE --tree DIR --trees ROOT --headers TABLE "
                   "--known LIST\n";
      return 2;
    }
  }
  try {
    return run(opts);
  } catch (const std::exception& e) {
    std::cerr << "cimport-check: " << e.what() << "\n";
    return 2;
  }
}
