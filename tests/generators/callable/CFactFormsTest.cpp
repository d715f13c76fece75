// What a wrapper does where the table of C facts (load/CFacts.h) says that
// C keeps, takes, frees or copies otherwise than its GIR says: the wrappers
// of tests/fixtures/module/Gio-cfacts.gir, one function of each kind under
// the symbol of a function the table lists, compared with golden texts
// (tests/golden/callable/kept_*.hs), and the whole namespace through GHC's
// type check.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "codegen/ModuleTree.h"
#include "generators/module/ModuleTestUtil.h"
#include "generators/module/TypeCheckHarness.h"
#include "setup/ConfigModule.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

struct KeptNamespaces {
  GIRInfo glib = readFixtureNamespace("GLib-cfacts.gir");
  GIRInfo gobject = readFixtureNamespace("GObject-2.0.gir");
  GIRInfo gio = readFixtureNamespace("Gio-cfacts.gir");
};

const ModuleInfo& keptTree() {
  static const ModuleInfo tree = [] {
    KeptNamespaces n;
    return generateTree(n.gio, {n.glib, n.gobject});
  }();
  return tree;
}

// The fixture's tree with its namespace named `ns` of version `version`
// (by default its own, Gio 2.0): a row of the table meets only the
// namespaces of the library it was read from, so the functions under the
// symbols of another library's functions meet their rows in a namespace
// of that library.
const ModuleInfo& keptTreeAs(const std::string& ns, const std::string& version) {
  if (ns == "Gio") return keptTree();
  static std::map<std::string, ModuleInfo> trees;
  const std::string key = ns + " " + version;
  if (const auto it = trees.find(key); it != trees.end()) return it->second;
  std::string text =
      readFileBytes(std::filesystem::path(CORVANE_FIXTURES_DIR) / "module" / "Gio-cfacts.gir");
  const std::string own = "<namespace name=\"Gio\" version=\"2.0\"";
  const std::size_t at = text.find(own);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos)
    text.replace(at, own.size(), "<namespace name=\"" + ns + "\" version=\"" + version + "\"");
  KeptNamespaces n;
  return trees.emplace(key, generateTree(readNamespace(parseXmlString(text)), {n.glib, n.gobject}))
      .first->second;
}

// The binding of one callable in the code of `module`: from the line
// `header` to the next callable's header or the overloading section, without
// the lines of its record (the arguments, the lengths and the result); then
// the module's helpers it calls.
std::string bindingOf(const std::string& module, const std::string& header,
                      const ModuleInfo& tree = keptTree()) {
  const ModuleInfo* m = findModule(tree, module);
  if (m == nullptr) return "no module " + module;
  const std::string code = codeText(*m);
  const std::size_t start = code.find(header + "\n");
  if (start == std::string::npos) return "no binding " + header;
  std::string out;
  bool record = false;
  for (std::size_t at = start; at < code.size();) {
    std::size_t end = code.find('\n', at);
    if (end == std::string::npos) end = code.size();
    const std::string line = code.substr(at, end - at);
    const bool first = at == start;
    at = end + 1;
    const bool header = line.starts_with("-- function ") ||
                        (line.starts_with("-- method ") && !line.starts_with("-- method type"));
    if (!first && (header || line.starts_with("#if defined(ENABLE_OVERLOADING)"))) break;
    if (line.starts_with("-- Args:")) record = true;
    if (!record) out += line + "\n";
    if (line.starts_with("-- Skip return :")) record = false;
  }
  const std::string binding = out;
  for (const auto& [name, helper] : m->moduleHelpers)
    if (binding.find(name) != std::string::npos) out += "\n" + helper;
  return out;
}

TEST(CFactForms, WrappersDoWhatCDoes) {
  struct Case {
    const char* golden;
    const char* module;
    const char* header;
    const char* shows;
    // The namespace the fixture is read as: one of the library of the
    // function whose symbol it takes.
    const char* ns = "Gio";
    const char* version = "2.0";
  } cases[] = {
      {"kept_quark", "Functions", "-- function quark_from_static_string",
       "a string C keeps for good, once per text, is given to the sibling that copies it"},
      {"interned_atom", "Functions", "-- function atom_intern_static_string",
       "a string C keeps for good, once per text, is GLib's interned copy", "Gtk", "3.0"},
      {"kept_until_invalidated", "Functions", "-- function source_set_closure",
       "a value C keeps until a closure is invalidated lives until then, no longer"},
      {"kept_callback", "Functions", "-- function add_callback_symbol",
       "a callback C calls again and again is never released", "Gtk", "3.0"},
      {"kept_source_funcs", "Structs.Source", "-- method Source::new",
       "a structure C keeps while the source it returns lives is kept alive as long"},
      {"kept_poll", "Structs.Source", "-- method Source::add_poll",
       "a boxed value C keeps while a source lives is kept alive as long"},
      {"kept_in_scanner", "Structs.Scanner", "-- method Scanner::input_text",
       "memory C keeps in a structure is data of its keyed list"},
      {"kept_in_pixbuf", "Objects.Pixbuf", "-- method Pixbuf::new_from_inline",
       "memory C keeps in the object it returns is data of the object, or freed on error",
       "GdkPixbuf", "2.0"},
      {"kept_until_notified", "Structs.MarkupParseContext", "-- method MarkupParseContext::new",
       "a structure C keeps until it calls the notifier lives until then, and what the context "
       "keeps pushed is released with it"},
      {"kept_pushed", "Structs.MarkupParseContext", "-- method MarkupParseContext::push",
       "a structure C keeps on a context's stack is kept with the context's address"},
      {"popped", "Structs.MarkupParseContext", "-- method MarkupParseContext::pop",
       "what C popped off a context's stack is released"},
      {"handed_no_address", "Functions", "-- function memory_input_stream_new_from_data",
       "the caller's notifier of memory the wrapper copied is given no address"},
      {"handed_group", "Objects.RadioButton", "-- method RadioButton::set_group",
       "C is given the group's own list, of its first member; the nodes made for it are freed",
       "Gtk", "3.0"},
      {"returned_own_items", "Functions", "-- function reorder_items",
       "returned elements that are the caller's own are copied, the list freed", "Pango", "1.0"},
      {"flags_cleared", "Functions", "-- function param_spec_int",
       "flags that would make C keep strings are cleared"},
      {"freed_queue", "Structs.Queue", "-- method Queue::free_full", "a value C frees is disowned"},
      {"child_setup", "Functions", "-- function spawn_async",
       "a callback called in the child only is released after the call, or on error"},
      {"released_on_failure", "Functions", "-- function thread_try_new",
       "a callback C calls once is released when the call fails, which never calls it"},
      {"kept_with_task", "Objects.Task", "-- method Task::return_pointer",
       "a notifier C may never call is released with the object that holds it"},
      {"refused_ref", "Structs.MatchInfo", "-- XXX Could not generate method MatchInfo::ref",
       "a second reference to a value whose memory another frees is refused"},
      {"kept_parser", "Functions", "-- function install_property_parser",
       "a call-scoped callback C keeps is never released", "Gtk", "3.0"},
      {"kept_by_layout", "Objects.CustomLayout", "-- method CustomLayout::new",
       "call-scoped callbacks the new object keeps are released with it, a missing one too", "Gtk",
       "4.0"},
      {"kept_by_group", "Objects.SignalGroup", "-- method SignalGroup::connect_swapped",
       "a handler the object given keeps is added to those released with it"},
      {"copied_call", "Objects.DBusConnection", "-- method DBusConnection::call",
       "an asynchronous call that copies before it returns gets the caller's callback"},
      {"completed_call", "Objects.DBusConnection", "-- method DBusConnection::call_later",
       "its near miss: what the call is lent lives until the completion"},
      {"kept_result", "Functions", "-- function binding_set_find",
       "a structure C gives back of its own is wrapped as it is, never copied nor freed", "Gtk",
       "3.0"},
      {"plain_result", "Functions", "-- function signal_get_invocation_hint",
       "a structure C gives back that is a plain value is copied"},
      {"kept_result_of_argument", "Functions", "-- function attribute_as_int",
       "a structure C gives back of an argument's memory keeps that argument alive", "Pango",
       "1.0"},
      {"kept_once", "Functions", "-- function binding_entry_add_signal_from_string",
       "a structure C keeps for good, as it keeps its own, is kept once for each address", "Gtk",
       "3.0"},
      {"copied_array", "Functions", "-- function closure_expression_new",
       "an array C copies is freed after the call, its elements handed over", "Gtk", "4.0"},
      {"copied_list", "Functions", "-- function window_set_default_icon_list",
       "a list C copies is freed after the call, its elements lent", "Gtk", "3.0"},
      {"kept_when_true", "Functions", "-- function buildable_custom_tag_start",
       "objects C keeps by themselves when the call returns TRUE are kept after such a call alone",
       "Gtk", "3.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.golden) + ": " + c.shows);
    expectGolden(std::string("callable/") + c.golden + ".hs",
                 bindingOf(c.module, c.header, keptTreeAs(c.ns, c.version)));
  }
}

// The text of the module `module` of the fixture's tree.
std::string moduleCode(const std::string& module) {
  const ModuleInfo* m = findModule(keptTree(), module);
  return m == nullptr ? "no module " + module : codeText(*m);
}

// Every route by which a wrapper would copy a boxed value it does not own:
// for the match information, whose copy shares the string C keeps in it,
// each is refused with the table's reason, its GValue conversion left out,
// and a value whose copies the table does not refuse cannot hold kept
// memory; for OtherInfo, which the table does not list, each is written.
TEST(CFactForms, NoCopyOfAValueWhoseCopySharesWhatCKeeps) {
  const std::string copy = "A copy of GMatchInfo cannot be made: a copy is a second reference";
  const std::string holder = "a copy of which the table of C facts does not refuse";
  struct Route {
    const char* module;
    const char* refused;  // the line that says it is not written
    const std::string& reason;
    const char* writtenModule;
    const char* written;  // a line of the route written for OtherInfo
  } routes[] = {
      {"Functions", "-- XXX Could not generate function peek_matchinfo", copy, "Functions",
       "-- function peek_otherinfo"},
      {"Functions", "-- XXX Could not generate function last_matchinfo", copy, "Functions",
       "-- function last_otherinfo"},
      {"Functions", "-- XXX Could not generate function all_matchinfo", copy, "Functions",
       "-- function all_otherinfo"},
      {"Callbacks", "-- XXX Could not generate callback wrapper for MatchInfoMaker", copy,
       "Callbacks", "wrap_OtherInfoMaker ::"},
      {"Structs.MatchInfoHolder", "-- XXX Skipped attribute for \"MatchInfoHolder:info\"", copy,
       "Structs.OtherInfoHolder", "getOtherInfoHolderInfo ::"},
      {"Objects.MatchInfoKeeper",
       "-- XXX Generation of property \"info\" of object \"MatchInfoKeeper\" failed.", copy,
       "Objects.OtherInfoKeeper", "getOtherInfoKeeperInfo ::"},
      {"Structs.MatchInfo", "-- No conversion to and from a GValue:", "", "Structs.OtherInfo",
       "instance B.GValue.IsGValue (Maybe OtherInfo) where"},
      {"Functions", "-- XXX Could not generate function regex_match_full", holder, "Functions",
       "-- function regex_match_all"},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.refused);
    const std::string code = moduleCode(r.module);
    const std::size_t at = code.find(r.refused);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(code.substr(at, 400).find(r.reason), std::string::npos);
    EXPECT_NE(moduleCode(r.writtenModule).find(r.written), std::string::npos);
  }
  EXPECT_EQ(moduleCode("Structs.MatchInfo").find("IsGValue"), std::string::npos);
  EXPECT_NE(bindingOf("Functions", "-- function regex_match_all").find("gi'wrapBoxedKeeping"),
            std::string::npos);
}

// A boxed value the table says C keeps, given back: no row of that kind
// speaks of one, and the wrapper neither copies it nor wraps it unowned.
TEST(CFactForms, AKeptResultOfABoxedTypeIsRefused) {
  const std::string code = moduleCode("Functions");
  const std::size_t at = code.find("-- XXX Could not generate function type_class_peek");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(code.substr(at, 400).find("which the wrapper can wrap unowned only when it is a "
                                      "structure of no boxed type"),
            std::string::npos)
      << code.substr(at, 400);
}

TEST(CFactForms, PassGhcsTypeCheck) {
  KeptNamespaces n;
  std::vector<ModuleText> texts;
  const auto add = [&](const std::string& ns, const ModuleInfo& root) {
    for (ModuleText& t : moduleTexts(root)) texts.push_back(std::move(t));
    texts.push_back(
        {"GI/" + ns + "/Config.hs", configModuleText(ns, std::nullopt, listModuleTree(root))});
  };
  add("GObject", generateTree(n.gobject));
  add("GLib", generateTree(n.glib));
  add("Gio", keptTree());
  TempDir dir;
  EXPECT_EQ("", typeCheck(texts, dir.path(), true));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
