// Rows of the table of C facts under overrides that change what a row
// keys or names: a type's or callback type's c:type renamed, its GType
// taken away, a callback's arguments swapped, and a holder a GIR hands
// over. A row keyed by a C type follows the C type the unedited GIR
// declares, which is the C type C uses, whatever the overrides call it; a
// row whose arguments the overrides moved refuses what it speaks of, in
// every form; a holder handed over to C is no holder the wrapper can hold
// anything with after the call. Each case generates through the command
// and ends in its one line, or in modules where the row is applied, which
// GHC type-checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostileGir.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::param;
using test::voidResult;
using namespace test::hostile;

std::string field(const std::string& name, const std::string& type) {
  return "<field name=\"" + name + "\" writable=\"1\"><type name=\"" + type + "\" c:type=\"" +
         type + "\"/></field>";
}

std::string boxedRecord(const std::string& name, const std::string& getType) {
  return "<record name=\"" + name + "\" c:type=\"G" + name + "\" glib:type-name=\"G" + name +
         "\" glib:get-type=\"" + getType + "\">" + field("ref_count", "gint") +
         field("flags", "gint") + "</record>";
}

// GLib's reference-counted channel and byte array, of boxed types whose copy
// is a new reference to the block it is given, in a namespace of GLib's
// library; and GObject's signal group, whose handlers C keeps for the life
// of the group, handed over to C by a GIR that says so of the group.
const std::string kChannel =
    boxedRecord("IOChannel", "g_io_channel_get_type") +
    boxedRecord("ByteArray", "g_byte_array_get_type") +
    "<callback name=\"Handler\" c:type=\"GCallback\">" + voidResult() +
    "</callback>"
    "<class name=\"SignalGroup\" c:type=\"GSignalGroup\" parent=\"GObject.Object\" "
    "glib:type-name=\"GSignalGroup\" glib:get-type=\"g_signal_group_get_type\">"
    "<method name=\"connect_swapped\" c:identifier=\"g_signal_group_connect_swapped\">" +
    voidResult() +
    "<parameters><instance-parameter name=\"self\" transfer-ownership=\"full\"><type "
    "name=\"SignalGroup\" c:type=\"GSignalGroup*\"/></instance-parameter>" +
    param("detailed_signal", "utf8", "const gchar*") +
    param("c_handler", "Handler", "GCallback", " scope=\"async\" closure=\"2\"") +
    param("data", "gpointer", "gpointer", " nullable=\"1\"") + "</parameters></method></class>";

// GTK's drop function of tree view columns, C calling it with NULL for the
// columns before and after the place of the drop, in a namespace of GTK 3's
// library.
std::string object(const std::string& name) {
  return "<class name=\"" + name + "\" c:type=\"Gtk" + name + "\" parent=\"GObject.Object\" " +
         "glib:type-name=\"Gtk" + name + "\" glib:get-type=\"gtk_" + name + "_get_type\"/>";
}
std::string column(const std::string& name) {
  return param(name, "TreeViewColumn", "GtkTreeViewColumn*");
}
const std::string kDrop =
    object("TreeView") + object("TreeViewColumn") +
    "<callback name=\"TreeViewColumnDropFunc\" c:type=\"GtkTreeViewColumnDropFunc\">"
    "<return-value transfer-ownership=\"none\"><type name=\"gboolean\" c:type=\"gboolean\"/>"
    "</return-value><parameters>" +
    param("tree_view", "TreeView", "GtkTreeView*") + column("column") + column("prev_column") +
    column("next_column") + param("data", "gpointer", "gpointer", " closure=\"4\"") +
    "</parameters></callback>";

const std::string kChannelAt = "GModule@namespace/IOChannel@record";
const std::string kDropAt = "Gdk@namespace/TreeViewColumnDropFunc@callback";
const std::string kRenamed = "set-attr " + kChannelAt +
                             " c:type GIOChannelX\n"
                             "set-attr GModule@namespace/ByteArray@record c:type GByteArrayX\n";
const std::string kNoGType = kRenamed + "delete-attr " + kChannelAt + " glib:get-type\n";
const std::string kArgs = "set-attr " + kDropAt + "/@parameters/";
const std::string kSwapped = kArgs + "column@parameter name tmp\n" + kArgs +
                             "prev_column@parameter name column\n" + kArgs +
                             "tmp@parameter name prev_column\n";

std::string noZeroFilled(const std::string& reason) {
  return "-- No zero-filled constructor: " + reason + ".";
}
std::string givesBackTheBlock(const std::string& copy) {
  return noZeroFilled("its copy (" + copy +
                      ") gives back the block it is given, which is freed after the copy");
}
const std::string kChannelReference = givesBackTheBlock("g_io_channel_ref");
const std::string kArrayReference = givesBackTheBlock("g_byte_array_ref");

// The drop function as C calls it: the columns C may pass NULL for are
// checked and given to the caller's function as Maybe values.
const std::string kMaybeColumns =
    "type TreeViewColumnDropFunc =\n    Gdk.TreeView.TreeView\n    -> Gdk.TreeViewColumn."
    "TreeViewColumn\n    -> Maybe Gdk.TreeViewColumn.TreeViewColumn\n    -> Maybe "
    "Gdk.TreeViewColumn.TreeViewColumn\n";

const std::vector<Case> kRowCases = {
    {"RowsKeyedByACTypeTheOverridesRename",
     {{"GModule-2.0", {"GObject-2.0"}, kChannel, "libglib-2.0.so.0,libgobject-2.0.so.0"},
      {"Gdk-3.0", {"GObject-2.0"}, kDrop, "libgobject-2.0.so.0"}},
     {// The row follows the C type the GIR declares, not the one the overrides give.
      {"GModule-2.0",
       kRenamed,
       0,
       "",
       {kChannelReference, kArrayReference},
       {"newZeroIOChannel", "newZeroByteArray"}},
      {"Gdk-3.0",
       "set-attr " + kDropAt + " c:type GtkTreeViewColumnDropFuncX\n",
       0,
       "",
       {kMaybeColumns, "dynamic_TreeViewColumnDropFunc", "wrap_TreeViewColumnDropFunc"}},
      // Bound without its boxed type: by its boxed type's copy, or refused.
      {"GModule-2.0",
       kNoGType,
       0,
       "",
       {"-- Not implemented: GIOChannel is bound without a boxed type, so a value of it would "
        "be copied byte for byte and freed with g_free, but the table of C facts says its copy "
        "is a new reference to it or shares its memory: name its copy and free functions in "
        "the overrides."},
       {"newZeroIOChannel"},
       false},
      {"GModule-2.0",
       kNoGType + "namespace GModule\nalloc-info IOChannel copy=g_io_channel_ref "
                  "free=g_io_channel_unref\n",
       0,
       "",
       {kChannelReference, "instance BoxedPtr IOChannel where"},
       {"newZeroIOChannel"},
       false},
      // Neither C's call of the drop function nor a call through a pointer
      // to it can follow a row whose argument the overrides moved.
      {"Gdk-3.0",
       kSwapped,
       0,
       "",
       {"-- XXX Could not generate callback wrapper for TreeViewColumnDropFunc\n-- Bad "
        "introspection data: The overrides rename or move the arguments of "
        "GtkTreeViewColumnDropFunc, but the table of C facts speaks of C's “prev_column”, which "
        "they name “column”.\n"},
       {"dynamic_TreeViewColumnDropFunc", "wrap_TreeViewColumnDropFunc"},
       false}}},
    {"AHolderHandedOverToC",
     {{"GModule-2.0", {"GObject-2.0"}, kChannel, "libglib-2.0.so.0,libgobject-2.0.so.0"}},
     {{"GModule-2.0",
       "",
       0,
       "",
       {"-- XXX Could not generate method SignalGroup::connect_swapped\n-- Bad introspection "
        "data: The table of C facts says of “c_handler” of g_signal_group_connect_swapped that "
        "C calls it for as long as its holder lives, but its holder “self” is handed over to C "
        "(transfer “full”).\n"},
       {"signalGroupConnectSwapped ::"},
       false}}},
};

TEST(HostileRows, FollowTheCTypesTheGirDeclaresOrAreRefusedInOneLine) {
  runCases(kRowCases);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
