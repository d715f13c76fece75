// The facts of the table of C facts (load/CFacts.h) about the functions of
// GLib, GObject and GModule (glib2.0; GIO's are in Gio.h), each with its
// reason. Its rows may come in any order, but those of one symbol in argument
// order: the table sorts them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"
#include "load/cfacts/Reasons.h"

namespace corvane::cfacts {

using K = CFactKind;

// GObject's registration of enumeration and flags types takes the values
// as "const GEnumValue *" or "const GFlagsValue *", which the GIR reads as
// one value: C reads an array that ends in a zero-filled value, and keeps
// the pointer for as long as the type exists (gobject/genums.c), so a value
// the wrapper lends it for the call would be read past its end and used
// after it is freed.
inline constexpr std::string_view kStaticValues =
    "C reads it as an array ending in a zero-filled value, not the one value its GIR gives, and "
    "keeps it for as long as the type exists";

// GParamSpec keeps the name, nick and blurb without a copy when these flags
// say they are static (gobject/gparam.c:465-495, g_param_spec_internal,
// which every constructor calls): cleared, C interns or copies them.
inline constexpr std::string_view kStaticStrings =
    "G_PARAM_STATIC_NAME|G_PARAM_STATIC_NICK|G_PARAM_STATIC_BLURB";

// A hook list frees its hooks itself, with the allocator of g_hook_alloc.
inline constexpr std::string_view kForeignHook =
    "C links the hook into a list that frees it with its own allocator, and only a hook of "
    "g_hook_alloc, which is not introspectable, may be linked";

// A hook of the wrapper's own, zero-filled or with fields set, was never
// linked by C: the functions that unlink it or drop its last reference free
// it with g_slice_free1 (glib/ghook.c:305, 369-411, 317-328), and the
// wrapper frees it again.
inline constexpr std::string_view kUnlinkedHook =
    "C frees the hook with the allocator of g_hook_alloc, which is not introspectable, and only "
    "a hook of that allocator may be given";

// Every step of an iterator reads the table it was set to
// (glib/ghash.c:1173-1216, 1270, 1404, 1445), and only
// g_hash_table_iter_init, refused above, sets it: the zero-filled iterator,
// the only one left, points at no table.
inline constexpr std::string_view kUnsetHashIterator =
    "C reads the table the iterator was set to, and only hashTableIterInit, which cannot be "
    "bound, sets one";

// What a function gives back of a sequence or a tree without its ownership:
// a node, which the sequence or tree keeps until it is removed, or the
// sequence of a node, which its caller owns.
inline constexpr std::string_view kSequenceNode =
    "C gives back a node of the sequence, which the sequence keeps until it is removed "
    "(glib/gsequence.c:1328)";
inline constexpr std::string_view kSequenceOfNode =
    "C gives back the sequence the node belongs to, which its caller owns "
    "(glib/gsequence.c:1198)";
inline constexpr std::string_view kTreeNode =
    "C gives back a node of the tree, which the tree keeps until it is removed "
    "(glib/gtree.c:257)";
// What GObject gives back of its type system without its ownership.
inline constexpr std::string_view kTypeClass =
    "C gives back the class or interface structure of the type, which the type system keeps "
    "(gobject/gtype.c:3100)";
inline constexpr std::string_view kEnumValue =
    "C gives back an element of the class's table of values, which the class keeps "
    "(gobject/genums.c:530)";
inline constexpr std::string_view kInvocationHint =
    "three numbers that describe the emission, valid only while it runs "
    "(gobject/gsignal.c:2389): the copy is the value";

inline constexpr std::array kGLibFacts{
    CFact{"g_enum_complete_type_info", "const_values", K::Refused, "", kStaticValues},
    CFact{"g_enum_register_static", "const_static_values", K::Refused, "", kStaticValues},
    // Its docs say the block moves out "without copying" when the caller
    // holds the last reference: the GBytes is handed over (transfer full),
    // so nothing of it is lent (glib/gbytes.c:484-520, 533-560).
    CFact{"g_bytes_unref_to_array", "bytes", K::Copied, "",
          "the caller hands the bytes over; nothing is lent (glib/gbytes.c:533)"},
    CFact{"g_bytes_unref_to_data", "bytes", K::Copied, "",
          "the caller hands the bytes over; nothing is lent (glib/gbytes.c:484)"},
    CFact{"g_flags_complete_type_info", "const_values", K::Refused, "", kStaticValues},
    CFact{"g_flags_register_static", "const_static_values", K::Refused, "", kStaticValues},
    // The iterator keeps a pointer to the table, without a reference
    // (glib/ghash.c:1151), and every step reads it; the table the wrapper
    // makes of the map is freed when the call returns.
    CFact{"g_hash_table_iter_init", "hash_table", K::Refused, "",
          "C keeps a pointer to the table in the iterator, without a reference, and the table "
          "the wrapper makes of the map is freed after the call"},
    // C links the hook into the list (glib/ghook.c:483-488, 502-504), and
    // the list frees it with g_slice_free1 when its last reference goes
    // (glib/ghook.c:305): only a hook of g_hook_alloc, which is not
    // introspectable, may be linked, never one the wrapper allocates and
    // frees itself.
    CFact{"g_hash_table_iter_next", "iter", K::Refused, "", kUnsetHashIterator},
    CFact{"g_hash_table_iter_remove", "iter", K::Refused, "", kUnsetHashIterator},
    CFact{"g_hash_table_iter_replace", "iter", K::Refused, "", kUnsetHashIterator},
    CFact{"g_hash_table_iter_steal", "iter", K::Refused, "", kUnsetHashIterator},
    CFact{"g_hook_destroy_link", "hook", K::Refused, "", kUnlinkedHook},
    CFact{"g_hook_free", "hook", K::Refused, "", kUnlinkedHook},
    CFact{"g_hook_insert_before", "sibling", K::Refused, "", kForeignHook},
    CFact{"g_hook_insert_before", "hook", K::Refused, "", kForeignHook},
    CFact{"g_hook_prepend", "hook", K::Refused, "", kForeignHook},
    CFact{"g_hook_unref", "hook", K::Refused, "", kUnlinkedHook},
    // The quark table keeps the pointer itself for the life of the program
    // (glib/gquark.c:373-376, 326, 191: quark_new of the string, not a copy),
    // the first time it sees the text; g_intern_string copies it then, and
    // gives the same canonical string (glib/gquark.c:350-353, 316).
    CFact{"g_intern_static_string", "string", K::CopyingSibling, "g_intern_string", ""},
    // The watch takes a reference to the channel, which its finalizer
    // drops (glib/giounix.c:356-357, 178); the descriptor the context polls
    // is the watch's own (glib/giounix.c:362-365).
    CFact{"g_io_add_watch_full", "channel", K::Copied, "",
          "C takes its own reference (glib/giounix.c:357)"},
    CFact{"g_io_create_watch", "channel", K::Copied, "",
          "C takes its own reference (glib/giounix.c:357)"},
    // The context keeps the descriptor, and writes into it on every
    // iteration, until it is removed (glib/gmain.c:4653), as g_source_add_poll;
    // a context gives no hook at its end. A record kept for good is never
    // freed, so a record at an address already kept is that one: kept once.
    CFact{"g_main_context_add_poll", "fd", K::KeptForGoodOnce, "", ""},
    // Only when the context is owned elsewhere does C attach a new idle
    // source to it (glib/gmain.c:6402-6405), which polls no descriptor;
    // the source's pointer to the context is cleared when the context is
    // freed (glib/gmain.c:641).
    CFact{"g_main_context_invoke_full", "context", K::Copied, "",
          "the reading follows a path C does not take (glib/gmain.c:6402)"},
    // The context keeps the parser and calls it for every element it reads,
    // until it is freed, when it calls the notifier before anything else and
    // the parser no more (glib/gmarkup.c:234, 341-342).
    CFact{"g_markup_parse_context_new", "parser", K::KeptUntilCalled, "user_data_dnotify", ""},
    // C calls the notifier only when it frees the context, and refuses to
    // free one while a subparser is pushed (glib/gmarkup.c:338-342): what
    // the wrapper keeps of the parsers pushed on it is released then.
    CFact{"g_markup_parse_context_new", "", K::NotifierReleasesKept, "user_data_dnotify", ""},
    // The context calls the notifier when it is freed, at the last release
    // (glib/gmarkup.c:313, 341-342), once.
    CFact{"g_markup_parse_context_new", "user_data_dnotify", K::CalledOnce, "",
          "C calls it once (glib/gmarkup.c:342)"},
    // C reads the text only while it parses: what is left of it at the end
    // goes into a chunk of its own (glib/gmarkup.c:1301-1320), and the
    // pointers into it are set again by the next call before they are read
    // (glib/gmarkup.c:1157-1161).
    CFact{"g_markup_parse_context_parse", "text", K::Copied, "",
          "C keeps it only until the call returns (glib/gmarkup.c:1157)"},
    // C pops a subparser at the end of the element it was pushed in, or
    // on a failure, and uses it no more (glib/gmarkup.c:902-920, 947-950,
    // 372-374); this call follows such a pop, or makes it (glib/gmarkup.c:
    // 2172-2175). Every pop of the wrapper's thus follows one of C's, in
    // the same order: the last parser the wrapper keeps of the context is
    // the one C popped, or one C popped before without a call here.
    CFact{"g_markup_parse_context_pop", "context", K::PopsKept, "", ""},
    // The context calls the subparser for every element until the end of
    // the element it was pushed in, or until a failure (glib/gmarkup.c:
    // 2138, 902-950, 374), and has no field of the caller's to keep it
    // with: the wrapper keeps it with the address of a context the program
    // made until it is popped or the context freed (the stack opened by
    // g_markup_parse_context_new's wrapper, released by its notifier).
    // A context C made has no such hook: C frees or pops it unseen, so the
    // parser is kept for good, never under an address C may reuse.
    CFact{"g_markup_parse_context_push", "parser", K::KeptOnStack, "context", ""},
    // A second reference to a match information would outlive the string
    // its first one keeps alive (g_regex_match below), which the release of
    // the first frees: the match information keeps the pointer
    // (glib/gregex.c:820) and its reference count is all its copy does
    // (glib/gregex.c:1002; gobject/gboxed.c:154).
    CFact{"g_match_info_ref", "match_info", K::Refused, "",
          "a second reference would outlive the string the match information reads, which the "
          "release of the first frees"},
    // What C keeps is the name of the property's own GParamSpec, interned,
    // in the table of deprecated properties it warned of (gobject/gobject.c:
    // 1786-1787, 1725), not the name it was given to find it by; the values
    // go to the class's set_property for the call alone, from an array of
    // C's own on the stack (gobject/gobject.c:2441-2456, 1794).
    CFact{"g_object_newv", "parameters", K::Copied, "",
          "interned, never freed (gobject/gobject.c:1725)"},
    // The group calls the notifier when it is freed, at its last release
    // (glib/goption.c:2379-2388), once.
    CFact{"g_option_group_new", "destroy", K::CalledOnce, "",
          "C calls it once (glib/goption.c:2388)"},
    CFact{"g_param_spec_boolean", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_boxed", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_char", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_double", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_enum", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_flags", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_float", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_gtype", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_int", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_int64", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_long", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_object", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_param", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_pointer", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_string", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_uchar", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_uint", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_uint64", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_ulong", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_unichar", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_variant", "type", K::Copied, "", "C copies it (glib/gvarianttype.c:402)"},
    CFact{"g_param_spec_variant", "flags", K::FlagsCleared, kStaticStrings, ""},
    // A new quark keeps the string itself for the life of the program
    // (glib/gquark.c:258-261, 191), the first time it sees the text;
    // g_quark_from_string copies it then, and gives the same quark (one
    // body behind a flag, glib/gquark.c:229-262, 182).
    CFact{"g_quark_from_static_string", "string", K::CopyingSibling, "g_quark_from_string", ""},
    // g_queue_clear_full and g_queue_free_full run free_func over the
    // elements before they return; g_queue_free and g_queue_free_full free
    // the queue itself (glib/gqueue.c:88-93, 110-117), with the slice
    // allocator that made it in g_queue_new (gqueue.c:73, 93). No function
    // the wrapper binds gives a queue back: every queue it holds is its own
    // zero-filled block, which is not the slice allocator's (G_SLICE unset):
    // the wrapper calls the clearing sibling, which frees the nodes alone
    // (gqueue.c:147-155, 166-174), and frees the block with the value.
    CFact{"g_queue_clear_full", "free_func", K::CalledDuringCall, "", ""},
    CFact{"g_queue_free", "queue", K::FreedByCall, "g_queue_clear", ""},
    CFact{"g_queue_free_full", "queue", K::FreedByCall, "g_queue_clear_full", ""},
    CFact{"g_queue_free_full", "free_func", K::CalledDuringCall, "", ""},
    // The match information keeps the string it scans (glib/gregex.c:
    // match_info_new stores the pointer; "@string is not copied and is
    // used in #GMatchInfo internally").
    CFact{"g_regex_match", "string", K::KeptWith, "match_info", ""},
    CFact{"g_regex_match_all", "regex", K::Copied, "",
          "C takes its own reference (glib/gregex.c:819)"},
    CFact{"g_regex_match_all", "string", K::KeptWith, "match_info", ""},
    CFact{"g_regex_match_all_full", "string", K::KeptWith, "match_info", ""},
    CFact{"g_regex_match_full", "string", K::KeptWith, "match_info", ""},
    // The scanner reads the text as it scans, until it is given other input
    // (glib/gscanner.c:1161-1162); it clears its keyed data list when it is
    // destroyed (glib/gscanner.c:523).
    CFact{"g_scanner_input_text", "text", K::KeptWith, "scanner", ""},
    // The group keeps a closure of the handler, connected to each target it
    // is given, and calls it at every emission (gobject/gsignalgroup.c:798,
    // 811); its dispose disconnects the closures from the target and drops
    // them (gsignalgroup.c:296, 531), before GObject frees the group's data.
    // Each call adds a handler of its own.
    CFact{"g_signal_group_connect_swapped", "c_handler", K::CalledWhileHolderLives, "self", ""},
    // The child keeps a pointer to its parent, which the parent clears when
    // it is destroyed or freed (glib/gmain.c:1659, 1424-1425, 1679, 2411).
    CFact{"g_source_add_child_source", "source", K::Copied, "",
          "C clears its pointer when the value is freed (glib/gmain.c:2411)"},
    CFact{"g_source_add_child_source", "child_source", K::Copied, "",
          "C takes its own reference (glib/gmain.c:1658)"},
    // The source and its context keep the descriptor, and write into it on
    // every iteration, until it is removed (glib/gmain.c:1563-1568, 4652-4653)
    // or the source is destroyed and freed (glib/gmain.c:1400-1405, 2400);
    // g_source_remove_poll finds it by its address.
    CFact{"g_source_add_poll", "fd", K::KeptWhileHolderLives, "source", ""},
    // The source keeps a pointer to its context, which the context clears
    // in each of its sources when it is freed (glib/gmain.c:1289, 641).
    CFact{"g_source_attach", "source", K::Copied, "",
          "C takes its own reference (glib/gmain.c:1291)"},
    CFact{"g_source_attach", "context", K::Copied, "",
          "C clears its pointer when the value is freed (glib/gmain.c:641)"},
    // The source keeps the functions and calls them until it is destroyed
    // or freed (glib/gmain.c:1810, 1404, 2388), as g_source_new's; a
    // dispatch that runs while another callback is set still calls the
    // old functions' unref (glib/gmain.c:3430, 3468), so they are kept with
    // the source, not replaced by the next.
    CFact{"g_source_set_callback_indirect", "callback_funcs", K::KeptWhileHolderLives, "source",
          ""},
    // The closure's notifier keeps the source without a reference
    // (gobject/gsourceclosure.c:271), and destroys it when the closure is
    // invalidated (gsourceclosure.c:228-232), at the latest at the
    // closure's last release (gobject/gclosure.c:624), however long after
    // the source is freed: the source must live until the closure is
    // invalidated. Invalidation notifiers run last added first
    // (gobject/gclosure.c:283-296). The source holds a reference to the
    // closure until it is destroyed or freed (gsourceclosure.c:268-269,
    // glib/gmain.c:1391-1403, 2375-2388), and C has no hook to drop its
    // notifier when the source is freed: a source never destroyed is kept
    // for good with its closure, which its Haddock says. (The dispose
    // function is one slot, refused once set (glib/gmain.c:1078), which
    // GIO's own cancellable source takes (gio/gcancellable.c:801); the
    // finalizer is in the table, whose address gsourceclosure.c:202-214,
    // 253-261 compares to know C's own sources; a child source's notifier
    // runs at the source's end but takes one argument, and removing C's
    // notifier takes three, one of them a static function of
    // gsourceclosure.c, where the collector's release runs no Haskell.)
    // Every call adds one invalidation notifier of C's, of the closure's
    // 255 (gobject/gclosure.c:95, 492).
    CFact{"g_source_set_closure", "source", K::KeptWhileHolderLives, "closure", ""},
    // The source keeps the functions for its life (glib/gmain.c:1031), and
    // g_main_context_find_source_by_funcs_user_data compares their address;
    // its finalizer is the last it reads of them, before its children are
    // freed (glib/gmain.c:2362-2414).
    CFact{"g_source_new", "source_funcs", K::KeptWhileHolderLives, "", ""},
    // As g_source_new's (glib/gmain.c:1890).
    CFact{"g_source_set_funcs", "funcs", K::KeptWhileHolderLives, "source", ""},
    // The source keeps the name until it is given another
    // (glib/gmain.c:2159-2167); g_source_set_name keeps a copy of its own
    // instead, freed with the source (glib/gmain.c:2396-2397).
    CFact{"g_source_set_static_name", "name", K::CopyingSibling, "g_source_set_name", ""},
    // GLib forks and calls the child's setup function in the child only, before
    // it execs (glib/gspawn.c:1819-1821, do_exec): the parent never calls it.
    CFact{"g_spawn_async", "child_setup", K::CalledDuringCall, "", ""},
    CFact{"g_spawn_async_with_fds", "child_setup", K::CalledDuringCall, "", ""},
    CFact{"g_spawn_async_with_pipes", "child_setup", K::CalledDuringCall, "", ""},
    CFact{"g_spawn_async_with_pipes_and_fds", "child_setup", K::CalledDuringCall, "", ""},
    CFact{"g_spawn_sync", "child_setup", K::CalledDuringCall, "", ""},
    // The test case keeps the function in the suite for the program's life,
    // and runs it once for every test path given that names it
    // (glib/gtestutils.c:2323, 3111-3112, 2933): C may call it more than
    // once.
    CFact{"g_test_add_data_func", "test_func", K::KeptForGood, "", ""},
    // The type system keeps the plugin of a dynamic type or interface for
    // the program's life, without a reference of its own, and calls it
    // whenever the class or the interface is first used
    // (gobject/gtype.c:514, 1257; 1490, 1791).
    CFact{"g_type_add_interface_dynamic", "plugin", K::KeptForGood, "", ""},
    CFact{"g_type_register_dynamic", "plugin", K::KeptForGood, "", ""},
    CFact{"g_test_add_func", "test_func", K::KeptForGood, "", ""},
    // The running test case takes each notifier off the queue and calls it
    // when the test returns (glib/gtestutils.c:2935-2940); one queued
    // outside a test is never called.
    CFact{"g_test_queue_destroy", "destroy_func", K::CalledOnce, "",
          "C calls it once (glib/gtestutils.c:2939)"},
    // The new thread calls the function once and keeps its result
    // (glib/gthread.c:831); a thread that could not be started never
    // calls it, nor keeps it (glib/gthread-posix.c:1333-1337), which
    // g_thread_try_new reports as its failure.
    CFact{"g_thread_new", "func", K::CalledOnce, "", "C calls it once (glib/gthread.c:831)"},
    // A thread of the pool, which the pool counts, takes it; the last
    // such thread frees the pool after g_thread_pool_free
    // (glib/gthreadpool.c:445, 509, 408, 950).
    CFact{"g_thread_pool_push", "pool", K::Copied, "",
          "C takes its own reference (glib/gthreadpool.c:509)"},
    CFact{"g_thread_pool_set_max_threads", "pool", K::Copied, "",
          "C takes its own reference (glib/gthreadpool.c:509)"},
    CFact{"g_thread_try_new", "func", K::CalledOnce, "", "C calls it once (glib/gthread.c:831)"},
    // The tree calls both destroy functions on every key and value it
    // drops for as long as it lives, and its GIR names value_destroy_func
    // as the destroy notifier of key_compare_func, whose data it never
    // frees (glib/gtree.c).
    CFact{"g_tree_new_full", "key_compare_func", K::Refused, "",
          "C calls key_destroy_func and value_destroy_func on every key and value for the life "
          "of the tree, and its GIR calls value_destroy_func the destroy notifier of "
          "key_compare_func, which it is not"},
    CFact{"g_type_module_register_enum", "const_static_values", K::Refused, "", kStaticValues},
    CFact{"g_type_module_register_flags", "const_static_values", K::Refused, "", kStaticValues},
    // The iterator keeps pointers into the parameters (glib/guri.c:2177-2182:
    // ri->end and ri->attr point into params) until it is set again; the
    // separators it copies into its own table of bytes
    // (glib/guri.c:2183-2185). Nothing else of the iterator points anywhere:
    // it holds no reference and frees nothing (GUriParamsIter is a plain
    // structure the caller allocates).
    CFact{"g_uri_params_iter_init", "params", K::KeptInDataset, "iter", ""},
    // Its docs say the iterator keeps pointers to the separators too, but C
    // reads them into the iterator's own table and keeps no pointer.
    CFact{"g_uri_params_iter_init", "separators", K::Copied, "",
          "C reads them into the iterator's own table (glib/guri.c:2183)"},
    // Its values are the caller's memory, which C keeps the parameters'
    // pointers in (g_uri_params_iter_init, above).
    CFact{"GUriParamsIter", "", K::DatasetOfValue, "g_uri_params_iter_init params", ""},
    // C sets endptr to a pointer into the string (glib/gvarianttype.c:266),
    // which its GIR says is a string of its own the caller frees.
    CFact{"g_variant_type_string_scan", "string", K::Refused, "",
          "C returns in endptr a pointer into the string, not a string of its own as its GIR "
          "says; variantTypeStringIsValid checks a string"},
    // The boxed type of a match information copies it by g_match_info_ref
    // (gobject/gboxed.c:154; glib/gregex.c:1002): a copy is a second
    // reference, which would outlive the string g_regex_match keeps in it
    // (above), freed by the release of the first.
    CFact{"GMatchInfo", "", K::SharedByCopy, "",
          "a copy is a second reference to the match information, which would outlive the "
          "string it reads"},
    // A zero-filled boxed value is the boxed copy of a zeroed block, which
    // is then freed. The boxed types of these copy by taking a reference
    // (gobject/gboxed.c:140-149; gobject/gsourceclosure.c:32): the copy is
    // the freed block, whose count of references the reference writes past
    // the public structure's end.
    CFact{"GByteArray", "", K::NoZeroedCopy, "",
          "its copy (g_byte_array_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GPtrArray", "", K::NoZeroedCopy, "",
          "its copy (g_ptr_array_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GIOChannel", "", K::NoZeroedCopy, "",
          "its copy (g_io_channel_ref) gives back the block it is given, which is freed after the "
          "copy"},
    // The other boxed types of GLib and GObject that copy by taking a
    // reference (gobject/gboxed.c:140-180): most have no size a zero-filled
    // value could be made of; a closure, a variant builder and a variant
    // dictionary refuse the reference of a zeroed block (gobject/gclosure.c:559,
    // glib/gvariant.c:3340, 4300).
    CFact{"GArray", "", K::NoZeroedCopy, "",
          "its copy (g_array_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GBytes", "", K::NoZeroedCopy, "",
          "its copy (g_bytes_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GDateTime", "", K::NoZeroedCopy, "",
          "its copy (g_date_time_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GHashTable", "", K::NoZeroedCopy, "",
          "its copy (g_hash_table_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GKeyFile", "", K::NoZeroedCopy, "",
          "its copy (g_key_file_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{
        "GMainContext", "", K::NoZeroedCopy, "",
        "its copy (g_main_context_ref) gives back the block it is given, which is freed after the "
        "copy"},
    CFact{"GMainLoop", "", K::NoZeroedCopy, "",
          "its copy (g_main_loop_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GMappedFile", "", K::NoZeroedCopy, "",
          "its copy (g_mapped_file_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GMarkupParseContext", "", K::NoZeroedCopy, "",
          "its copy (g_markup_parse_context_ref) gives back the block it is given, which is freed "
          "after the "
          "copy"},
    CFact{
        "GOptionGroup", "", K::NoZeroedCopy, "",
        "its copy (g_option_group_ref) gives back the block it is given, which is freed after the "
        "copy"},
    CFact{"GRegex", "", K::NoZeroedCopy, "",
          "its copy (g_regex_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GSource", "", K::NoZeroedCopy, "",
          "its copy (g_source_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GThread", "", K::NoZeroedCopy, "",
          "its copy (g_thread_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GTimeZone", "", K::NoZeroedCopy, "",
          "its copy (g_time_zone_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GTree", "", K::NoZeroedCopy, "",
          "its copy (g_tree_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GUri", "", K::NoZeroedCopy, "",
          "its copy (g_uri_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GClosure", "", K::NoZeroedCopy, "",
          "its copy (g_closure_ref) takes a reference, which a zeroed block does not count: it "
          "gives back NULL"},
    CFact{"GVariantBuilder", "", K::NoZeroedCopy, "",
          "its copy (g_variant_builder_ref) takes a reference, which a zeroed block does not "
          "count: it "
          "gives back NULL"},
    CFact{
        "GVariantDict", "", K::NoZeroedCopy, "",
        "its copy (g_variant_dict_ref) takes a reference, which a zeroed block does not count: it "
        "gives back NULL"},
    // Structures of no boxed type given back without their ownership: C's
    // own memory, which the wrapper never copies, or a plain value. One that
    // belongs to an argument, whose release may free it, names that argument
    // as its holder.
    CFact{"g_sequence_append", "", K::ResultKept, "seq", kSequenceNode},
    CFact{"g_sequence_get_begin_iter", "", K::ResultKept, "seq", kSequenceNode},
    CFact{"g_sequence_get_end_iter", "", K::ResultKept, "seq", kSequenceNode},
    CFact{"g_sequence_get_iter_at_pos", "", K::ResultKept, "seq", kSequenceNode},
    CFact{"g_sequence_insert_before", "", K::ResultKept, "iter", kSequenceNode},
    CFact{"g_sequence_iter_move", "", K::ResultKept, "iter", kSequenceNode},
    CFact{"g_sequence_iter_next", "", K::ResultKept, "iter", kSequenceNode},
    CFact{"g_sequence_iter_prev", "", K::ResultKept, "iter", kSequenceNode},
    CFact{"g_sequence_prepend", "", K::ResultKept, "seq", kSequenceNode},
    CFact{"g_sequence_range_get_midpoint", "", K::ResultKept, "begin", kSequenceNode},
    CFact{"g_sequence_iter_get_sequence", "", K::ResultKept, "", kSequenceOfNode},
    CFact{"g_tree_insert_node", "", K::ResultKept, "tree", kTreeNode},
    CFact{"g_tree_insert_node", "tree", K::Copied, "",
          "C gives back a node of the tree, which the tree holds (glib/gtree.c:496)"},
    CFact{"g_tree_lookup_node", "", K::ResultKept, "tree", kTreeNode},
    CFact{"g_tree_lower_bound", "", K::ResultKept, "tree", kTreeNode},
    CFact{"g_tree_node_first", "", K::ResultKept, "tree", kTreeNode},
    CFact{"g_tree_node_last", "", K::ResultKept, "tree", kTreeNode},
    CFact{"g_tree_node_next", "", K::ResultKept, "node", kTreeNode},
    CFact{"g_tree_node_previous", "", K::ResultKept, "node", kTreeNode},
    CFact{"g_tree_replace_node", "", K::ResultKept, "tree", kTreeNode},
    CFact{"g_tree_replace_node", "tree", K::Copied, "",
          "C gives back a node of the tree, which the tree holds (glib/gtree.c:553)"},
    CFact{"g_tree_upper_bound", "", K::ResultKept, "tree", kTreeNode},
    CFact{"g_type_class_peek", "", K::ResultKept, "", kTypeClass},
    CFact{"g_type_class_peek_parent", "", K::ResultKept, "", kTypeClass},
    CFact{"g_type_class_peek_static", "", K::ResultKept, "", kTypeClass},
    CFact{"g_type_class_ref", "", K::ResultKept, "", kTypeClass},
    CFact{"g_type_default_interface_peek", "", K::ResultKept, "", kTypeClass},
    CFact{"g_type_default_interface_ref", "", K::ResultKept, "", kTypeClass},
    CFact{"g_type_interface_peek", "", K::ResultKept, "", kTypeClass},
    CFact{"g_type_interface_peek_parent", "", K::ResultKept, "", kTypeClass},
    CFact{"g_enum_get_value", "", K::ResultKept, "", kEnumValue},
    CFact{"g_enum_get_value_by_name", "", K::ResultKept, "", kEnumValue},
    CFact{"g_enum_get_value_by_nick", "", K::ResultKept, "", kEnumValue},
    CFact{"g_flags_get_first_value", "", K::ResultKept, "", kEnumValue},
    CFact{"g_flags_get_value_by_name", "", K::ResultKept, "", kEnumValue},
    CFact{"g_flags_get_value_by_nick", "", K::ResultKept, "", kEnumValue},
    CFact{"g_signal_get_invocation_hint", "", K::ResultPlain, "", kInvocationHint},
    // What C keeps of what a structure points to, though it is lent the
    // structure alone: a value whose type says it points into another, or
    // contents C copies or references, or the caller's own.
    CFact{
        "GHashTableIter", "", K::ContentsNotOwned, "",
        "the hash table iterator gives back the keys and values of its table (glib/ghash.c:1200)"},
    CFact{"GHook", "", K::ContentsNotOwned, "",
          "the hook's links are its hook list's, its function and data the caller's own "
          "(glib/ghook.c:385)"},
    // Records of functions and data that C registers: what they point to is
    // the caller's own code and data, set through their fields.
    CFact{"GTypeInfo", "", K::ContentsNotOwned, "",
          "the type information holds the caller's own functions and data "
          "(gobject/gtype.c:1180)"},
    CFact{"GInterfaceInfo", "", K::ContentsNotOwned, "",
          "the interface information holds the caller's own functions and data "
          "(gobject/gtypemodule.c:519)"},
    CFact{"GParamSpecTypeInfo", "", K::ContentsNotOwned, "",
          "the parameter type information holds the caller's own functions "
          "(gobject/gparam.c:1505)"},
    CFact{"g_bytes_new_from_bytes", "bytes", K::Copied, "",
          "C takes its own reference (glib/gbytes.c:249)"},
    CFact{"g_checksum_copy", "checksum", K::Copied, "", "C copies it (glib/gchecksum.c:1549)"},
    CFact{"g_io_channel_read_to_end", "channel", K::Copied, "",
          "C hands over the channel's buffer and forgets it (glib/giochannel.c:1982)"},
    CFact{"g_main_context_dispatch", "context", K::Copied, "",
          "C keeps it only until the call returns, passing it to the sources' callbacks "
          "(glib/gmain.c:3447)"},
    CFact{"g_main_context_iteration", "context", K::Copied, "",
          "C keeps it only until the call returns, passing it to the sources' callbacks "
          "(glib/gmain.c:3447)"},
    CFact{"g_main_loop_run", "loop", K::Copied, "",
          "C keeps it only until the call returns, passing it to the sources' callbacks "
          "(glib/gmain.c:3447)"},
    CFact{"g_mapped_file_get_bytes", "file", K::Copied, "",
          "C takes its own reference (glib/gmappedfile.c:428)"},
    CFact{"g_object_set_property", "value", K::Copied, "", kValueCopied},
    CFact{"g_param_value_convert", "src_value", K::Copied, "",
          "C copies it (gobject/gparam.c:791)"},
    CFact{"g_pattern_spec_copy", "pspec", K::Copied, "", "C copies it (glib/gpattern.c:419)"},
    CFact{"g_queue_push_nth", "queue", K::Copied, "", kNotTaken},
    CFact{"g_signal_accumulator_first_wins", "handler_return", K::Copied, "", kValueCopied},
    CFact{"g_source_remove_child_source", "child_source", K::Copied, "",
          "C keeps it only until the call returns (glib/gmain.c:1717)"},
    CFact{"g_tree_lookup_extended", "tree", K::Copied, "",
          "C gives back the caller's own key and value the tree holds (glib/gtree.c:1091)"},
    CFact{"g_value_array_append", "value", K::Copied, "", kValueCopied},
    CFact{"g_value_array_insert", "value", K::Copied, "", kValueCopied},
    CFact{"g_value_array_prepend", "value", K::Copied, "", kValueCopied},
    CFact{"g_variant_builder_end", "builder", K::Copied, "",
          "C moves the builder's children into the value it gives back and empties the builder "
          "(glib/gvariant.c:3779)"},
    CFact{"g_variant_builder_new", "type", K::Copied, "", "C copies it (glib/gvarianttype.c:402)"},
    CFact{"g_variant_builder_open", "type", K::Copied, "", "C copies it (glib/gvarianttype.c:402)"},
    CFact{"g_variant_type_copy", "type", K::Copied, "", "C copies it (glib/gvarianttype.c:402)"},
    CFact{"g_variant_type_new_array", "element", K::Copied, "",
          "C copies it (glib/gvarianttype.c:1214)"},
    CFact{"g_variant_type_new_dict_entry", "key", K::Copied, "",
          "C copies it (glib/gvarianttype.c:1279)"},
    CFact{"g_variant_type_new_dict_entry", "value", K::Copied, "",
          "C copies it (glib/gvarianttype.c:1280)"},
    CFact{"g_variant_type_new_maybe", "element", K::Copied, "",
          "C copies it (glib/gvarianttype.c:1244)"},
};

}  // namespace corvane::cfacts
