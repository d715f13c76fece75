// GIR files that g-ir-compiler accepts, generated through the command
// alone and together with the namespaces that include them: namespaces that
// would write one module tree or be one package, includes that form a
// cycle, overrides that rename or remove a type others derive from or the
// included namespace itself, closure positions that name no user data, a
// property of a callback type, functions the table of C facts has rows of
// that a GIR or the overrides give another signature or shape, libraries
// that do not load, and a namespace included at two versions. Each row writes its GIR files,
// compiles their typelibs with g-ir-compiler (a cycle's closing include is written
// after, as g-ir-compiler takes it only from a typelib compiled before) and
// runs `corvane generate`, expecting its exit status and its one line on
// standard error; a run that succeeds writes what the row names, and every
// module it writes, with those of the small GLib, GObject and Gio it loads,
// passes GHC's type check against the stand-in of the run-time library.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "HostileGir.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::param;
using test::voidResult;
using namespace test::hostile;

namespace fs = std::filesystem;

std::string cls(const std::string& ns, const std::string& name, const std::string& parent,
                const std::string& body = "") {
  return "<class name=\"" + name + "\" c:type=\"" + ns + name + "\" parent=\"" + parent +
         "\" glib:type-name=\"" + ns + name + "\" glib:get-type=\"x_" + name + "_get_type\">" +
         body + "</class>";
}

std::string iface(const std::string& ns, const std::string& name, const std::string& body = "") {
  return "<interface name=\"" + name + "\" c:type=\"" + ns + name + "\" glib:type-name=\"" + ns +
         name + "\" glib:get-type=\"x_" + name + "_get_type\">" + body + "</interface>";
}

std::string implements(const std::string& name) {
  return "<implements name=\"" + name + "\"/>";
}

const std::string kRename = "set-attr Ren@namespace/Base@class name Based\n";

// A class, a class derived from it, an interface with a class that
// implements it; and, including them, a class derived from the first that
// implements the interface.
const std::vector<Gir> kRenamed = {
    {"Ren",
     {"GObject-2.0"},
     cls("Ren", "Base", "GObject.Object") + cls("Ren", "Sub", "Base") + iface("Ren", "Iface") +
         cls("Ren", "Impl", "GObject.Object", implements("Iface")) +
         cls("Ren", "Lone", "GObject.Object"),
     "libgobject-2.0.so.0"},
    {"Main",
     {"Ren-1.0"},
     cls("Main", "Deriv", "Ren.Base", implements("Ren.Iface")),
     "libgobject-2.0.so.0"},
};

std::string refusedFunction(const std::string& name, const std::string& reason) {
  return "-- XXX Could not generate function " + name + "\n\n-- Bad introspection data: " + reason +
         "\n";
}

// A function taking a callback of the scope given, its user data at
// `closure`, and `rest`.
std::string taking(const std::string& name, const std::string& symbol, const std::string& scope,
                   const std::string& closure, const std::string& rest,
                   const std::string& type = "Tick", const std::string& cType = "XTick",
                   const std::string& extra = "") {
  return function(
      name, symbol,
      param("cb", type, cType, " scope=\"" + scope + "\" closure=\"" + closure + "\"" + extra) +
          rest);
}

const std::string kData = param("data", "gpointer", "gpointer");
const std::string kCount = param("n", "gint", "gint");
const std::string kNotify =
    param("notify", "GLib.DestroyNotify", "GDestroyNotify", " scope=\"async\"");
const std::string kTick =
    callback("Tick", "XTick", param("data", "gpointer", "gpointer", " closure=\"0\""));

const std::string kOwn =
    "The closure position of the argument “cb” is its own: it names no user data.";
const std::string kNumber =
    "The closure position of the argument “cb” names the argument “n”, which is no pointer to user "
    "data.";
const std::string kUnread = "The closure position of the argument “cb” is no decimal number.";

std::string closures() {
  const std::string completion = "Gio.AsyncReadyCallback";
  const std::string cCompletion = "GAsyncReadyCallback";
  return kTick + taking("call_own", "g_free", "call", "0", kData) +
         taking("call_number", "g_malloc", "call", "1", kCount) +
         taking("async_number", "g_malloc0", "async", "1", kCount) +
         taking("forever_own", "g_strdup", "forever", "0", "") +
         taking("notified_number", "g_strndup", "notified", "1", kCount + kNotify, "Tick", "XTick",
                " destroy=\"2\"") +
         taking("completion_number", "g_realloc", "async", "1", kCount, completion, cCompletion) +
         taking("completion_own", "g_try_malloc", "async", "0", "", completion, cCompletion) +
         taking("call_empty", "g_try_malloc0", "call", "", kData) +
         taking("call_fullwidth", "g_try_realloc", "call", "３", kData) +
         taking("call_data", "g_strdupv", "call", "1", kData) +
         taking("notified_data", "g_strfreev", "notified", "1", kData + kNotify, "Tick", "XTick",
                " destroy=\"2\"") +
         taking("completion_data", "g_strjoinv", "async", "1", kData, completion, cCompletion);
}

std::string record(const std::string& ns, const std::string& name, const std::string& fields) {
  return "<record name=\"" + name + "\" c:type=\"" + ns + name + "\">" + fields + "</record>";
}

std::string field(const std::string& name, const std::string& type) {
  return "<field name=\"" + name + "\" writable=\"1\"><type name=\"" + type + "\" c:type=\"" +
         type + "\"/></field>";
}

// The renames that are followed where the types are named.
const std::string kFollowed = kRename +
                              "set-attr Ren@namespace/Sub@class parent Based\n"
                              "set-attr Main@namespace/Deriv@class parent Ren.Based\n"
                              "set-attr Ren@namespace/Lone@class name Alone\n";
const std::string kFace = "set-attr Ren@namespace/Iface@interface name Face\n";

// Functions of symbols the table of C facts (load/CFacts.h) has rows of,
// which a GIR gives another signature: each is refused for the row that
// does not fit it, the rest of the namespace is written. A row meets only
// the namespaces of the library it was read from: the functions are in
// GModule 2.0 (GLib's library) and GdkPixdata 2.0 (GdkPixbuf's).
struct Misfit {
  std::string name;
  std::string symbol;
  std::string params;
  std::string reason;
};
const std::string kFacts = "The table of C facts ";
const std::vector<Misfit> kMisfits = {
    {"intern", "g_intern_static_string", param("text", "utf8", "const gchar*"),
     kFacts + "names the argument “string” of g_intern_static_string, which it does not take."},
    // A refusal that does not fit must not leave the function bound.
    {"register", "g_enum_register_static",
     param("name", "utf8", "const gchar*") + param("values", "gpointer", "gpointer"),
     kFacts + "names the argument “const_static_values” of g_enum_register_static, which it does "
              "not take."},
    {"match", "g_regex_match",
     param("string", "utf8", "const gchar*") + param("info", "gpointer", "gpointer"),
     kFacts + "names “match_info” as the holder of “string” of g_regex_match, which it does not "
              "take."},
    // Kept with the result, which there is none of.
    {"from_inline", "gdk_pixbuf_new_from_inline", param("data", "gpointer", "gpointer"),
     kFacts + "names the result of gdk_pixbuf_new_from_inline, which returns nothing."},
};

bool ofPixbuf(const Misfit& m) {
  return m.symbol.starts_with("gdk_pixbuf_");
}

std::vector<Gir> misfits() {
  std::string glib = function("untouched", "g_free", kData);
  std::string pixbuf;
  for (const Misfit& m : kMisfits)
    (ofPixbuf(m) ? pixbuf : glib) += function(m.name, m.symbol, m.params);
  return {{"GModule-2.0", {"GLib-2.0"}, glib, "libglib-2.0.so.0,libgobject-2.0.so.0"},
          {"GdkPixdata-2.0", {"GLib-2.0"}, pixbuf, "libgdk_pixbuf-2.0.so.0"}};
}

std::vector<Generation> misfitsRefused() {
  // The namespace of the shapes below is GModule too: its modules are
  // the ones the type check takes.
  Generation glib{"GModule-2.0", "", 0, "", {"untouched ::"}, {}, false};
  Generation pixbuf{"GdkPixdata-2.0", "", 0, ""};
  for (const Misfit& m : kMisfits) {
    Generation& g = ofPixbuf(m) ? pixbuf : glib;
    g.written.push_back(refusedFunction(m.name, m.reason));
    g.absent.push_back(m.name + " ::");
  }
  return {glib, pixbuf};
}

// Functions of symbols the table of C facts has rows of, whose arguments
// a GIR gives another shape than the one the row's kind acts on (its
// direction, type, scope, or its holder's): each is refused in one line.
// Those of the shape the rows act on are written, as C uses them.
std::string says(const std::string& arg, const std::string& symbol, const std::string& fact,
                 const std::string& but) {
  return kFacts + "says of “" + arg + "” of " + symbol + " that " + fact + ", but " + but + ".";
}

std::string arrayParam(const std::string& name, const std::string& attrs,
                       const std::string& array) {
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\"" + attrs + "><array" +
         array + "><type name=\"guint8\" c:type=\"guchar\"/></array></parameter>";
}

const std::string kUntilCalled = "C keeps it until it calls its holder";
const std::string kWithNotifier = "C frees it with its holder, a notifier C calls once";
const std::string kFlagsCleared = "flags of it are cleared before the call";
const std::string kLater = "“async” says C calls it once, later";
const std::string kFlagsType =
    "<bitfield name=\"Flags\" c:type=\"ShapeFlags\">"
    "<member name=\"static_name\" value=\"64\" c:identifier=\"G_PARAM_STATIC_NAME\"/>"
    "<member name=\"static_nick\" value=\"128\" c:identifier=\"G_PARAM_STATIC_NICK\"/>"
    "<member name=\"static_blurb\" value=\"256\" c:identifier=\"G_PARAM_STATIC_BLURB\"/>"
    "</bitfield>";
const std::string kDestroy =
    param("destroy", "GLib.DestroyNotify", "GDestroyNotify", " scope=\"async\" nullable=\"1\"");
const std::string kBytes =
    arrayParam("data", "", " length=\"1\" zero-terminated=\"0\" c:type=\"const guchar*\"") +
    param("len", "gsize", "gsize");

const std::vector<Misfit> kShapes = {
    {"kept_until_number", "g_markup_parse_context_new",
     param("parser", "gpointer", "gpointer") + param("user_data_dnotify", "gint", "gint"),
     says("parser", "g_markup_parse_context_new", kUntilCalled,
          "its holder “user_data_dnotify” is no callback")},
    {"kept_until_notifier", "g_markup_parse_context_new",
     param("parser", "gpointer", "gpointer") +
         param("handler", "Tick", "XTick", " scope=\"notified\" closure=\"2\" destroy=\"3\"") +
         kData +
         param("user_data_dnotify", "GLib.DestroyNotify", "GDestroyNotify", " scope=\"async\""),
     says("parser", "g_markup_parse_context_new", kUntilCalled,
          "its holder “user_data_dnotify” is the destroy notifier of “handler”")},
    {"kept_until_callback", "g_markup_parse_context_new",
     param("parser", "Tick", "XTick", " scope=\"call\"") +
         param("user_data_dnotify", "GLib.DestroyNotify", "GDestroyNotify", " scope=\"async\""),
     says("parser", "g_markup_parse_context_new", kUntilCalled, "it is a callback")},
    {"flags_out", "g_param_spec_int",
     param("flags", "Flags", "ShapeFlags*", " direction=\"out\" caller-allocates=\"0\""),
     says("flags", "g_param_spec_int", kFlagsCleared, "it is an out-argument")},
    {"flags_inout", "g_param_spec_uint",
     param("flags", "Flags", "ShapeFlags*", " direction=\"inout\" caller-allocates=\"0\""),
     says("flags", "g_param_spec_uint", kFlagsCleared, "it is an in-out argument")},
    {"flags_number", "g_param_spec_long", param("flags", "gint", "gint"),
     says("flags", "g_param_spec_long", kFlagsCleared, "it is of no flags type")},
    {"notifier_call", "g_memory_input_stream_add_data",
     kBytes + param("destroy", "GLib.DestroyNotify", "GDestroyNotify", " scope=\"call\""),
     says("data", "g_memory_input_stream_add_data", kWithNotifier,
          "its holder “destroy” has the scope “call”, where " + kLater)},
    {"once_call", "g_thread_new",
     param("name", "utf8", "const gchar*") +
         param("func", "Tick", "XTick", " scope=\"call\" closure=\"2\"") + kData,
     says("func", "g_thread_new", "C calls it once, after the call",
          "it has the scope “call”, where " + kLater)},
    {"during_notified", "g_queue_clear_full",
     param("queue", "gpointer", "gpointer") +
         param("free_func", "Tick", "XTick", " scope=\"notified\" closure=\"2\" destroy=\"3\"") +
         kData + kNotify,
     says("free_func", "g_queue_clear_full", "C calls it during the call only",
          "it has a destroy notifier of its own")},
    {"handed_inout", "g_tls_password_set_value_full",
     arrayParam("value", " direction=\"inout\" caller-allocates=\"0\"",
                " length=\"1\" zero-terminated=\"0\" c:type=\"guchar*\"") +
         param("length", "gssize", "gssize") + kDestroy,
     says("value", "g_tls_password_set_value_full", kWithNotifier, "it is an in-out argument")},
    {"freed_out", "g_queue_free",
     param("queue", "gpointer", "gpointer*", " direction=\"out\" caller-allocates=\"0\""),
     says("queue", "g_queue_free", "C frees it", "it is an out-argument")},
    {"kept_for_good_out", "g_main_context_add_poll",
     param("fd", "gpointer", "gpointer*", " direction=\"out\" caller-allocates=\"0\"") +
         param("priority", "gint", "gint"),
     says("fd", "g_main_context_add_poll", "C keeps it for good, as it keeps its own",
          "it is an out-argument")},
    {"sibling_out", "g_intern_static_string",
     param("string", "utf8", "gchar**", " direction=\"out\" caller-allocates=\"0\""),
     says("string", "g_intern_static_string", "C keeps it for good, where its sibling copies it",
          "it is an out-argument")},
    {"kept_in_inout", "g_regex_match",
     param("string", "utf8", "const gchar*") + param("match_info", "gpointer", "gpointer*",
                                                     " direction=\"inout\" caller-allocates=\"0\""),
     says("string", "g_regex_match", "C keeps its memory in its holder",
          "its holder “match_info” is an in-out argument")},
    {"completion_number", "g_dbus_proxy_call", param("callback", "gint", "gint"),
     says("callback", "g_dbus_proxy_call",
          "C calls it once the operation completes, having copied what it was lent",
          "it is no callback")},
};

// Of the shapes the rows act on: written (by their wrappers' names).
const std::vector<std::pair<std::string, std::string>> kFitting = {
    {"spec", function("spec", "g_param_spec_int", param("flags", "Flags", "ShapeFlags"))},
    {"clearQueue",
     function("clear_queue", "g_queue_clear_full",
              param("queue", "gpointer", "gpointer") +
                  param("free_func", "Tick", "XTick", " scope=\"async\" closure=\"2\"") + kData)},
    // The context it returns, a boxed value, is what the notifier releases
    // the values kept with it with.
    {"parse",
     "<record name=\"Context\" c:type=\"ShapeContext\" glib:type-name=\"ShapeContext\" "
     "glib:get-type=\"shape_context_get_type\"/>"
     "<function name=\"parse\" c:identifier=\"g_markup_parse_context_new\">"
     "<return-value transfer-ownership=\"full\"><type name=\"Context\" "
     "c:type=\"ShapeContext*\"/></return-value><parameters>" +
         param("parser", "utf8", "const gchar*") +
         param("user_data_dnotify", "GLib.DestroyNotify", "GDestroyNotify", " scope=\"async\"") +
         "</parameters></function>"},
    {"add", function("add", "g_memory_input_stream_add_data", kBytes + kDestroy)},
    // A length and no zero-terminated: the length is the list's.
    {"encode", function("encode", "g_base64_encode",
                        arrayParam("data", "", " length=\"1\" c:type=\"const guchar*\"") +
                            param("len", "gsize", "gsize"))},
};

// The functions of GLib's symbols are in GModule 2.0, and Pango's in
// PangoOT 1.0: namespaces of the libraries whose rows they meet.
std::vector<Gir> shapes() {
  std::string body = kTick + kFlagsType;
  for (const Misfit& m : kShapes) body += function(m.name, m.symbol, m.params);
  for (const auto& [name, text] : kFitting) body += text;
  // The result of a call C hands over the container of, no container.
  const std::string pango =
      "<function name=\"reorder\" c:identifier=\"pango_reorder_items\"><return-value "
      "transfer-ownership=\"full\"><type name=\"utf8\" c:type=\"gchar*\"/></return-value>"
      "<parameters>" +
      kData + "</parameters></function>";
  return {{"GModule-2.0",
           {"Gio-2.0", "GLib-2.0"},
           body,
           "libglib-2.0.so.0,libgobject-2.0.so.0,libgio-2.0.so.0"},
          {"PangoOT-1.0", {"GLib-2.0"}, pango, "libpango-1.0.so.0"}};
}

std::vector<Generation> shapesRefusedOrWritten() {
  Generation g{"GModule-2.0", "", 0, ""};
  for (const Misfit& m : kShapes) {
    g.written.push_back(refusedFunction(m.name, m.reason));
    g.absent.push_back(m.name + " ::");
  }
  Generation pango{"PangoOT-1.0", "", 0, ""};
  pango.written.push_back(refusedFunction(
      "reorder", kFacts +
                     "says of the result of pango_reorder_items that C hands over the container "
                     "it returns but not its elements, but it is no container."));
  for (const auto& [name, text] : kFitting) g.written.push_back(name + " ::");
  // Without zero-terminated, the array's length is the list's, and the
  // caller gives no other.
  g.written.push_back(
      "    ByteString\n    -> m ()\nencode data_ = liftIO $ do\n"
      "    let len = fromIntegral $ B.length data_\n");
  return {g, pango};
}

// A namespace whose shared libraries do not load (a library in a prefix
// the loader does not search): each that does not is one line, and a
// namespace none of whose libraries loads ends the run, whether it is
// generated or included.
const std::string kNoSuch = "libcorvane-no-such-library.so.0";
const std::string kCannotOpen = "\"" + kNoSuch + "\": " + kNoSuch +
                                ": cannot open shared object file: No such file or directory";
const std::string kNoLibrary =
    "No shared library of the “Nolib-1.0” typelib loads, so none of "
    "its functions could be bound: " +
    kCannotOpen + "\n";

// The record C keeps the parameters' pointers in, as GLib declares it, a
// reference-counted channel and an opaque match information with their
// boxed types, and a function of each.
std::string instance(const std::string& name, const std::string& type) {
  return "<instance-parameter name=\"" + name + "\" transfer-ownership=\"none\"><type name=\"" +
         type + "\" c:type=\"G" + type + "*\"/></instance-parameter>";
}
const std::string kRowRecords =
    "<record name=\"UriParamsIter\" c:type=\"GUriParamsIter\">" + field("dummy0", "gint") +
    "<method name=\"init\" c:identifier=\"g_uri_params_iter_init\">" + voidResult() +
    "<parameters>" + instance("iter", "UriParamsIter") + param("params", "utf8", "const gchar*") +
    param("length", "gssize", "gssize") + param("separators", "utf8", "const gchar*") +
    param("flags", "gint", "gint") +
    "</parameters></method></record>"
    "<record name=\"IOChannel\" c:type=\"GIOChannel\" glib:type-name=\"GIOChannel\" "
    "glib:get-type=\"g_io_channel_get_type\">" +
    field("ref_count", "gint") +
    "<method name=\"ref\" c:identifier=\"g_io_channel_ref\"><return-value "
    "transfer-ownership=\"full\"><type name=\"IOChannel\" c:type=\"GIOChannel*\"/>"
    "</return-value><parameters>" +
    instance("channel", "IOChannel") +
    "</parameters></method></record>"
    "<record name=\"MatchInfo\" c:type=\"GMatchInfo\" glib:type-name=\"GMatchInfo\" "
    "glib:get-type=\"g_match_info_get_type\"/>" +
    function("take_channel", "g_io_channel_unref", param("channel", "IOChannel", "GIOChannel*")) +
    function("take_match", "g_match_info_unref", param("info", "MatchInfo", "GMatchInfo*"));

const std::string kIter =
    "set-attr GModule@namespace/UriParamsIter@record/init@method/@parameters/";
const std::string kSwapped = kIter + "params@parameter name tmp\n" + kIter +
                             "separators@parameter name params\n" + kIter +
                             "tmp@parameter name separators\n";
const std::string kPlain =
    "delete-attr GModule@namespace/IOChannel@record glib:get-type\n"
    "delete-attr GModule@namespace/MatchInfo@record glib:get-type\n";
const std::string kNotBoxed = " is bound without a boxed type, so a value of it would be ";
const std::string kReference =
    ", but the table of C facts says its copy is a new reference to it or shares its memory: "
    "name its copy and free functions in the overrides.";

std::string refusedMethod(const std::string& name, const std::string& error) {
  return "-- XXX Could not generate method " + name + "\n-- " + error + "\n";
}

// Enumeration and flags types without a GType, properties of them.
const std::string kUnregistered =
    "<enumeration name=\"Mode\" c:type=\"PropEMode\"><member name=\"a\" value=\"0\" "
    "c:identifier=\"PROPE_A\"/></enumeration>"
    "<bitfield name=\"Bits\" c:type=\"PropEBits\"><member name=\"b\" value=\"1\" "
    "c:identifier=\"PROPE_B\"/></bitfield>" +
    cls("PropE", "Holder", "GObject.Object",
        "<property name=\"mode\" writable=\"1\" transfer-ownership=\"none\"><type "
        "name=\"Mode\" c:type=\"PropEMode\"/></property>"
        "<property name=\"bits\" writable=\"1\" transfer-ownership=\"none\"><type "
        "name=\"Bits\" c:type=\"PropEBits\"/></property>"
        "<property name=\"count\" writable=\"1\" transfer-ownership=\"none\"><type "
        "name=\"gint\" c:type=\"gint\"/></property>");

std::string unregistered(const std::string& property, const std::string& kind,
                         const std::string& type) {
  return "-- XXX Generation of property \"" + property +
         "\" of object \"Holder\" failed.\n-- Not implemented: The " + kind + " type PropE." +
         type + " of the property has no GType: its values cannot go through a GValue.\n";
}

const std::vector<Case> kCases = {
    {"LibrariesThatDoNotLoad",
     {{"Nolib", {}, function("frob", "g_free", kData), kNoSuch},
      {"Halflib", {}, function("frob", "g_free", kData), "libglib-2.0.so.0," + kNoSuch},
      {"Uses", {"Nolib-1.0"}, function("frob", "g_free", kData)}},
     {{"Nolib", "", 1, kNoLibrary},
      {"Uses", "", 1, kNoLibrary},
      {"Halflib",
       "",
       0,
       "A shared library of the “Halflib-1.0” typelib does not load, so its functions are not "
       "bound: " +
           kCannotOpen + "\n",
       {"frob ::"}}}},
    {"ANamespaceReachedAtTwoVersions",
     {{"Ver", {}, ""},
      {"Ver-2.0", {}, ""},
      {"Mid", {"Ver-2.0"}, ""},
      {"Two", {"Ver-1.0"}, "", "libglib-2.0.so.0", {"Mid-1.0"}},
      {"Both", {"Ver-1.0"}, "", "libglib-2.0.so.0", {"Ver-2.0"}}},
     {{"Two", "", 1,
       "The includes reach the namespace \"Ver\" at two versions, 1.0 through Two-1.0 -> Ver-1.0 "
       "and 2.0 through Two-1.0 -> Mid-1.0 -> Ver-2.0: no namespace can load both.\n"},
      {"Both", "", 1,
       "The includes reach the namespace \"Ver\" at two versions, 1.0 through Both-1.0 -> "
       "Ver-1.0 and 2.0 through Both-1.0 -> Ver-2.0: no namespace can load both.\n"}}},
    // Its modules are the ones of another case's GModule, apart: none goes
    // through the type check.
    {"RowsUnderOverridesAndOtherShapes",
     {{"GModule-2.0", {"GLib-2.0"}, kRowRecords, "libglib-2.0.so.0,libgobject-2.0.so.0"},
      {"PropE", {"GObject-2.0"}, kUnregistered, "libgobject-2.0.so.0"}},
     {{"GModule-2.0",
       "",
       0,
       "",
       {"gi'keepInDataset", "iOChannelRef ::", "takeChannel ::", "takeMatch ::"},
       {},
       false},
      // The row follows C's argument, not the name the overrides give.
      {"GModule-2.0",
       kSwapped,
       0,
       "",
       {refusedMethod("UriParamsIter::init",
                      "Bad introspection data: The overrides rename or move the arguments of "
                      "g_uri_params_iter_init, but the table of C facts speaks of C's “params”, "
                      "which they name “separators”.")},
       {"gi'keepInDataset"},
       false},
      {"GModule-2.0",
       kIter + "params@parameter transfer-ownership full\n",
       0,
       "",
       {refusedMethod("UriParamsIter::init",
                      "Bad introspection data: The table of C facts says of “params” of "
                      "g_uri_params_iter_init that C keeps pointers into it in its holder until it "
                      "is set again, but it is handed over to C (transfer “full”).")},
       {"gi'keepInDataset"},
       false},
      // A boxed holder's release never destroys the dataset of its address.
      {"GModule-2.0",
       "set-attr GModule@namespace/UriParamsIter@record glib:get-type g_strv_get_type\n",
       0,
       "",
       {refusedMethod("UriParamsIter::init",
                      "Not implemented: C keeps pointers into “params” in a value whose release "
                      "does not free what its address keeps in GLib's dataset under "
                      "\"g_uri_params_iter_init params\".")},
       {"gi'keepInDataset"},
       false},
      {"GModule-2.0",
       kPlain,
       0,
       "",
       {"-- Not implemented: GIOChannel" + kNotBoxed +
            "copied byte for byte and freed with g_free" + kReference,
        "-- Not implemented: GMatchInfo" + kNotBoxed + "taken as its own copy and never freed" +
            kReference},
       {"iOChannelRef ::", "takeChannel ::", "takeMatch ::"},
       false},
      {"GModule-2.0",
       kPlain + "namespace GModule\nalloc-info IOChannel copy=g_io_channel_ref "
                "free=g_io_channel_unref\n",
       0,
       "",
       {"iOChannelRef ::", "takeChannel ::"},
       {"takeMatch ::"},
       false},
      {"PropE",
       "",
       0,
       "",
       {unregistered("mode", "enumeration", "Mode"), unregistered("bits", "flags", "Bits"),
        "getHolderCount ::"}}}},

    {"NamespacesOfOneModuleTreeOrPackage",
     {{"Kq", {}, record("Kq", "Big", field("a", "gint64") + field("b", "gint64"))},
      {"kq", {}, record("kq", "Big", field("a", "gint32"))},
      {"Both",
       {"Kq-1.0", "kq-1.0"},
       function("take", "g_free", param("a", "Kq.Big", "KqBig*") + param("b", "kq.Big", "kqBig*"))},
      {"Kq_3", {}, record("Kq_3", "Small", field("a", "gint32"))},
      {"Kq3", {"Kq_3-1.0"}, function("take", "g_free", param("a", "Kq_3.Small", "Kq_3Small*"))},
      {"kq_3", {"Kq_3-1.0"}, ""}},
     {{"Kq", "", 0, "", {"getBigB ::"}},
      {"kq", "", 0, "", {"getBigA ::"}, {"getBigB ::"}, false},
      {"Both", "", 1,
       "The namespaces \"Kq\" 1.0 and \"kq\" 1.0 would both write the modules GI.Kq: no namespace "
       "can load both.\n"},
      {"Kq_3", "", 0, "", {"getSmallA ::"}},
      {"Kq3", "", 1,
       "The namespaces \"Kq3\" 1.0 and \"Kq_3\" 1.0 would both be the package gi-kq3: no "
       "namespace can load both.\n"},
      {"kq_3", "", 1,
       "The namespaces \"kq_3\" 1.0 and \"Kq_3\" 1.0 would both write the modules GI.Kq_3: no "
       "namespace can load both.\n"}}},
    {"IncludesThatFormACycle",
     {{"CyB", {}, "", "libglib-2.0.so.0", {"CyA-1.0"}},
      {"CyA", {"CyB-1.0"}, ""},
      {"CyTop", {"CyA-1.0"}, ""},
      {"CySelf", {}, "", "libglib-2.0.so.0", {"CySelf-1.0"}},
      {"CyC", {}, record("CyC", "Point", field("x", "gint32"))},
      {"CyD", {"CyC-1.0"}, function("take", "g_free", param("p", "CyC.Point", "CyCPoint*"))}},
     {{"CyA", "", 1, "Cycle in the includes: CyA-1.0 -> CyB-1.0 -> CyA-1.0\n"},
      {"CyB", "", 1, "Cycle in the includes: CyB-1.0 -> CyA-1.0 -> CyB-1.0\n"},
      {"CyTop", "", 1, "Cycle in the includes: CyA-1.0 -> CyB-1.0 -> CyA-1.0\n"},
      {"CySelf", "", 1, "Cycle in the includes: CySelf-1.0 -> CySelf-1.0\n"},
      {"CyC", "", 0, "", {"getPointX ::"}},
      {"CyD", "", 0, "", {"CyC.Point.Point"}}}},
    {"OverridesTakingAwayATypeOthersName",
     kRenamed,
     {{"Ren", kRename, 1,
       "The overrides rename Ren.Base to Ren.Based, yet Ren.Sub names Ren.Base as its parent "
       "class: rename it there too, or keep the name Ren.Base.\n"},
      {"Ren", kFace, 1,
       "The overrides rename Ren.Iface to Ren.Face, yet Ren.Impl names Ren.Iface as an interface "
       "it implements: rename it there too, or keep the name Ren.Iface.\n"},
      {"Main", kRename, 1,
       "The overrides rename Ren.Base to Ren.Based, yet Main.Deriv names Ren.Base as its parent "
       "class: rename it there too, or keep the name Ren.Base.\n"},
      {"Main", "delete-node Ren@namespace/Base@class\n", 1,
       "The overrides leave no Ren.Base, yet Main.Deriv names it as its parent class and cannot "
       "be bound without it: remove Main.Deriv too, or keep Ren.Base.\n"},
      {"Main", "set-attr Ren@namespace name Other\n", 1,
       "The overrides rename the included namespace \"Ren\" to \"Other\", but its typelib and "
       "the namespaces including it know it as \"Ren\": keep that name.\n"},
      {"Ren", "set-attr Ren@namespace name Other\n", 1,
       "Got unexpected namespace \"Other\" when parsing \"Ren\".\n"},
      {"Ren",
       kFollowed,
       0,
       "",
       {"newtype Based = Based", "newtype Alone = Alone"},
       {"newtype Base = Base"}},
      {"Main", kFollowed, 0, "", {"Ren.Based.Based"}, {"Ren.Base.Base"}}}},
    {"ClosurePositionsThatNameNoUserData",
     {{"Clo", {"Gio-2.0", "GLib-2.0"}, closures()}},
     {{"Clo",
       "",
       0,
       "",
       {refusedFunction("call_own", kOwn), refusedFunction("call_number", kNumber),
        refusedFunction("async_number", kNumber), refusedFunction("forever_own", kOwn),
        refusedFunction("notified_number", kNumber), refusedFunction("completion_number", kNumber),
        refusedFunction("completion_own", kOwn), refusedFunction("call_empty", kUnread),
        refusedFunction("call_fullwidth", kUnread),
        "callData ::", "notifiedData ::", "completionData ::"}}}},
    {"CFactsThatDoNotFitTheirFunctions", misfits(), misfitsRefused()},
    {"CFactsOnArgumentsOfAnotherShape", shapes(), shapesRefusedOrWritten()},
    {"ACallbackPropertyClearedWithATypedNull",
     {{"Prop",
       {"GObject-2.0"},
       callback("Handler", "PropHandler", param("x", "gint", "gint")) +
           cls("Prop", "Holder", "GObject.Object",
               "<property name=\"handler\" writable=\"1\" transfer-ownership=\"none\"><type "
               "name=\"Handler\" c:type=\"PropHandler\"/></property>"),
       "libgobject-2.0.so.0"}},
     {{"Prop",
       "",
       0,
       "",
       {"clearHolderHandler obj = liftIO $ B.Properties.setObjectPropertyCallback obj "
        "\"handler\" (FP.nullFunPtr :: FunPtr Prop.Callbacks.C_Handler)"}}}},
};

TEST(HostileNamespaces, RefusedInOneLineOrWrittenAsGhcTypeChecksThem) {
  runCases(kCases);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
