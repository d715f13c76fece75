// Introspection data written against GHC's C preprocessor and against the
// generator's knowledge of what it writes: names of macros given to
// functions, parameters, types, constants and C symbols, documentation that
// invokes macros, callback types refused only when their foreign types or
// marshallers are tried, parameters named like the import their wrapper
// calls, and literals out of their types' ranges. Each namespace has near
// misses that keep the names and values they always had. Every module goes
// through the preprocessor as a package build runs it and must come out
// unchanged but for its directives, then through GHC's parser and the
// corpus checker's renamer-level check; the names and values GHC would take
// but get wrong are compiled and run against the stand-in of the run-time
// library (tests/haskell/runtime).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GhcTypeCheck.h"
#include "HaskellParse.h"
#include "ModuleTestUtil.h"
#include "ParseHarness.h"
#include "codegen/ModuleTree.h"
#include "fuzz/GenerationHarness.h"
#include "setup/ConfigModule.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

std::string type(const std::string& name, const std::string& cType = "") {
  return "<type name=\"" + name + "\"" + (cType.empty() ? "" : " c:type=\"" + cType + "\"") + "/>";
}

std::string param(const std::string& name, const std::string& t = type("gint", "gint"),
                  const std::string& extra = "") {
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\"" + extra + ">" + t +
         "</parameter>";
}

std::string doc(const std::string& text) {
  return text.empty() ? "" : "<doc xml:space=\"preserve\">" + text + "</doc>";
}

// A function returning its type `result` (none by default).
std::string function(const std::string& name, const std::string& params,
                     const std::string& symbol = "", const std::string& text = "",
                     const std::string& result = type("none", "void")) {
  return "<function name=\"" + name + "\" c:identifier=\"" +
         (symbol.empty() ? "x_" + name : symbol) + "\">" + doc(text) +
         "<return-value transfer-ownership=\"none\">" + result + "</return-value><parameters>" +
         params + "</parameters></function>";
}

std::string callback(const std::string& name, const std::string& params) {
  return "<callback name=\"" + name + "\" c:type=\"X" + name +
         "\"><return-value transfer-ownership=\"none\">" + type("none", "void") +
         "</return-value><parameters>" + params + "</parameters></callback>";
}

std::string constant(const std::string& name, const std::string& t, const std::string& value) {
  return "<constant name=\"" + name + "\" value=\"" + value + "\" c:type=\"X_" + name + "\">" +
         type(t) + "</constant>";
}

std::string record(const std::string& name, const std::string& text = "") {
  return "<record name=\"" + name + "\" c:type=\"X" + name + "\">" + doc(text) + "</record>";
}

std::string object(const std::string& name, const std::string& body) {
  return "<class name=\"" + name + "\" c:type=\"X" + name +
         "\" parent=\"GObject.Object\" glib:type-name=\"X" + name + "\" glib:get-type=\"x_" + name +
         "_get_type\">" + body + "</class>";
}

std::string property(const std::string& name, const std::string& t) {
  return "<property name=\"" + name + "\" writable=\"1\" transfer-ownership=\"none\">" + t +
         "</property>";
}

std::string signal(const std::string& name) {
  return "<glib:signal name=\"" + name + "\"><return-value transfer-ownership=\"none\">" +
         type("none", "void") + "</return-value></glib:signal>";
}

std::string fields(const std::string& record, const std::vector<std::string>& names) {
  std::string out = "<record name=\"" + record + "\" c:type=\"X" + record + "\">";
  for (const std::string& n : names)
    out += "<field name=\"" + n + "\" writable=\"1\">" + type("gint", "gint") + "</field>";
  return out + "</record>";
}

std::string enumeration(const std::string& name, const std::string& members) {
  return "<enumeration name=\"" + name + "\" c:type=\"X" + name + "\">" + members +
         "</enumeration>";
}

std::string member(const std::string& name, const std::string& value) {
  return "<member name=\"" + name + "\" value=\"" + value + "\" c:identifier=\"X_" + name + "\"/>";
}

using Case = test::NamespaceCase;

std::vector<Case> macroCases() {
  return {
      // Names of the data that GHC's preprocessor would replace, each with
      // its near miss.
      {"MacroNames",
       function("take", param("__GLASGOW_HASKELL__") + param("_Exit") + param("_exit") +
                            param("linux__HOST__OS") + param("linux__host__os")) +
           function("linux__HOST__OS", "") + function("linux__host__os", "") +
           function("reserved", "", "__LINE__") + function("plain", "", "_exit_now") +
           record("ENABLE__OVERLOADING") + record("ENABLE_OVERLOADING") +
           constant("VERSION_base", "gint", "1") + constant("VERSION_MIN_REQUIRED", "gint", "2") +
           constant("__FILE__", "gint", "3") + constant("CURRENT_PACKAGE_KEY", "utf8", "k") +
           enumeration("Arch", member("x86_64__HOST__ARCH", "1") + member("x86_64", "2")) +
           object("Obj", property("x86-64-HOST-ARCH", type("gint"))),
       {"take gLASGOW_HASKELL____ exit_ _exit linux_HOST_OS_ linux_Host_Os = liftIO $ do",
        "linux_HOST_OS_ ::", "linux_Host_Os ::", "foreign import ccall \"__LINE__\" lINE____ ::",
        "foreign import ccall \"_exit_now\" _exit_now ::", "newtype ENABLE_OVERLOADING_ =",
        "module GI.MacroNames.Structs.ENABLE_OVERLOADING_", "newtype ENABLEOVERLOADING =",
        "pattern VERSION_base_ = 1 :: Int32", "pattern VERSION_MIN_REQUIRED = 2 :: Int32",
        "pattern C'FILE____ = 3 :: Int32", "pattern CURRENT_PACKAGE_KEY_ = \"k\" :: T.Text",
        "ArchX8664_HOST_ARCH_", "ArchX8664", "getObjX8664HOSTARCH ::"}},
      // Labels of fields, properties and signals that a macro could take: the
      // export list's headings, their anchors and every link to those, made
      // of the label renamed apart. The near misses keep their labels.
      {"MacroHeadings",
       fields("Rec", {"__LINE__", "x86_64_HOST_ARCH", "line", "x86_64"}) +
           object("Obj", property("__FILE__", type("gint")) +
                             property("x86_64_HOST_ARCH", type("gint")) +
                             property("file", type("gint")) + signal("__LINE__") +
                             signal("VERSION_base") + signal("version")),
       {"-- ** LINE____ #attr:LINE____#", "-- ** x8664HOSTARCH #attr:x8664HOSTARCH#",
        "Rec.html#g:attr:LINE____\"", "-- ** line #attr:line#", "-- ** x8664 #attr:x8664#",
        "-- ** FILE____ #attr:FILE____#", "Obj.html#g:attr:FILE____\"",
        "-- ** x86_64_HOST_ARCH_ #attr:x86_64_HOST_ARCH_#", "-- ** file #attr:file#",
        "-- ** LINE____ #signal:LINE____#", "Obj.html#g:signal:LINE____\"",
        "(#signal:LINE____) signal", "-- ** vERSION_base #signal:vERSION_base#",
        "-- ** version #signal:version#", "(#signal:version) signal",
        "type AttrLabel Rec__LINE__FieldInfo = \"__LINE__\""}},
      // Documentation and strings that name macros: the documentation shows
      // the same text, the strings keep it.
      {"MacroDocs",
       function("open", "", "", "Call it when MIN_VERSION_base(\nx = 1") +
           function("count", "", "", "Wrong with MIN_VERSION_base(4) or __LINE__.") +
           function("code", "", "",
                    "|[\n#if __GLASGOW_HASKELL__ &gt;= 900\n  f (VERSION_base)\n#endif\n]|") +
           function("quoted", "", "",
                    "|[\nb = add (_(\"__LINE__\"), '__FILE__', \"a\\\"VERSION_base\");\nit's "
                    "__LINE__\n]|") +
           function("bold", "", "", "It does **not** use _Open or __Returns:__.") +
           record("Rec", "On linux_HOST_OS (CURRENT_PACKAGE_KEY") +
           constant("NAME", "utf8", "__LINE__ MIN_VERSION_base("),
       {"-- | Call it when &#77;IN_VERSION_base(\n-- x = 1",
        "-- | Wrong with &#77;IN_VERSION_base(4) or __&#76;INE__.",
        "-- \\#if &#95;_&#71;LASGOW_HASKELL&#95;_ >= 900\n--   f (&#86;ERSION_base)\n",
        "-- >b = add (_(\"__LINE__\"), '__FILE__', \"a\\\"VERSION_base\");\n-- >it's __LINE__\n",
        "-- | It does __not__ use _Open or __Returns:__.",
        "-- On linux&#95;HOST_OS (&#67;URRENT_PACKAGE_KEY",
        "pattern NAME = \"__LINE__ MIN_VERSION_base(\" :: T.Text"}},
  };
}

std::vector<Case> refusalCases() {
  return {
      // Callback types refused only once their foreign types are checked
      // against C or their marshallers are written: what takes one is
      // refused too. The near miss is bound.
      {"LateRefusals",
       callback("Deep", param("p", type("gint", "gint**"))) +
           callback("Table",
                    "<parameter name=\"t\" transfer-ownership=\"container\"><type "
                    "name=\"GLib.HashTable\" c:type=\"GHashTable*\">" +
                        type("utf8") + type("utf8") + "</type></parameter>") +
           callback("Good", param("n")) + function("take_deep", param("cb", type("Deep"))) +
           function("take_table", param("cb", type("Table"))) +
           function("take_good", param("cb", type("Good"))) +
           object("Holder", property("deep", type("Deep")) + property("table", type("Table")) +
                                property("good", type("Good"))),
       {"-- XXX Could not generate function take_deep\n\n-- Not implemented: The callback type "
        "LateRefusals.Deep of argument “cb” is not bound: Argument “p” of C type “gint**” is a "
        "pointer to a scalar",
        "-- XXX Could not generate function take_table\n\n-- Not implemented: The callback "
        "type LateRefusals.Table of argument “cb” is not bound: Hash table argument with "
        "TransferContainer?",
        "-- XXX Generation of property \"deep\" of object \"Holder\" failed.\n-- Not "
        "implemented: The type LateRefusals.Deep is not bound:",
        "-- XXX Generation of property \"table\" of object \"Holder\" failed.\n-- Not "
        "implemented: The type LateRefusals.Table is not bound:",
        "takeGood cb = liftIO $ do", "getHolderGood ::", "setHolderGood ::"},
       {"C_Deep", "mk_Table", "wrap_Deep", "dynamic_Table"}},
      // Parameters named like the import their wrapper calls.
      {"OwnImports",
       function("echo", param("_echo_value"), "_echo_value", "", type("gint", "gint")) +
           function("echo_plain", param("_echo"), "echo", "", type("gint", "gint")) +
           function("echo_other", param("_echo_value"), "x_echo_other", "", type("gint", "gint")),
       {"echo _echo_value_2 = liftIO $ do\n    result <- _echo_value _echo_value_2\n",
        "echoPlain _echo_2 = liftIO $ do\n    result <- _echo _echo_2\n",
        "echoOther _echo_value = liftIO $ do\n    result <- x_echo_other _echo_value\n"}},
  };
}

std::vector<Case> literalCases() {
  return {
      // Literals out of their types' ranges, beside those at the ends.
      {"Literals",
       constant("I8", "gint8", "300") + constant("I8_TOP", "gint8", "127") +
           constant("I8_LOW", "gint8", "-128") + constant("U8", "guint8", "-1") +
           constant("U8_TOP", "guint8", "255") + constant("U8_HEX", "guint8", "0xFF") +
           constant("U8_BIG", "guint8", "0x100") + constant("I32", "gint", "2147483648") +
           constant("I32_LOW", "gint", "-2147483648") +
           constant("U64", "guint64", "18446744073709551615") + constant("F", "gfloat", "1e39") +
           constant("F_TOP", "gfloat", "3.4e38") + constant("F_TINY", "gfloat", "1e-50") +
           constant("D", "gdouble", "1e400") + constant("D_TOP", "gdouble", "1e308") +
           enumeration("Wide", member("a", "1") + member("mask", "18446744073709551615")) +
           enumeration("Narrow", member("a", "1") + member("all", "4294967295")) +
           function("take_wide", param("w", type("Wide"))) +
           function("take_narrow", param("w", type("Narrow"))),
       {"pattern I8_TOP = 127 :: Int8", "pattern I8_LOW = -128 :: Int8",
        "pattern U8_TOP = 255 :: Word8", "pattern U8_HEX = 0xFF :: Word8",
        "pattern I32_LOW = -2147483648 :: Int32", "pattern U64 = 18446744073709551615 :: Word64",
        "pattern F_TOP = 3.4e38 :: Float", "pattern D_TOP = 1e308 :: Double",
        "-- Bad introspection data: The constant's value \"300\" does not fit its type Int8.",
        "-- Bad introspection data: The constant's value \"-1\" does not fit its type Word8.",
        "-- Bad introspection data: The constant's value \"0x100\" does not fit its type Word8.",
        "-- Bad introspection data: The constant's value \"2147483648\" does not fit its type "
        "Int32.",
        "-- Bad introspection data: The constant's value \"1e39\" does not fit its type Float.",
        "-- Bad introspection data: The constant's value \"1e-50\" does not fit its type Float.",
        "-- Bad introspection data: The constant's value \"1e400\" does not fit its type Double.",
        "-- Enum Wide\n-- XXX Code Generation error\n-- Not implemented: Storage of size /= 4 not "
        "supported : 8\n",
        "-- XXX Could not generate function take_wide\n\n-- Not implemented: The type "
        "Literals.Wide is not bound: Storage of size /= 4 not supported : 8",
        "takeNarrow w = liftIO $ do", "toEnum 4294967295 = NarrowAll"}},
  };
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (std::vector<Case> (*part)() : {macroCases, refusalCases, literalCases}) {
    std::vector<Case> cases = part();
    all.insert(all.end(), cases.begin(), cases.end());
  }
  return all;
}

// The files of a whole namespace: its modules and its configuration module.
std::vector<test::ModuleText> namespaceTexts(const std::string& ns, const ModuleInfo& root) {
  std::vector<test::ModuleText> texts = test::moduleTexts(root);
  texts.push_back(
      {"GI/" + ns + "/Config.hs", configModuleText(ns, std::nullopt, listModuleTree(root))});
  return texts;
}

TEST(PreprocessedNames, NamespacesComeOutOfThePreprocessorAsWritten) {
  const GIRInfo gobject = test::readFixtureNamespace("GObject-2.0.gir");
  std::vector<test::ModuleText> all = namespaceTexts("GObject", test::generateTree(gobject));
  std::map<std::string, std::string> includes;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.ns);
    const ModuleInfo root = test::generateTree(test::readInlineNamespace(c.body, c.ns), {gobject});
    const std::vector<test::ModuleText> texts = namespaceTexts(c.ns, root);
    includes.emplace(c.ns, "GObject");
    std::string joined;
    for (const test::ModuleText& t : texts) {
      EXPECT_EQ("", fuzz::preprocessorFault(t.text)) << t.file;
      EXPECT_EQ("", fuzz::preprocessorChange(t.text)) << t.file;
      joined += t.text;
    }
    test::expectCaseTexts(c, joined);
    all.insert(all.end(), texts.begin(), texts.end());
  }
  if (!test::kGhcJudges) return;
  test::TempDir dir;
  EXPECT_EQ("", test::preprocessAndParse(all, dir.path()));
#ifdef CORVANE_PARSE_CHECK
  test::TempDir resolved;
  EXPECT_EQ("", test::preprocessAndResolve(all, includes, resolved.path()));
#endif
}

#ifdef CORVANE_PARSE_CHECK
// GHC takes a name the preprocessor replaced by a number for a pattern that
// matches that number only, and a parameter named like the import its
// wrapper calls for a value that cannot be called: neither is an error of
// the renamer. The functions and constants of one namespace are compiled
// against the stand-in of the run-time library, as a package build
// preprocesses them, beside a C file that defines the functions they call,
// and run: every value must reach C and come back.
TEST(PreprocessedNames, ValuesReachCAsGiven) {
  const std::string body =
      function("take", param("__GLASGOW_HASKELL__") + param("linux__HOST__OS"), "", "",
               type("gint", "gint")) +
      function("linux__HOST__OS", "", "", "", type("gint", "gint")) +
      function("echo", param("_echo_value"), "_echo_value", "", type("gint", "gint")) +
      constant("VERSION_base", "gint", "42");
  const ModuleInfo root = test::generateTree(test::readInlineNamespace(body, "Runs"));
  test::TempDir dir;
  const std::filesystem::path src = dir.path() / "src";
  for (const test::ModuleText& t : test::moduleTexts(root)) {
    if (t.file != "GI/Runs/Functions.hs" && t.file != "GI/Runs/Constants.hs") continue;
    std::filesystem::create_directories((src / t.file).parent_path());
    utf8WriteFile(src / t.file, t.text);
  }
  utf8WriteFile(src / "runs.c",
                "#include <stdint.h>\n"
                "int32_t x_take(int32_t a, int32_t b) { return 10 * a + b; }\n"
                "int32_t x_linux__HOST__OS(void) { return 7; }\n"
                "int32_t _echo_value(int32_t v) { return v + 1; }\n");
  utf8WriteFile(src / "Main.hs",
                "import Prelude\n"
                "import qualified GI.Runs.Functions as F\n"
                "import qualified GI.Runs.Constants as C\n"
                "main :: IO ()\n"
                "main = do\n"
                "  F.take 3 4 >>= print\n"
                "  F.linux_HOST_OS_ >>= print\n"
                "  F.echo 5 >>= print\n"
                "  print C.VERSION_base_\n");
  std::vector<std::string> flags;
  for (const std::string& e : defaultExtensions()) flags.push_back("-X" + e);
  std::vector<std::string> argv = test::packagePreprocessor(flags, false, true, dir.path());
  argv[1] = "--make";  // "ghc -E" made "ghc --make"
  for (const std::string& p : test::bindingsDependencies()) {
    argv.push_back("-package");
    argv.push_back(p);
  }
  for (std::string& a : test::standInPackageArgs()) argv.push_back(std::move(a));
  for (std::string& a : test::ghcRtsArgs()) argv.push_back(std::move(a));
  const std::string out = (dir.path() / "out").string();
  const std::string program = (dir.path() / "runs").string();
  argv.insert(argv.end(),
              {"-i" + src.string(), "-outputdir", out, "-o", program, (src / "Main.hs").string(),
               (src / "runs.c").string(), "-lgobject-2.0", "-lglib-2.0"});
  const test::ProgramRun compiled = test::runProgram(argv, dir.path());
  ASSERT_EQ(0, compiled.status) << compiled.output;
  const test::ProgramRun run = test::runProgram({program}, dir.path());
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("34\n7\n6\n42\n", run.output);
}
#endif

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
