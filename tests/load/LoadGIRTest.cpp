// Loading namespaces with their includes from the installed GIR files and
// typelibs. Each test runs in its own process: required typelibs stay
// loaded for the rest of a process.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "load/LoadGIR.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using Loaded = std::pair<GIRInfo, std::vector<GIRInfo>>;

Loaded load(const std::string& ns, const std::string& version,
            const std::vector<GIRRule>& rules = {}) {
  return loadGIRInfo(false, ns, version, {}, rules);
}

const API* find(const GIRInfo& info, const std::string& name) {
  for (const auto& [n, api] : info.girAPIs) {
    if (n.name == name) return &api;
  }
  return nullptr;
}

// Checks that every typelib fact of every entry was filled: the text form
// reads them all.
void expectComplete(const GIRInfo& info) {
  SCOPED_TRACE(info.girNSName);
  long functions = 0;
  for (const auto& [name, api] : info.girAPIs) {
    (void)show(api);
    auto resolvable = [&, &name = name](const Callable& c) {
      EXPECT_TRUE(c.callableResolvable.has_value()) << name.name;
      ++functions;
    };
    if (const auto* f = api.as<APIFunction>()) resolvable(f->function.fnCallable);
    if (const std::vector<Method>* methods = membersOf(api).methods) {
      for (const Method& m : *methods) resolvable(m.methodCallable);
    }
  }
  EXPECT_GT(functions, 0);
}

TEST(LoadGIR, Gtk3WithItsIncludes) {
  const auto [gtk, deps] = load("Gtk", "3.0");
  EXPECT_EQ("Gtk", gtk.girNSName);
  EXPECT_EQ("3.0", gtk.girNSVersion);
  EXPECT_EQ(1465u, gtk.girAPIs.size());
  std::vector<std::string> names;
  for (const GIRInfo& d : deps) names.push_back(d.girNSName);
  EXPECT_EQ((std::vector<std::string>{"Atk", "GLib", "GModule", "GObject", "Gdk", "GdkPixbuf",
                                      "Gio", "HarfBuzz", "Pango", "cairo", "freetype2", "xlib"}),
            names);
  expectComplete(gtk);
  for (const GIRInfo& d : deps) expectComplete(d);

  const auto& border = find(gtk, "Border")->as<APIStruct>()->struct_;
  EXPECT_TRUE(border.structIsBoxed.get());
  EXPECT_EQ(8, border.structSize.get());
  EXPECT_EQ(6, border.structFields.at(3).fieldOffset.get());
  EXPECT_FALSE(find(gtk, "WidgetClass")->as<APIStruct>()->struct_.structIsBoxed.get());
  EXPECT_EQ("[Name {namespace = \"Gtk\", name = \"Widget\"}]",
            show(find(gtk, "CellEditable")->as<APIInterface>()->interface.ifPrerequisites));
  EXPECT_EQ("[Name {namespace = \"GObject\", name = \"Object\"}]",
            show(find(deps.at(6), "File")->as<APIInterface>()->interface.ifPrerequisites));

  // GLib's Variant is not a boxed type, though GIR gives it a type-init
  // function; it is laid out as any structure.
  const auto& variant = find(deps.at(1), "Variant")->as<APIStruct>()->struct_;
  EXPECT_TRUE(variant.structTypeInit.has_value());
  EXPECT_FALSE(variant.structIsBoxed.get());
  EXPECT_GE(variant.structSize.get(), 0);
}

TEST(LoadGIR, GLib) {
  expectComplete(load("GLib", "2.0").first);
}
TEST(LoadGIR, GObject) {
  const auto [gobject, deps] = load("GObject", "2.0");
  expectComplete(gobject);
  ASSERT_EQ(1u, deps.size());
  EXPECT_EQ("GLib", deps[0].girNSName);
}
TEST(LoadGIR, Gio) {
  const auto [gio, deps] = load("Gio", "2.0");
  expectComplete(gio);
  EXPECT_EQ(2u, deps.size());
}

// Debian's DBus typelib names dbus_connection_get_type, which no installed
// library exports: the record is completed without a get-type function and
// everything else of DBus and of Atspi, which includes it, loads.
TEST(LoadGIR, AtspiWithAnUnresolvableGetTypeOfDBus) {
  testing::internal::CaptureStderr();
  const auto [atspi, deps] = loadGIRInfo(true, "Atspi", "2.0", {}, {});
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos,
            warnings.find("Could not resolve the get-type function “dbus_connection_get_type” of "
                          "“DBus.Connection” in the “DBus-1.0” typelib"))
      << warnings;
  expectComplete(atspi);
  const GIRInfo* dbus = nullptr;
  for (const GIRInfo& d : deps) {
    if (d.girNSName == "DBus") dbus = &d;
  }
  ASSERT_NE(nullptr, dbus);
  const Struct& connection = find(*dbus, "Connection")->as<APIStruct>()->struct_;
  EXPECT_FALSE(connection.structTypeInit.has_value());
  EXPECT_FALSE(connection.structIsBoxed.get());
  EXPECT_GE(connection.structSize.get(), 0);
  EXPECT_TRUE(find(atspi, "Accessible")->as<APIObject>() != nullptr);
}

TEST(LoadGIR, UnknownNamespaceOrVersion) {
  const std::string ns = test::fatalMessage([] { load("NoSuchNamespace", "1.0"); });
  EXPECT_EQ(0u, ns.find("Did not find a GI repository for NoSuchNamespace-1.0 in [")) << ns;
  EXPECT_EQ("].", ns.substr(ns.size() - 2));
  const std::string version = test::fatalMessage([] { load("GLib", "9.9"); });
  EXPECT_EQ(0u, version.find("Did not find a GI repository for GLib-9.9 in [")) << version;
  const std::string unversioned =
      test::fatalMessage([] { loadGIRInfo(false, "NoSuchNamespace", std::nullopt, {}, {}); });
  EXPECT_EQ(0u, unversioned.find("Did not find a GI repository for NoSuchNamespace in ["));
}

TEST(LoadGIR, UnresolvedSymbolsStayAndAreReported) {
  // The rules give a function of each namespace and one method C symbols
  // that no library exports.
  const XmlName identifier = xmlNSName(GIRXMLNamespace::CGIRNS, "identifier");
  auto rename = [&](GIRPath path, std::string symbol) -> GIRRule {
    path.insert(path.begin(), GIRType{"namespace"});
    return GIRSetAttr{{std::move(path), identifier}, std::move(symbol)};
  };
  const std::vector<GIRRule> rules{
      rename({GIRTypedName{"function", GIRPlainName{"strdup"}}}, "g_strdup_nowhere"),
      rename({GIRTypedName{"function", GIRPlainName{"type_name"}}}, "g_type_name_nowhere"),
      rename({GIRTypedName{"class", GIRPlainName{"Object"}},
              GIRTypedName{"method", GIRPlainName{"ref"}}},
             "g_object_ref_nowhere")};
  testing::internal::CaptureStderr();
  const auto [gobject, deps] = loadGIRInfo(true, "GObject", std::string("2.0"), {}, rules);
  std::string warnings = testing::internal::GetCapturedStderr();
  // After them, in any run, one line says how many of the main namespace's
  // functions its library resolves.
  const std::string partial =
      "” typelib are found in its shared library \"libgobject-2.0.so.0\": 2 are left out.\n";
  const std::size_t last = warnings.rfind("Only ");
  ASSERT_NE(last, std::string::npos) << warnings;
  EXPECT_EQ(warnings.substr(warnings.size() - partial.size()), partial);
  const std::string partialLine = warnings.substr(last);
  warnings.erase(last);
  // The main namespace's entries come first, each in document order.
  EXPECT_EQ(
      "Could not resolve the callable “g_object_ref_nowhere” in the “GObject-2.0” typelib, "
      "ignoring.\n"
      "Could not resolve the function “g_type_name_nowhere” in the “GObject-2.0” typelib, "
      "ignoring.\n"
      "Could not resolve the function “g_strdup_nowhere” in the “GLib-2.0” typelib, ignoring.\n",
      warnings);
  const Function& f = find(deps.at(0), "strdup")->as<APIFunction>()->function;
  EXPECT_EQ(std::optional<bool>(false), f.fnCallable.callableResolvable);
  const Function& g = find(deps.at(0), "strndup")->as<APIFunction>()->function;
  EXPECT_EQ(std::optional<bool>(true), g.fnCallable.callableResolvable);

  // A quiet run writes only that line.
  testing::internal::CaptureStderr();
  (void)loadGIRInfo(false, "GObject", std::string("2.0"), {}, rules);
  EXPECT_EQ(partialLine, testing::internal::GetCapturedStderr());
}

// Sizes and offsets are C's, not the typelib's (which lays out every bit
// field as a whole value of its type): GDate is 8 bytes, its bit fields
// packed into two guint units.
TEST(LoadGIR, LayoutIsCs) {
  const auto [glib, deps] = load("GLib", "2.0", {});
  const Struct& date = find(glib, "Date")->as<APIStruct>()->struct_;
  EXPECT_EQ(8, date.structSize.get());
  struct Expected {
    const char* field;
    int offset, bitOffset, bits;
  } fields[] = {{"julian_days", 0, 0, 32}, {"julian", 4, 0, 1}, {"dmy", 4, 1, 1},
                {"day", 4, 2, 6},          {"month", 4, 8, 4},  {"year", 4, 12, 16}};
  ASSERT_EQ(std::size(fields), date.structFields.size());
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    const Field& f = date.structFields[i];
    SCOPED_TRACE(f.fieldName);
    EXPECT_EQ(fields[i].field, f.fieldName);
    EXPECT_EQ(fields[i].offset, f.fieldOffset.get());
    EXPECT_EQ(fields[i].bitOffset, f.fieldBitOffset);
    EXPECT_EQ(4, f.fieldBitUnit);
    EXPECT_EQ(std::optional<int>(fields[i].bits), f.fieldBits);
  }
  // GIOChannel holds GIConv, a type marked as not introspectable, and
  // GVariantBuilder a union declared inline: both are laid out.
  const Struct& channel = find(glib, "IOChannel")->as<APIStruct>()->struct_;
  EXPECT_EQ(112, channel.structSize.get());
  EXPECT_EQ("", channel.structLayoutGap);
  EXPECT_EQ(128, find(glib, "VariantBuilder")->as<APIStruct>()->struct_.structSize.get());
}

// Graphene's SIMD vector is aligned to 16 bytes in C, which its GIR's four
// floats do not show: the structures holding one are laid out as C does.
TEST(LoadGIR, GrapheneVectorsAreAlignedAsInC) {
  const auto [graphene, deps] = load("Graphene", "1.0", {});
  struct Expected {
    const char* record;
    int size;
  } records[] = {{"Simd4F", 16}, {"Vec4", 16},     {"Sphere", 32}, {"Plane", 32},
                 {"Euler", 32},  {"Frustum", 192}, {"Matrix", 64}, {"Point3D", 12}};
  for (const Expected& e : records) {
    SCOPED_TRACE(e.record);
    EXPECT_EQ(e.size, find(graphene, e.record)->as<APIStruct>()->struct_.structSize.get());
  }
  const Struct& sphere = find(graphene, "Sphere")->as<APIStruct>()->struct_;
  EXPECT_EQ(16, sphere.structFields.at(1).fieldOffset.get());
}

TEST(LoadGIR, PrerequisiteWithoutItsCType) {
  const std::vector<GIRRule> rules{
      GIRDeleteAttr{{GIRType{"namespace"}, GIRTypedName{"class", GIRPlainName{"Object"}}},
                    xmlNSName(GIRXMLNamespace::CGIRNS, "type")}};
  const std::string message = test::fatalMessage([&] { load("Gio", "2.0", rules); });
  EXPECT_EQ(0u, message.find("Could not find prerequisite type \"GObject\" for interface Gio."))
      << message;
}

// --- Small documents of our own

const std::string kHeader =
    "<repository xmlns=\"http://www.gtk.org/introspection/core/1.0\" "
    "xmlns:c=\"http://www.gtk.org/introspection/c/1.0\" "
    "xmlns:glib=\"http://www.gtk.org/introspection/glib/1.0\">";

std::string gir(const std::string& ns, const std::string& version,
                const std::vector<std::string>& includes, const std::string& declared = "") {
  std::string out = kHeader;
  for (const std::string& i : includes) out += "<include " + i + "/>";
  return out + "<namespace name=\"" + (declared.empty() ? ns : declared) + "\" version=\"" +
         version + "\"/></repository>";
}

std::string inc(const std::string& name, const std::string& version) {
  return "name=\"" + name + "\" version=\"" + version + "\"";
}

TEST(LoadGIR, IncludesAreReadSmallestKeyFirst) {
  test::TempDir dir;
  dir.write("Main-1.0.gir",
            gir("Main", "1.0", {inc("Gio", "2.0"), inc("GObject", "2.0"), "name=\"Pango\""}));
  dir.write("Gio-2.0.gir", gir("Gio", "2.0", {inc("GObject", "2.0")}));
  dir.write("GObject-2.0.gir", gir("GObject", "2.0", {inc("GLib", "2.0")}));
  dir.write("GLib-2.0.gir", gir("GLib", "2.0", {inc("Main", "1.0")}));  // a cycle
  const std::vector<std::string> dirs{dir.path().string()};

  testing::internal::CaptureStdout();
  const auto loaded =
      loadIncludes(true, {{"Gio", "2.0"}, {"GObject", "2.0"}}, {}, dirs, std::vector<GIRRule>{});
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string d = dir.path().string() + "/";
  EXPECT_EQ("Loading GI repository: " + d + "GObject-2.0.gir\nLoading GI repository: " + d +
                "GLib-2.0.gir\nLoading GI repository: " + d +
                "Gio-2.0.gir\nLoading GI repository: " + d + "Main-1.0.gir\n",
            out);
  std::vector<std::string> keys;
  for (const auto& [key, doc] : loaded) keys.push_back(key.first + "-" + key.second);
  // The requested namespace, named by an include, is read again as one.
  EXPECT_EQ((std::vector<std::string>{"GLib-2.0", "GObject-2.0", "Gio-2.0", "Main-1.0"}), keys);

  // A rule deleting an include prevents its loading.
  const auto pruned =
      loadIncludes(false, {{"GObject", "2.0"}}, {}, dirs,
                   {GIRDeleteNode{{GIRTypedName{"include", GIRPlainName{"GLib"}}}}});
  EXPECT_EQ(1u, pruned.size());
}

TEST(LoadGIR, ReadInclude) {
  const XmlDocument doc = parseXmlString(
      "<r xmlns:c=\"http://www.gtk.org/introspection/c/1.0\"><include name=\"A\" version=\"1\"/>"
      "<include name=\"A\"/><include version=\"1\"/><c:include name=\"B\" version=\"2\"/></r>");
  std::vector<std::string> keys;
  for (const XmlElement* e : subelements(doc.root)) keys.push_back(show(readInclude(*e)));
  EXPECT_EQ(
      (std::vector<std::string>{"Just (\"A\",\"1\")", "Nothing", "Nothing", "Just (\"B\",\"2\")"}),
      keys);
}

TEST(LoadGIR, DocumentErrorsNameTheRequestedNamespace) {
  test::TempDir dir;
  dir.write("Main-1.0.gir", gir("Main", "1.0", {inc("Dep", "1.0")}));
  dir.write("Dep-1.0.gir", kHeader + "<namespace name=\"Dep\"/></repository>");
  dir.write("Other-1.0.gir", gir("Other", "1.0", {}, "OTHER"));
  const std::vector<std::string> dirs{dir.path().string()};
  auto run = [&](const std::string& ns, const std::vector<GIRRule>& rules) {
    return test::fatalMessage([&] { loadGIRInfo(false, ns, std::string("1.0"), dirs, rules); });
  };
  EXPECT_EQ("Error when parsing \"Main\": Found no valid namespace.", run("Main", {}));
  EXPECT_EQ(
      "Error when parsing \"Main\": Found no valid namespace.",
      run("Main", {GIRDeleteNode{{GIRType{"namespace"}}}, GIRDeleteNode{{GIRType{"include"}}}}));
  EXPECT_EQ("Got unexpected namespace \"OTHER\" when parsing \"Other\".", run("Other", {}));
  // The element that failed is shown, but not without end.
  std::string methods;
  for (int i = 0; i < 100; ++i) {
    methods += "<method name=\"m" + std::to_string(i) + "\" c:identifier=\"big_m\"><doc>" +
               std::string(1000, 'x') + "</doc></method>";
  }
  dir.write("Big-1.0.gir", kHeader + "<namespace name=\"Big\" version=\"1.0\"><class>" + methods +
                               "</class></namespace></repository>");
  const std::string big = run("Big", {});
  EXPECT_EQ(0u, big.find("Parse error: Error when parsing \"class\": ")) << big;
  EXPECT_TRUE(big.ends_with("…")) << big;
  EXPECT_LT(big.size(), 4200u);
}

// Names from the documents become file names of GIR files and typelibs:
// only plain ones are accepted.
TEST(LoadGIR, IncludesAndNamespacesWithPathNamesEndTheRun) {
  test::TempDir dir, outside;
  outside.write("Evil-1.0.gir", gir("Evil", "1.0", {}));
  const std::string evil = (outside.path() / "Evil").string();
  dir.write("Main-1.0.gir", gir("Main", "1.0", {inc(evil, "1.0")}));
  dir.write("Up-1.0.gir", gir("Up", "1.0", {inc("GLib", "../2.0")}));
  dir.write("Dep-1.0.gir", gir("Dep", "1.0", {}, "../Dep"));
  dir.write("Uses-1.0.gir", gir("Uses", "1.0", {inc("Dep", "1.0")}));
  const std::vector<std::string> dirs{dir.path().string()};
  auto run = [&](const std::string& ns) {
    return test::fatalMessage([&] { loadGIRInfo(false, ns, std::string("1.0"), dirs, {}); });
  };
  EXPECT_EQ("Not a valid GIR namespace name: " + quoteText(evil), run("Main"));
  EXPECT_EQ("Not a valid version of GIR namespace \"GLib\": \"../2.0\"", run("Up"));
  EXPECT_EQ("Not a valid GIR namespace name: \"../Dep\"", run("Uses"));
}

// A namespace names the modules of its bindings and the imports of the
// namespaces that include it; GHC's C preprocessor would replace a name it
// takes for a macro.
TEST(LoadGIR, NamespacesNamedLikeMacrosEndTheRun) {
  test::TempDir dir;
  dir.write("VERSION_base-1.0.gir", gir("VERSION_base", "1.0", {}));
  dir.write("Uses-1.0.gir", gir("Uses", "1.0", {inc("VERSION_base", "1.0")}));
  dir.write("Near-1.0.gir", gir("Near", "1.0", {inc("VERSION_MIN", "1.0")}));
  dir.write("VERSION_MIN-1.0.gir", gir("VERSION_MIN", "1.0", {}));
  const std::vector<std::string> dirs{dir.path().string()};
  auto run = [&](const std::string& ns) {
    return test::fatalMessage([&] { loadGIRInfo(false, ns, std::string("1.0"), dirs, {}); });
  };
  const std::string refused =
      "The namespace \"VERSION_base\" cannot name a module: GHC's C "
      "preprocessor would take it for a macro.";
  EXPECT_EQ(refused, run("VERSION_base"));
  EXPECT_EQ(refused, run("Uses"));
  // The near miss goes on to the typelib, which there is none of.
  EXPECT_EQ(std::string::npos, run("Near").find("cannot name a module"));
}

TEST(LoadGIR, TwoVersionsOfOneNamespaceCannotBothLoad) {
  // The typelib of GModule requires GLib 2.0; GLib 1.0 cannot join it. The
  // run ends before any typelib is loaded, naming the includes.
  test::TempDir dir;
  dir.write("GModule-2.0.gir", gir("GModule", "2.0", {inc("GLib", "2.0"), inc("GLib", "1.0")}));
  dir.write("GLib-1.0.gir", gir("GLib", "1.0", {}));
  dir.write("GLib-2.0.gir", gir("GLib", "2.0", {}));
  const std::vector<std::string> dirs{dir.path().string()};
  const std::string message =
      test::fatalMessage([&] { loadGIRInfo(false, "GModule", std::string("2.0"), dirs, {}); });
  EXPECT_EQ(message,
            "The includes reach the namespace \"GLib\" at two versions, 1.0 through GModule-2.0 "
            "-> GLib-1.0 and 2.0 through GModule-2.0 -> GLib-2.0: no namespace can load both.");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
