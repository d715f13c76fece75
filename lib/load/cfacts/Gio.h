// The facts of the table of C facts (load/CFacts.h) about the functions of GIO
// (glib2.0) checked against its sources, each with its reason. Its rows may
// come in any order, but those of one symbol in argument order: the table sorts
// them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"
#include "load/cfacts/Reasons.h"

namespace corvane::cfacts {

using K = CFactKind;

// A zlib converter points its stream at the buffers it is given
// (gio/gzlibcompressor.c:379-383, gio/gzlibdecompressor.c:331-335) and
// leaves the pointers there when it returns; zlib reads them only inside
// deflate and inflate, which every conversion calls after pointing them
// again, and neither reset, the gzip header nor the end of the stream reads
// them. The streams that convert hand the caller's buffer to the converter
// and copy what they keep of it into buffers of their own
// (gio/gconverteroutputstream.c:431, 503;
// gio/gconverterinputstream.c:437).
inline constexpr std::string_view kConvertedInput =
    "C keeps it only until the call returns (gio/gzlibcompressor.c:379)";
inline constexpr std::string_view kConvertedOutput =
    "C keeps it only until the call returns (gio/gzlibcompressor.c:382)";

// GDBus passes a handler the sender of the message it serves
// (g_dbus_message_get_sender, gio/gdbusmessage.c:3229-3233), a header that
// a message on a peer-to-peer connection does not carry.
inline constexpr std::string_view kPeerSender =
    "a message on a peer-to-peer connection has no sender (gio/gdbusmessage.c:3232)";

// What GIO gives back of its file attributes and extension points without
// its ownership.
inline constexpr std::string_view kAttributeInfo =
    "a name the list keeps and two numbers, in an element of the list's array, which moves "
    "as the list grows (gio/gfileattribute.c:949, 988): the copy is the value";
inline constexpr std::string_view kExtensionPoint =
    "C gives back an entry of the registry of extension points, kept for good "
    "(gio/giomodule.c:1411, 1435)";

inline constexpr std::array kGioFacts{
    // GDBus calls the dispatch function of a subtree for every call of a
    // node it serves and keeps the vtable it returns (the GIR: transfer
    // none) for the calls that follow (gio/gdbusconnection.c), long after
    // the handler's value may be gone.
    CFact{"GDBusSubtreeDispatchFunc", "", K::Refused, "",
          "C keeps the vtable it returns for the calls that follow, which the handler's value "
          "does not outlive"},
    CFact{"g_converter_convert", "inbuf", K::Copied, "", kConvertedInput},
    CFact{"g_converter_convert", "outbuf", K::Copied, "", kConvertedOutput},
    CFact{"g_data_output_stream_put_string", "str", K::Copied, "", kConvertedInput},
    // GDBus builds the message of the call before it returns: the names become
    // header values of their own (gio/gdbusmessage.c:3040-3056, set_string_header
    // and set_object_path_header make new GVariants of them), the parameters are
    // referenced (g_dbus_message_set_body, gdbusmessage.c:1181), the list of
    // file descriptors too (gdbusmessage.c:1261), the reply type and the method
    // name are copied into the call's state and the cancellable referenced by
    // its task (gio/gdbusconnection.c:6381-6388, g_dbus_connection_call_internal);
    // a proxy adds only a copy of its destination (gio/gdbusproxy.c:2633-2755,
    // g_dbus_proxy_call_internal). Without a callback it asks for no reply
    // (gdbusconnection.c:6406).
    CFact{"g_dbus_connection_call", "callback", K::CopiedBeforeReturn, "", ""},
    CFact{"g_dbus_connection_call_with_unix_fd_list", "callback", K::CopiedBeforeReturn, "", ""},
    CFact{"g_dbus_proxy_call", "callback", K::CopiedBeforeReturn, "", ""},
    CFact{"g_dbus_proxy_call_with_unix_fd_list", "callback", K::CopiedBeforeReturn, "", ""},
    // The owner and the watcher call their handler with a NULL connection
    // when they could not connect to the bus or the connection was closed
    // (gio/gdbusnameowning.c:165, 598-604; gio/gdbusnamewatching.c:197,
    // 327-329).
    CFact{"GBusNameLostCallback", "connection", K::PassesNull, "",
          "C passes NULL when the connection could not be made or was closed "
          "(gio/gdbusnameowning.c:602)"},
    CFact{"GBusNameVanishedCallback", "connection", K::PassesNull, "",
          "C passes NULL when the connection could not be made or was closed "
          "(gio/gdbusnamewatching.c:327)"},
    CFact{"GDBusInterfaceGetPropertyFunc", "sender", K::PassesNull, "", kPeerSender},
    CFact{"GDBusInterfaceMethodCallFunc", "sender", K::PassesNull, "", kPeerSender},
    CFact{"GDBusInterfaceSetPropertyFunc", "sender", K::PassesNull, "", kPeerSender},
    CFact{"GDBusSubtreeEnumerateFunc", "sender", K::PassesNull, "", kPeerSender},
    // The node is NULL for the root of the subtree (gio/gdbusconnection.c:
    // 6974-6983, 7108-7118), as its docs say.
    CFact{"GDBusSubtreeIntrospectFunc", "sender", K::PassesNull, "", kPeerSender},
    CFact{"GDBusSubtreeIntrospectFunc", "node", K::PassesNull, "",
          "C passes NULL for the root of the subtree (gio/gdbusconnection.c:6975)"},
    // Its docs say so: the last call is given NULL, for a default
    // (gio/gsettings.c:1773).
    CFact{"GSettingsGetMapping", "value", K::PassesNull, "",
          "C passes NULL in its last call, for a default (gio/gsettings.c:1773)"},
    // The task's function is given the task's source object
    // (gio/gtask.c:1454), which g_task_new allows to be NULL.
    CFact{"GTaskThreadFunc", "source_object", K::PassesNull, "",
          "C passes the source object g_task_new was given, which may be NULL "
          "(gio/gtask.c:1454)"},
    // The child's setup function goes to g_spawn_async_with_fds, which calls
    // it in the child only, before it execs (gio/gdesktopappinfo.c:2951-2955;
    // glib/gspawn.c:1819-1821), or nowhere when D-Bus activates the
    // application (gdesktopappinfo.c:3228-3235): the parent never calls it.
    CFact{"g_desktop_app_info_launch_uris_as_manager", "user_setup", K::CalledDuringCall, "", ""},
    CFact{"g_desktop_app_info_launch_uris_as_manager_with_fds", "user_setup", K::CalledDuringCall,
          "", ""},
    // Unregistering the subtree drops its last reference, which schedules
    // the notifier on an idle source that runs once and is removed
    // (gio/gdbusconnection.c:4589, 239-243). It is never called when the
    // registration fails (a subtree already at the path), which keeps
    // nothing of it (gdbusconnection.c:7412-7440), nor when the context is
    // destroyed before the idle runs.
    CFact{"g_dbus_connection_register_subtree", "user_data_free_func", K::CalledOnce, "",
          "C calls it once (gio/gdbusconnection.c:242)"},
    // The cache is keyed by the info itself and holds the names and
    // method, signal and property infos inside it, without a reference, until
    // as many g_dbus_interface_info_cache_release as builds
    // (gio/gdbusintrospection.c:2109-2115, 2151): kept alive for good,
    // the info outlives every entry, once for each info.
    CFact{"g_dbus_interface_info_cache_build", "info", K::KeptForGoodOnce, "", ""},
    // Its docs speak of the file on disk, which it "does not duplicate":
    // the GFile is duplicated by its interface's dup (gio/gfile.c:731-740).
    CFact{"g_file_dup", "file", K::Copied, "",
          "the docs speak of the file on disk; C makes a new GFile (gio/gfile.c:738)"},
    // Stored as a byte-string attribute, a copy (gio/gfileinfo.c).
    CFact{"g_file_info_set_symlink_target", "symlink_target", K::Copied, "",
          "C stores a copy of it as the file's attribute"},
    // GObject points the construction parameters at the values of the block
    // (gobject/gobject.c:2441-2453, an array on the stack) and hands them to
    // the constructor and to set_property for the construction only; the
    // block is stored nowhere.
    CFact{"g_initable_newv", "parameters", K::Copied, "",
          "C keeps it only until the call returns (gobject/gobject.c:2452)"},
    // The stream keeps the block in a GBytes whose free function is the
    // notifier (gio/gmemoryinputstream.c).
    CFact{"g_memory_input_stream_add_data", "data", K::HandedWithNotifier, "destroy", ""},
    CFact{"g_memory_input_stream_new_from_data", "data", K::HandedWithNotifier, "destroy", ""},
    // The bytes of the stream free the block with the notifier when their
    // last reference goes, with the stream (gio/gmemoryinputstream.c:259,
    // 142; glib/gbytes.c:338-339); the stream never hands them out, so they
    // are never stolen. The wrapper's notifier of the copy it hands over
    // (the row of the data, above) runs the caller's once.
    CFact{"g_memory_input_stream_add_data", "destroy", K::CalledOnce, "",
          "C calls it once (glib/gbytes.c:339)"},
    CFact{"g_memory_input_stream_new_from_data", "destroy", K::CalledOnce, "",
          "C calls it once (glib/gbytes.c:339)"},
    CFact{"g_output_stream_write", "buffer", K::Copied, "", kConvertedInput},
    CFact{"g_output_stream_write_all", "buffer", K::Copied, "", kConvertedInput},
    CFact{"g_pollable_output_stream_write_nonblocking", "buffer", K::Copied, "", kConvertedInput},
    CFact{"g_pollable_stream_read", "buffer", K::Copied, "", kConvertedOutput},
    CFact{"g_pollable_stream_write", "buffer", K::Copied, "", kConvertedInput},
    CFact{"g_pollable_stream_write_all", "buffer", K::Copied, "", kConvertedInput},
    // Set as the "ignore-hosts" property, which copies it
    // (gio/gsimpleproxyresolver.c:122, 567: g_strdupv).
    CFact{"g_simple_proxy_resolver_new", "ignore_hosts", K::Copied, "",
          "C copies it (gio/gsimpleproxyresolver.c:567)"},
    // The structure is linked into the global list of resources to register
    // (gio/gresource.c:1418-1422), which later reads its data and writes its
    // resource (gresource.c:1372-1381), until g_static_resource_fini: kept
    // for good, once for each structure.
    CFact{"g_static_resource_init", "static_resource", K::KeptForGoodOnce, "", ""},
    // Set as the "argv" property, whose setter duplicates it
    // (gio/gsubprocess.c:260: g_value_dup_boxed of a string vector); the
    // reading's store is another class's init, not the subprocess's.
    CFact{"g_subprocess_launcher_spawnv", "argv", K::Copied, "",
          "C copies it (gio/gsubprocess.c:260)"},
    // The task calls the notifier on the result when it is finalized, unless
    // the result is NULL or g_task_propagate_pointer took it
    // (gio/gtask.c:671-672, 1766): C may never call it, and never after the
    // task is finalized. A task returns once (gtask.c:1729): a second
    // return is refused, and the task keeps the first notifier.
    CFact{"g_task_return_pointer", "result_destroy", K::KeptWith, "task", ""},
    // A thread of the pool calls the function once, even when the task was
    // cancelled before it started; with return-on-cancel, run_in_thread_sync
    // may return while it still runs (gio/gtask.c:1454, 1512-1519).
    CFact{"g_task_run_in_thread", "task_func", K::CalledOnce, "",
          "C calls it once (gio/gtask.c:1454)"},
    CFact{"g_task_run_in_thread_sync", "task_func", K::CalledOnce, "",
          "C calls it once (gio/gtask.c:1454)"},
    // Called on the data when other data replaces it or the task is
    // finalized (gio/gtask.c:839-840, 668-669).
    CFact{"g_task_set_task_data", "task_data_destroy", K::CalledOnce, "",
          "C calls it once (gio/gtask.c:669)"},
    // Set as the "names" property, whose setter duplicates it
    // (gio/gthemedicon.c:128); the array of the first len names is C's own,
    // freed after (gthemedicon.c:402-411).
    CFact{"g_themed_icon_new_from_names", "iconnames", K::Copied, "",
          "C copies it (gio/gthemedicon.c:128)"},
    // Set with g_object_set as the string-vector property
    // "advertised-protocols" (gio/gtlsconnection.c:294, 869): the value lives
    // only during the setter, which keeps a copy.
    CFact{"g_tls_connection_set_advertised_protocols", "protocols", K::Copied, "",
          "C copies it (gio/gtlsconnection.c:869)"},
    // The password keeps the pointer and frees it with the notifier
    // (gio/gtlspassword.c).
    CFact{"g_tls_password_set_value_full", "value", K::HandedWithNotifier, "destroy", ""},
    // Called on the value when another replaces it or the password is
    // finalized (gio/gtlspassword.c:91-92, 179). The wrapper's notifier of
    // the copy it hands over (the row of the value, above) runs the
    // caller's once.
    CFact{"g_tls_password_set_value_full", "destroy", K::CalledOnce, "",
          "C calls it once (gio/gtlspassword.c:92)"},
    // The boxed types of D-Bus introspection data copy by taking a
    // reference (gio/gdbusintrospection.c:48-57): the copy of a zeroed block
    // is that block.
    CFact{"GDBusAnnotationInfo", "", K::NoZeroedCopy, "",
          "its copy (g_dbus_annotation_info_ref) gives back the block it is given, which is freed "
          "after the "
          "copy"},
    CFact{
        "GDBusArgInfo", "", K::NoZeroedCopy, "",
        "its copy (g_dbus_arg_info_ref) gives back the block it is given, which is freed after the "
        "copy"},
    CFact{"GDBusInterfaceInfo", "", K::NoZeroedCopy, "",
          "its copy (g_dbus_interface_info_ref) gives back the block it is given, which is freed "
          "after the "
          "copy"},
    CFact{"GDBusMethodInfo", "", K::NoZeroedCopy, "",
          "its copy (g_dbus_method_info_ref) gives back the block it is given, which is freed "
          "after the "
          "copy"},
    CFact{"GDBusNodeInfo", "", K::NoZeroedCopy, "",
          "its copy (g_dbus_node_info_ref) gives back the block it is given, which is freed after "
          "the "
          "copy"},
    CFact{"GDBusPropertyInfo", "", K::NoZeroedCopy, "",
          "its copy (g_dbus_property_info_ref) gives back the block it is given, which is freed "
          "after the "
          "copy"},
    CFact{"GDBusSignalInfo", "", K::NoZeroedCopy, "",
          "its copy (g_dbus_signal_info_ref) gives back the block it is given, which is freed "
          "after the "
          "copy"},
    // The other boxed types of GIO that copy by taking a reference
    // (gio/gfileinfo.c:2525; gio/gresource.c:48; gio/gsettingsschema.c:171,
    // 180, 1582).
    CFact{"GFileAttributeMatcher", "", K::NoZeroedCopy, "",
          "its copy (g_file_attribute_matcher_ref) gives back the block it is given, which is "
          "freed after the "
          "copy"},
    CFact{"GResource", "", K::NoZeroedCopy, "",
          "its copy (g_resource_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GSettingsSchema", "", K::NoZeroedCopy, "",
          "its copy (g_settings_schema_ref) gives back the block it is given, which is freed after "
          "the "
          "copy"},
    CFact{"GSettingsSchemaKey", "", K::NoZeroedCopy, "",
          "its copy (g_settings_schema_key_ref) gives back the block it is given, which is freed "
          "after the "
          "copy"},
    CFact{"GSettingsSchemaSource", "", K::NoZeroedCopy, "",
          "its copy (g_settings_schema_source_ref) gives back the block it is given, which is "
          "freed after the "
          "copy"},
    // Structures of no boxed type given back without their ownership: C's
    // own memory, which the wrapper never copies, or a plain value. One that
    // belongs to an argument, whose release may free it, names that argument
    // as its holder.
    CFact{"g_file_attribute_info_list_lookup", "", K::ResultPlain, "", kAttributeInfo},
    CFact{"g_io_extension_point_get_extension_by_name", "", K::ResultKept, "", kExtensionPoint},
    CFact{"g_io_extension_point_implement", "", K::ResultKept, "", kExtensionPoint},
    CFact{"g_io_extension_point_lookup", "", K::ResultKept, "", kExtensionPoint},
    CFact{"g_io_extension_point_register", "", K::ResultKept, "", kExtensionPoint},
    // What C keeps of what a structure points to, though it is lent the
    // structure alone: a value whose type says it points into another, or
    // contents C copies or references, or the caller's own.
    CFact{"g_output_stream_write_bytes", "bytes", K::Copied, "",
          "C copies it (gio/gconverteroutputstream.c:540)"},
    CFact{"g_pollable_source_new_full", "child_source", K::Copied, "",
          "C takes its own reference (glib/gmain.c:1658)"},
    CFact{"g_resource_new_from_data", "data", K::Copied, "",
          "C takes its own reference (subprojects/gvdb/gvdb/gvdb-reader.c:172)"},
    CFact{"g_settings_schema_get_key", "schema", K::Copied, "",
          "C takes its own reference (gio/gsettingsschema.c:1292)"},
    CFact{"g_settings_schema_has_key", "schema", K::Copied, "", kNotTaken},
    CFact{"g_settings_schema_key_get_default_value", "key", K::Copied, "",
          "C takes its own reference (gio/gsettingsschema.c:1783)"},
    CFact{"g_settings_schema_key_get_description", "key", K::Copied, "",
          "C keeps the schema source's text tables in the source (gio/gsettingsschema.c:742)"},
    CFact{"g_settings_schema_key_get_summary", "key", K::Copied, "",
          "C keeps the schema source's text tables in the source (gio/gsettingsschema.c:742)"},
    CFact{"g_settings_schema_list_children", "schema", K::Copied, "", kNotTaken},
    CFact{"g_settings_schema_list_keys", "schema", K::Copied, "", kNotTaken},
    CFact{"g_settings_schema_source_list_schemas", "source", K::Copied, "", kNotTaken},
    CFact{"g_settings_schema_source_lookup", "source", K::Copied, "",
          "C takes its own reference (gio/gsettingsschema.c:454)"},
    CFact{"g_task_return_value", "result", K::Copied, "", kValueCopied},
};

}  // namespace corvane::cfacts
