// What a typelib and its libraries can leave unsaid, through the command:
// libraries that load but resolve none or only some of a namespace's
// functions, a typelib compiled from another GIR than the one beside it, a
// GIR whose typelib is off the typelib search path, and refusals that name
// a type. Each row writes its GIR files into a folder of its own, compiles
// their typelibs with g-ir-compiler (a GIR may be rewritten after, as an
// older typelib stays beside a newer GIR) and runs `corvane generate`,
// expecting its exit status, its one line on standard error and, when it
// succeeds, a text in its modules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GirPieces.h"
#include "SetupTestUtil.h"
#include "load/LibGIRepository.h"
#include "setup/GenModuleTree.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::param;
using test::voidResult;

namespace fs = std::filesystem;

// A GIR file: its path in the row's folder, the namespace's name, version,
// includes ("Name-Version") and libraries, and its body.
struct GirFile {
  std::string path;
  std::string ns;
  std::string version;
  std::vector<std::string> includes;
  std::string library;
  std::string body;
  // Where its typelib is compiled to, in the row's folder; none when empty.
  std::string typelib = "";
  // Includes the GIR is written with after its typelib is compiled.
  std::vector<std::string> later = {};
};

std::string girText(const GirFile& g, const std::vector<std::string>& includes) {
  std::string out = std::string("<?xml version=\"1.0\"?>") + test::kGirHeader;
  for (const std::string& i : includes) {
    const auto d = i.find('-');
    out += "<include name=\"" + i.substr(0, d) + "\" version=\"" + i.substr(d + 1) + "\"/>";
  }
  const std::string library = g.library.empty() ? "" : " shared-library=\"" + g.library + "\"";
  return out + "<namespace name=\"" + g.ns + "\" version=\"" + g.version + "\"" + library +
         " c:identifier-prefixes=\"" + g.ns + "\" c:symbol-prefixes=\"x\">" + g.body +
         "</namespace></repository>";
}

std::string function(const std::string& name, const std::string& symbol,
                     const std::string& params = "") {
  return "<function name=\"" + name + "\" c:identifier=\"" + symbol + "\">" + voidResult() +
         "<parameters>" + params + "</parameters></function>";
}

std::string record(const std::string& ns, const std::string& name, const std::string& body) {
  return "<record name=\"" + name + "\" c:type=\"" + ns + name + "\">" + body + "</record>";
}

std::string method(const std::string& ns, const std::string& owner, const std::string& name,
                   const std::string& symbol) {
  return "<method name=\"" + name + "\" c:identifier=\"" + symbol + "\">" + voidResult() +
         "<parameters><instance-parameter name=\"self\" transfer-ownership=\"none\"><type name=\"" +
         owner + "\" c:type=\"" + ns + owner + "*\"/></instance-parameter></parameters></method>";
}

std::string callback(const std::string& name, const std::string& cType, const std::string& params) {
  return "<callback name=\"" + name + "\" c:type=\"" + cType + "\">" + voidResult() +
         "<parameters>" + params + "</parameters></callback>";
}

const std::string kGlib = "libglib-2.0.so.0";

struct Case {
  std::string name;
  std::vector<GirFile> girs;
  // The folders of the GIR and of the typelib search paths, in the row's
  // folder ("." for itself).
  std::string girDir;
  std::string typelibDir;
  std::string ns;
  std::string version;
  int status;
  // "{dir}" stands for the row's folder, "{defaults}" for the directories
  // libgirepository searches by itself, as the list in a message shows them.
  std::string err;
  std::string written = "";
};

const std::vector<Case> kCases = {
    {"LibraryThatHoldsNoneOfTheFunctions",
     {{"Nob-1.0.gir",
       "Nob",
       "1.0",
       {},
       kGlib,
       function("one", "x_nob_one") +
           record("Nob", "Box", method("Nob", "Box", "two", "x_nob_two")),
       "Nob-1.0.typelib"}},
     ".",
     ".",
     "Nob",
     "1.0",
     1,
     "None of the 2 functions of the “Nob-1.0” typelib is found in its shared library "
     "\"libglib-2.0.so.0\", so none of them could be bound.\n"},
    {"OneOfTwoLibrariesLoadsAndHoldsNone",
     {{"Two-1.0.gir",
       "Two",
       "1.0",
       {},
       "libtwo-missing.so.9," + kGlib,
       function("one", "x_two_one"),
       "Two-1.0.typelib"}},
     ".",
     ".",
     "Two",
     "1.0",
     1,
     "A shared library of the “Two-1.0” typelib does not load, so its functions are not bound: "
     "\"libtwo-missing.so.9\": libtwo-missing.so.9: cannot open shared object file: No such file "
     "or directory\n"
     "The one function of the “Two-1.0” typelib is not found in its shared library "
     "\"libglib-2.0.so.0\", so it could not be bound.\n"},
    {"LibraryThatHoldsSomeOfTheFunctions",
     {{"Som-1.0.gir",
       "Som",
       "1.0",
       {},
       kGlib,
       function("free", "g_free", param("p", "gpointer", "gpointer")) +
           function("gone", "x_som_gone") +
           record("Som", "Box", method("Som", "Box", "gone", "x_som_box_gone")),
       "Som-1.0.typelib"}},
     ".",
     ".",
     "Som",
     "1.0",
     0,
     "Only 1 of the 3 functions of the “Som-1.0” typelib are found in its shared library "
     "\"libglib-2.0.so.0\": 2 are left out.\n",
     "free ::"},
    {"TypelibCompiledFromAGirIncludingAnotherVersion",
     {{"Iv-1.0.gir", "Iv", "1.0", {}, kGlib, "", "Iv-1.0.typelib"},
      {"Iv-2.0.gir", "Iv", "2.0", {}, kGlib, "", "Iv-2.0.typelib"},
      {"Old-1.0.gir",
       "Old",
       "1.0",
       {"Iv-2.0"},
       kGlib,
       function("free", "g_free"),
       "Old-1.0.typelib",
       {"Iv-1.0"}}},
     ".",
     ".",
     "Old",
     "1.0",
     1,
     "The typelib {dir}/Old-1.0.typelib of Old 1.0 requires Iv 2.0, but the GIR of Old 1.0 "
     "includes Iv 1.0: the typelib was compiled from another GIR; compile it again.\n"},
    // libgirepository would not find the version the typelib requires.
    {"TypelibRequiringAVersionThatIsNotInstalled",
     {{"Iv-1.0.gir", "Iv", "1.0", {}, kGlib, "", "Iv-1.0.typelib"},
      {"Iv-2.0.gir", "Iv", "2.0", {}, kGlib, "", "gone/Iv-2.0.typelib"},
      {"Old-1.0.gir",
       "Old",
       "1.0",
       {"Iv-2.0"},
       kGlib,
       function("free", "g_free"),
       "Old-1.0.typelib",
       {"Iv-1.0"}}},
     ".",
     ".",
     "Old",
     "1.0",
     1,
     "The typelib {dir}/Old-1.0.typelib of Old 1.0 requires Iv 2.0, but the GIR of Old 1.0 "
     "includes Iv 1.0: the typelib was compiled from another GIR; compile it again.\n"},
    {"GirUnderAPrefixWhoseTypelibIsOffTheSearchPath",
     {{"local/share/gir-1.0/Loc-1.0.gir",
       "Loc",
       "1.0",
       {},
       kGlib,
       function("free", "g_free"),
       "local/lib/x86_64-linux-gnu/girepository-1.0/Loc-1.0.typelib"}},
     "local/share/gir-1.0",
     "elsewhere",
     "Loc",
     "1.0",
     1,
     "Did not find a typelib for Loc-1.0 in [\"{dir}/elsewhere\",{defaults}], the typelib search "
     "path, though its GIR is {dir}/local/share/gir-1.0/Loc-1.0.gir: add the directory of "
     "Loc-1.0.typelib to CORVANE_TYPELIB_SEARCH_PATH "
     "({dir}/local/lib/x86_64-linux-gnu/girepository-1.0 holds one).\n"},
    {"FieldOfAFixedSizeArrayNamesItsType",
     {{"Arr-1.0.gir",
       "Arr",
       "1.0",
       {},
       kGlib,
       "<union name=\"Num\" c:type=\"ArrNum\"><field name=\"u8\" writable=\"1\"><array "
       "zero-terminated=\"0\" fixed-size=\"4\"><type name=\"guint8\" "
       "c:type=\"guint8\"/></array></field><field name=\"u32\" writable=\"1\"><type "
       "name=\"guint32\" c:type=\"guint32\"/></field></union>",
       "Arr-1.0.typelib"}},
     ".",
     ".",
     "Arr",
     "1.0",
     0,
     "",
     "-- Not implemented: Don't know how to unpack C array of type array<guint8> (fixed size "
     "4)\n"},
    {"DestroyNotifierOfAnotherCallbackTypeNamesItsType",
     {{"Des-1.0.gir",
       "Des",
       "1.0",
       {},
       kGlib,
       callback("Tick", "DesTick", param("data", "gpointer", "gpointer", " closure=\"0\"")) +
           callback("Drop", "DesDrop", param("data", "gpointer", "gpointer")) +
           function(
               "watch", "g_free",
               param("cb", "Tick", "DesTick", " scope=\"notified\" closure=\"1\" destroy=\"2\"") +
                   param("data", "gpointer", "gpointer") + param("drop", "Drop", "DesDrop")),
       "Des-1.0.typelib"}},
     ".",
     ".",
     "Des",
     "1.0",
     0,
     "",
     "-- Not implemented: Unknown destroy type: Des.Drop\n"},
};

// The directories libgirepository searches by itself, as a message lists
// them: each quoted, separated by ",".
std::string defaultTypelibDirs() {
  std::string shown = show(typelibSearchPath());
  return shown.substr(1, shown.size() - 2);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

void writeGirs(const std::vector<GirFile>& girs, const fs::path& dir) {
  for (const GirFile& g : girs) {
    test::TempDir scratch;
    utf8WriteFile(dir / g.path, girText(g, g.includes));
    if (g.typelib.empty()) continue;
    fs::create_directories((dir / g.typelib).parent_path());
    const auto compiled =
        test::runProcess({"g-ir-compiler", "--includedir=" + dir.string(), g.path, "-o", g.typelib},
                         dir, scratch.path());
    ASSERT_EQ(compiled.status, 0) << g.path << ": " << compiled.err;
  }
  for (const GirFile& g : girs) {
    if (!g.later.empty()) utf8WriteFile(dir / g.path, girText(g, g.later));
  }
}

TEST(LoadCauses, EachEndsInTheLineThatNamesItsCause) {
  const std::string defaults = defaultTypelibDirs();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    for (const GirFile& g : c.girs) fs::create_directories((dir.path() / g.path).parent_path());
    writeGirs(c.girs, dir.path());
    const std::string root = dir.path().string();
    const auto in = [&](const std::string& d) { return d == "." ? root : root + "/" + d; };
    const test::EnvSettings env = {{"CORVANE_GIR_SEARCH_PATH", in(c.girDir)},
                                   {"CORVANE_TYPELIB_SEARCH_PATH", in(c.typelibDir)}};
    const fs::path out = dir.path() / "out";
    test::TempDir scratch;
    auto r = test::runCorvane({"generate", c.ns, c.version, "-o", out.string()}, dir.path(),
                              scratch.path(), env);
    EXPECT_EQ(r.status, c.status);
    // The line every namespace whose C library is not read gets.
    const std::string unread = unreadLibraryLine(c.ns, c.version) + "\n";
    if (const auto at = r.err.find(unread); at != std::string::npos) r.err.erase(at, unread.size());
    EXPECT_EQ(r.err, replaced(replaced(c.err, "{dir}", root), "{defaults}", defaults));
    if (c.written.empty()) continue;
    std::string joined;
    for (const std::string& f : test::filesBelow(out)) joined += readFileBytes(out / f);
    EXPECT_NE(joined.find(c.written), std::string::npos) << c.written;
  }
}

// Namespaces with nothing their libraries could resolve stay silent: one
// without functions, and one whose typelib names no library (its symbols
// would be the program's own).
TEST(LoadCauses, NamespacesWithNothingToResolveStaySilent) {
  const std::vector<GirFile> girs = {
      {"Non-1.0.gir",
       "Non",
       "1.0",
       {},
       kGlib,
       record("Non", "Point",
              "<field name=\"x\" writable=\"1\"><type name=\"gint\" c:type=\"gint\"/></field>"),
       "Non-1.0.typelib"},
      {"Nol-1.0.gir", "Nol", "1.0", {}, "", function("one", "x_nol_one"), "Nol-1.0.typelib"}};
  test::TempDir dir;
  writeGirs(girs, dir.path());
  const test::EnvSettings env = {{"CORVANE_GIR_SEARCH_PATH", dir.path().string()},
                                 {"CORVANE_TYPELIB_SEARCH_PATH", dir.path().string()}};
  for (const std::string ns : {"Non", "Nol"}) {
    SCOPED_TRACE(ns);
    test::TempDir scratch;
    auto r = test::runCorvane({"generate", ns, "1.0", "-o", (dir.path() / ns).string()}, dir.path(),
                              scratch.path(), env);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, unreadLibraryLine(ns, "1.0") + "\n");
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
