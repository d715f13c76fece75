// The typelib access layer against the installed typelibs. Each test runs
// in its own process: the library's state is process-wide.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "load/LibGIRepository.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::ScopedEnv;

// New directories go to the front of the path, so what was added is the part before the old
// entries. If the path grew from one entry to three, the first two are returned. The old path must
// have been taken before the call under test.
std::vector<std::string> prepended(const std::vector<std::string>& before) {
  const std::vector<std::string> after = typelibSearchPath();
  EXPECT_GE(after.size(), before.size());
  return std::vector<std::string>(after.begin(), after.end() - before.size());
}

TEST(TypelibSearchPath, FromTheEnvironment) {
  // The starting path depends on the installation, so it is recorded and comparisons are made
  // against it.
  const auto before = typelibSearchPath();
  {
    // The block ends this setting before the next one begins. Both blocks must leave the
    // process-wide path as it was, or the snapshot above would no longer serve the last check.
    ScopedEnv unset("CORVANE_TYPELIB_SEARCH_PATH", std::nullopt);
    setupTypelibSearchPath({});
    EXPECT_EQ(before, typelibSearchPath());
  }
  {
    // An empty name would make the library search the working directory.
    ScopedEnv empty("CORVANE_TYPELIB_SEARCH_PATH", "");
    setupTypelibSearchPath({});
    EXPECT_EQ(before, typelibSearchPath());
  }
  // Splitting at the colons gives two directories and two empty names, and the empty ones are
  // dropped. Each directory is put in front of the previous one, so the last named is searched
  // first.
  ScopedEnv set("CORVANE_TYPELIB_SEARCH_PATH", "/tmp/a::/tmp/b:");
  setupTypelibSearchPath({});
  EXPECT_EQ((std::vector<std::string>{"/tmp/b", "/tmp/a"}), prepended(before));
}

TEST(TypelibSearchPath, GivenDirectoriesWin) {
  const auto before = typelibSearchPath();
  ScopedEnv set("CORVANE_TYPELIB_SEARCH_PATH", "/tmp/env");
  // Given directories replace the variable altogether, so /tmp/env must not appear. The empty name
  // is skipped here as well, and the order is reversed in the same way.
  setupTypelibSearchPath({"/tmp/one", "", "/tmp/two"});
  EXPECT_EQ((std::vector<std::string>{"/tmp/two", "/tmp/one"}), prepended(before));
}

TEST(Typelibs, RequireAndSymbols) {
  const Typelib glib = girRequire("GLib", "2.0");
  EXPECT_EQ("GLib", glib.typelibNamespace);
  EXPECT_EQ("GLib-2.0", show(glib));
  EXPECT_EQ("Just GLib-2.0", show(std::optional<Typelib>(glib)));
  EXPECT_TRUE(girIsSymbolResolvable(glib, "g_strdup"));
  EXPECT_FALSE(girIsSymbolResolvable(glib, "g_no_such_function"));
  // An empty symbol name is looked up without ending the run and simply finds nothing.
  EXPECT_FALSE(girLookupSymbol(glib, ""));

  // The type is reached through the name of its get-type function, which must be resolvable in the
  // given typelib; an unknown one ends the run, as the last check shows.
  const GType variantType = girLoadGType(glib, "g_variant_type_get_gtype");
  EXPECT_TRUE(gtypeIsBoxed(variantType));
  EXPECT_EQ("GVariantType", gtypeName(variantType));
  EXPECT_TRUE(gtypeIsA(variantType, variantType));
  EXPECT_TRUE(gtypeIsBoxed(GType{72}));
  EXPECT_EQ("Could not resolve symbol \"g_nothing_get_type\" in namespace \"GLib-2.0\"",
            test::fatalMessage([&] { girLoadGType(glib, "g_nothing_get_type"); }));
}

TEST(Typelibs, RequireFailures) {
  const std::string unknown = test::fatalMessage([] { girRequire("NoSuchNamespace", "1.0"); });
  // Only the part before the library's own wording is fixed, as that wording is not under this
  // code's control.
  EXPECT_EQ(0u, unknown.find("Could not load typelib for \"NoSuchNamespace\" version \"1.0\".\n"
                             "Error was: "))
      << unknown;
  // Loads the good version first, because the conflict needs one version of the namespace to be
  // present in this process already.
  girRequire("GLib", "2.0");
  const std::string second = test::fatalMessage([] { girRequire("GLib", "1.0"); });
  EXPECT_EQ(0u, second.find("Could not load typelib for \"GLib\" version \"1.0\".\nError was: "))
      << second;
  EXPECT_NE(std::string::npos, second.find("already loaded")) << second;
  // A name holding a path gets a message of its own and not the loading error, so it is refused
  // before the library is asked to load it. The version below is treated alike.
  EXPECT_EQ("Not a valid GIR namespace name: \"/usr/lib/GLib\"",
            test::fatalMessage([] { girRequire("/usr/lib/GLib", "2.0"); }));
  EXPECT_EQ("Not a valid version of GIR namespace \"GLib\": \"2.0/../2.0\"",
            test::fatalMessage([] { girRequire("GLib", "2.0/../2.0"); }));
}

TEST(Typelibs, StructureAndUnionLayouts) {
  // The lookups below take just a namespace name, so its typelib must have been loaded beforehand.
  girRequire("GLib", "2.0");
  const auto [size, fields] = girStructFieldInfo("GLib", "Array");
  // Mirrors the public members of GArray, so the compiler supplies the expected size, padding
  // included: 16 bytes where pointers take 8.
  struct CArray {
    char* data;
    unsigned len;
  };
  EXPECT_EQ(static_cast<int>(sizeof(CArray)), size);
  ASSERT_EQ(2u, fields.size());
  EXPECT_EQ(0, fields.at("data").fieldInfoOffset);
  EXPECT_EQ(static_cast<int>(sizeof(void*)), fields.at("len").fieldInfoOffset);

  // An opaque structure has a size but no fields.
  EXPECT_TRUE(girStructFieldInfo("GLib", "Hmac").second.empty());

  // The size depends on the platform, so it is only required to be positive. Both members start at
  // 0 because they share the union's storage.
  const auto [mutexSize, mutexFields] = girUnionFieldInfo("GLib", "Mutex");
  EXPECT_GT(mutexSize, 0);
  EXPECT_EQ(0, mutexFields.at("p").fieldInfoOffset);
  EXPECT_EQ(0, mutexFields.at("i").fieldInfoOffset);

  // An item that is not found ends the run; no empty layout is returned that could pass for an
  // opaque structure.
  EXPECT_EQ("Could not find GLib::NoSuchThing",
            test::fatalMessage([] { girStructFieldInfo("GLib", "NoSuchThing"); }));
  // An item of another kind is never read as a structure or union.
  EXPECT_EQ("Expected GLib::Mutex to be a struct in its typelib, but it is a union",
            test::fatalMessage([] { girStructFieldInfo("GLib", "Mutex"); }));
  EXPECT_EQ("Expected GLib::Array to be a union in its typelib, but it is a struct",
            test::fatalMessage([] { girUnionFieldInfo("GLib", "Array"); }));
}

TEST(Typelibs, InterfacePrerequisites) {
  const Typelib gio = girRequire("Gio", "2.0");
  const GType file = girLoadGType(gio, "g_file_get_type");
  std::vector<std::string> names;
  // Types are compared by name, since the numbers of registered types differ from one process to
  // the next.
  for (GType t : gtypeInterfacePrerequisites(file)) names.push_back(gtypeName(t));
  EXPECT_EQ(std::vector<std::string>{"GObject"}, names);
  EXPECT_FALSE(gtypeIsBoxed(file));

  // GObject orders the interfaces among the prerequisites by the addresses
  // of their type nodes; they must come in the order of their names,
  // whatever the heap did, and the class last.
  const GType dtls = girLoadGType(gio, "g_dtls_client_connection_get_type");
  // The vector still holds the prerequisites of the file type and has to be emptied before it is
  // used again.
  names.clear();
  for (GType t : gtypeInterfacePrerequisites(dtls)) names.push_back(gtypeName(t));
  EXPECT_EQ((std::vector<std::string>{"GDatagramBased", "GDtlsConnection", "GObject"}), names);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
