// The facts of the table of C facts (load/CFacts.h) about the functions and
// boxed types of GStreamer's core (gstreamer1.0: Gst, GstBase, GstCheck,
// GstController, GstNet), each with its reason. Its rows may come in any
// order, but those of one symbol in argument order: the table sorts them by
// symbol. Places are in the package's sources.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

namespace gst {
using K = CFactKind;

// A mini object's boxed type copies by taking a reference
// (GST_DEFINE_MINI_OBJECT_TYPE, gst/gstminiobject.h:307-310:
// gst_mini_object_ref), which gives back the block it is given: the copy of
// a zeroed block is that block, freed after the copy.
inline constexpr std::string_view kMiniObjectRef =
    "its copy (gst_mini_object_ref) gives back the block it is given, which is freed after the "
    "copy";
// A meta's registration is kept for good in GStreamer's table of metas
// (gst/gstmeta.c:411, g_hash_table_insert into metainfo): C hands back
// that entry, which every meta made from it points to and reads until the
// meta is freed (gst/gstbuffer.c:2318, 797-798), and never frees.
inline constexpr std::string_view kRegisteredMeta =
    "the registration of a meta, kept for good in GStreamer's table of metas "
    "(gst/gstmeta.c:411)";
// GStreamer's values are copied by g_value_copy, which copies a boxed
// value, references an object and duplicates a string
// (gst/gstvalue.c:6554; gobject/gvalue.c:254).
inline constexpr std::string_view kValueCopied = "C copies it (gst/gstvalue.c:6554)";
// What C puts of the argument in an out value is a pointer to one of its
// own fields (gst_structure_id_get, gst/gststructure.c), which the wrapper
// copies, or a new reference C takes for it: nothing is kept past the call.
inline constexpr std::string_view kOutOfItsOwn =
    "C gives out values of its own, which the wrapper copies or references";
// Segments and allocation parameters are plain values, copied byte for
// byte (gst/gstsegment.c:121; gst/gstquery.c:2080); what is copied points
// to nothing the lender owns.
inline constexpr std::string_view kPlainCopied = "C copies its bytes, which point to nothing";
// A buffer's memories and a frame's buffer are mini objects: C keeps them
// with references of its own (gst_memory_ref, gst_memory_share,
// gst_buffer_ref; gst/gstbuffer.c:485, 628; gst/gstmemory.c:424).
inline constexpr std::string_view kOwnReference = "C takes its own references";
// A container mini object (caps, buffer, list, sample, table of contents)
// writes its own address into the children it owns, as their parent
// (gst_mini_object_add_parent, gst/gstminiobject.c:1056;
// gst_structure_set_parent_refcount, gst/gststructure.c:475): the child is
// freed with the container, or given back to the wrapper, which copies it.
inline constexpr std::string_view kInItsChild =
    "C writes it only into the children it owns, as their parent";
// Copies: C duplicates what it reads (g_list_copy_deep with g_strdup,
// gst_structure_copy, g_value_transform, the property values of
// g_object_new_with_properties).
inline constexpr std::string_view kCopies = "C copies what it keeps of it";
// A harness points to the element and pads under test, each with its own
// references, freed by gst_harness_teardown (libs/gst/check/gstharness.c).
inline constexpr std::string_view kHarnessOwn =
    "what C keeps is the harness's element and pads, with references of their own";
// A meta is memory of the buffer it was added to, freed with it
// (gst/gstbuffer.c:2305-2320).
inline constexpr std::string_view kMetaOfBuffer =
    "a meta of the buffer, freed with the buffer (gst/gstbuffer.c:2318)";
inline constexpr std::string_view kStaticStrings =
    "G_PARAM_STATIC_NAME|G_PARAM_STATIC_NICK|G_PARAM_STATIC_BLURB";
}  // namespace gst

inline constexpr std::array kGstFacts{
    // Memory wrapped without a copy lives until C calls its notifier with
    // the user data (gst/gstallocator.c:684, _sysmem_new; freed at
    // gst/gstallocator.c:561), not with the data: a wrapper whose copy of
    // the bytes must live until then has no address to free.
    CFact{"gst_buffer_new_wrapped_full", "data", gst::K::Refused, "",
          "C wraps the data without a copy until it calls the notifier, which is not given the "
          "data (gst/gstallocator.c:684): use bufferNewMemdup or bufferNewWrappedBytes"},
    // A memory mapped gives no way to its bytes (MapInfo's data is an array
    // whose length is another field, which no accessor reads), so the route
    // is a buffer that copies them, whose one memory it hands on.
    CFact{"gst_memory_new_wrapped", "data", gst::K::Refused, "",
          "C wraps the data without a copy until it calls the notifier, which is not given the "
          "data (gst/gstallocator.c:684): use bufferNewMemdup, then bufferGetMemory of its "
          "memory 0, which holds C's copy"},
    // The functions of a meta's registration are stored for good
    // (gst/gstmeta.c:401-403) and called on every meta made from it, with
    // the meta itself to initialise, free and transform: no callback of a
    // scope the binding knows, nor a copy of the meta, can do that.
    CFact{"gst_meta_register", "init_func", gst::K::Refused, "",
          "C keeps the three functions for good and calls them on every meta of the type "
          "(gst/gstmeta.c:401-403): use metaRegisterCustom"},
    // A meta added to a buffer points to the registration it was made from
    // (gst/gstbuffer.c:2318), which C reads when it copies, transforms and
    // frees the meta (gst/gstbuffer.c:797-798, 2391-2392), and which a copy
    // transform hands on to the metas of other buffers. A registration is
    // kept for good, once: every meta added with it points to the same one.
    CFact{"gst_buffer_add_meta", "info", gst::K::KeptForGoodOnce, "", ""},
    // The registrations C hands back are its own, kept for good.
    CFact{"gst_meta_get_info", "", gst::K::ResultKept, "", gst::kRegisteredMeta},
    CFact{"gst_meta_register_custom", "", gst::K::ResultKept, "", gst::kRegisteredMeta},
    CFact{"gst_net_address_meta_get_info", "", gst::K::ResultKept, "", gst::kRegisteredMeta},
    CFact{"gst_net_control_message_meta_get_info", "", gst::K::ResultKept, "",
          gst::kRegisteredMeta},
    CFact{"gst_parent_buffer_meta_get_info", "", gst::K::ResultKept, "", gst::kRegisteredMeta},
    CFact{"gst_protection_meta_get_info", "", gst::K::ResultKept, "", gst::kRegisteredMeta},
    CFact{"gst_reference_timestamp_meta_get_info", "", gst::K::ResultKept, "",
          gst::kRegisteredMeta},
    // The metas C hands back are memory of the buffer (gst/gstbuffer.c:2318).
    CFact{"gst_buffer_add_custom_meta", "", gst::K::ResultKept, "buffer", gst::kMetaOfBuffer},
    CFact{"gst_buffer_add_meta", "", gst::K::ResultKept, "buffer", gst::kMetaOfBuffer},
    CFact{"gst_buffer_add_parent_buffer_meta", "", gst::K::ResultKept, "buffer",
          gst::kMetaOfBuffer},
    CFact{"gst_buffer_add_protection_meta", "", gst::K::ResultKept, "buffer", gst::kMetaOfBuffer},
    CFact{"gst_buffer_add_reference_timestamp_meta", "", gst::K::ResultKept, "buffer",
          gst::kMetaOfBuffer},
    CFact{"gst_buffer_get_custom_meta", "", gst::K::ResultKept, "buffer", gst::kMetaOfBuffer},
    CFact{"gst_buffer_get_meta", "", gst::K::ResultKept, "buffer", gst::kMetaOfBuffer},
    CFact{"gst_buffer_get_reference_timestamp_meta", "", gst::K::ResultKept, "buffer",
          gst::kMetaOfBuffer},
    CFact{"gst_buffer_add_net_address_meta", "", gst::K::ResultKept, "buffer", gst::kMetaOfBuffer},
    CFact{"gst_buffer_add_net_control_message_meta", "", gst::K::ResultKept, "buffer",
          gst::kMetaOfBuffer},
    CFact{"gst_buffer_get_net_address_meta", "", gst::K::ResultKept, "buffer", gst::kMetaOfBuffer},
    // The data of a pad of collect pads is the pads' own, in their list of
    // pads (libs/gst/base/gstcollectpads.c:654), freed when the pad is
    // removed or with the pads (gstcollectpads.c:755, 265): the value keeps
    // the pads alive.
    CFact{"gst_collect_pads_add_pad", "", gst::K::ResultKept, "pads",
          "the data of the pad, kept by the collect pads until the pad is removed "
          "(libs/gst/base/gstcollectpads.c:647)"},
    // A node of the control source's sequence of points (self->values,
    // libs/gst/controller/gsttimedvaluecontrolsource.c:243-256), freed with
    // the point or with the control source: the value keeps the source
    // alive.
    CFact{"gst_timed_value_control_source_find_control_point_iter", "", gst::K::ResultKept, "self",
          "a node of the control source's sequence of points, freed with the point"},
    // What the reading flags of the rest, each checked against its witness.
    CFact{"gst_aggregator_update_segment", "segment", gst::K::Copied, "", gst::kPlainCopied},
    CFact{"gst_base_parse_finish_frame", "frame", gst::K::Copied, "", gst::kOwnReference},
    CFact{"gst_base_parse_push_frame", "frame", gst::K::Copied, "", gst::kOwnReference},
    CFact{"gst_base_sink_do_preroll", "obj", gst::K::Copied, "", gst::kOwnReference},
    CFact{"gst_base_src_new_segment", "segment", gst::K::Copied, "", gst::kPlainCopied},
    // The readers and the writer keep a pointer to the data and read (the
    // writer writes) it at every later call on them, without a copy
    // (libs/gst/base/gstbitreader.c:103, gstbytereader.c:140,
    // gstbytewriter.c:197); their `_new` siblings are not introspectable. C
    // is given a copy, kept in GLib's dataset of the reader's address until
    // it is set again or freed. The writer never grows or frees memory it
    // does not own (:201), and what the program reads back of it, C copies
    // (gst_byte_writer_reset_and_get_data, :240).
    CFact{"gst_bit_reader_init", "data", gst::K::KeptInDataset, "reader", ""},
    CFact{"gst_buffer_copy_into", "src", gst::K::Copied, "", gst::kOwnReference},
    CFact{"gst_buffer_copy_region", "parent", gst::K::Copied, "", gst::kOwnReference},
    CFact{"gst_buffer_get_all_memory", "buffer", gst::K::Copied, "", gst::kOwnReference},
    CFact{"gst_buffer_get_memory_range", "buffer", gst::K::Copied, "", gst::kOwnReference},
    CFact{"gst_buffer_list_insert", "list", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_buffer_map", "buffer", gst::K::KeptInRoom, "info", ""},
    CFact{"gst_buffer_map_range", "buffer", gst::K::KeptInRoom, "info", ""},
    CFact{"gst_buffer_new_wrapped_bytes", "bytes", gst::K::Copied, "", gst::kOwnReference},
    CFact{"gst_buffer_pool_config_get_allocator", "config", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_buffer_pool_config_get_params", "config", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_buffer_replace_all_memory", "buffer", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_buffer_replace_memory", "buffer", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_buffer_replace_memory_range", "buffer", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_byte_reader_init", "data", gst::K::KeptInDataset, "reader", ""},
    CFact{"gst_byte_writer_init_with_data", "data", gst::K::KeptInDataset, "writer", ""},
    CFact{"gst_caps_append", "caps1", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_caps_append_structure", "caps", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_caps_append_structure_full", "caps", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_caps_get_features", "caps", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_caps_set_features", "caps", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_caps_set_features_simple", "caps", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_caps_set_value", "value", gst::K::Copied, "", gst::kValueCopied},
    // C appends the buffer to its list of buffers received, without a
    // reference of its own (libs/gst/check/gstcheck.c:493), as a chain
    // function takes the buffer it is given: it is handed over, and
    // gst_check_drop_buffers frees it.
    CFact{"gst_check_chain_func", "buffer", gst::K::FreedByCall, "", ""},
    CFact{"gst_child_proxy_set_property", "value", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_collect_pads_add_pad", "destroy_notify", gst::K::KeptForGood, "", ""},
    // C takes the buffer over: it gives it back as the out buffer, which
    // its GIR hands over (libs/gst/base/gstcollectpads.c:492), makes it
    // writable, which hands on or drops that reference (:517), or frees it
    // when it clips it (:508): it is handed over, and the out buffer is the
    // caller's.
    CFact{"gst_collect_pads_clip_running_time", "buf", gst::K::FreedByCall, "", ""},
    // C unrefs the event or pushes it on in every path
    // (libs/gst/base/gstcollectpads.c:1716-1729, 1856-1870, 1955-1958),
    // which its GIR says it lends.
    CFact{"gst_collect_pads_event_default", "event", gst::K::TakenOver, "", ""},
    CFact{"gst_collect_pads_read_buffer", "data", gst::K::Copied, "", gst::kOwnReference},
    CFact{"gst_collect_pads_src_event_default", "event", gst::K::TakenOver, "", ""},
    // The pads keep each function in their private part and call it while
    // they collect (libs/gst/base/gstcollectpads.c), never after their
    // end; a function set again is never called after: kept while the
    // pads live, released with them.
    CFact{"gst_collect_pads_set_buffer_function", "func", gst::K::CalledWhileHolderLives, "pads",
          ""},
    CFact{"gst_collect_pads_set_clip_function", "clipfunc", gst::K::CalledWhileHolderLives, "pads",
          ""},
    CFact{"gst_collect_pads_set_compare_function", "func", gst::K::CalledWhileHolderLives, "pads",
          ""},
    CFact{"gst_collect_pads_set_event_function", "func", gst::K::CalledWhileHolderLives, "pads",
          ""},
    CFact{"gst_collect_pads_set_flush_function", "func", gst::K::CalledWhileHolderLives, "pads",
          ""},
    CFact{"gst_collect_pads_set_function", "func", gst::K::CalledWhileHolderLives, "pads", ""},
    CFact{"gst_collect_pads_set_query_function", "func", gst::K::CalledWhileHolderLives, "pads",
          ""},
    CFact{"gst_collect_pads_take_buffer", "data", gst::K::Copied, "", gst::kOwnReference},
    CFact{"gst_element_factory_create_with_properties", "values", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_element_factory_make_with_properties", "values", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_event_copy_segment", "event", gst::K::Copied, "", gst::kPlainCopied},
    CFact{"gst_event_parse_caps", "event", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_event_parse_protection", "event", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_event_parse_segment", "event", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_event_parse_tag", "event", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_event_writable_structure", "event", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_harness_add_element_sink_pad", "h", gst::K::Copied, "", gst::kHarnessOwn},
    CFact{"gst_harness_add_element_src_pad", "h", gst::K::Copied, "", gst::kHarnessOwn},
    CFact{"gst_harness_get_allocator", "h", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_harness_pull_until_eos", "h", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_harness_push", "h", gst::K::Copied, "", gst::kHarnessOwn},
    CFact{"gst_harness_push_and_pull", "h", gst::K::Copied, "", gst::kHarnessOwn},
    CFact{"gst_harness_push_from_src", "h", gst::K::Copied, "", gst::kHarnessOwn},
    CFact{"gst_harness_push_to_sink", "h", gst::K::Copied, "", gst::kHarnessOwn},
    CFact{"gst_harness_set_propose_allocator", "params", gst::K::Copied, "", gst::kPlainCopied},
    CFact{"gst_harness_sink_push_many", "h", gst::K::Copied, "", gst::kHarnessOwn},
    CFact{"gst_harness_src_crank_and_push_many", "h", gst::K::Copied, "", gst::kHarnessOwn},
    CFact{"gst_iterator_filter", "func", gst::K::Refused, "",
          "C keeps the function in the iterator it returns and calls it at every step "
          "(gst/gstiterator.c:564): use iteratorForeach"},
    CFact{"gst_iterator_new_single", "object", gst::K::Copied, "", gst::kValueCopied},
    // C keeps the other iterator in the first, without a copy
    // (gst/gstiterator.c:451), and frees it when it pops it or frees the
    // first (:289-291, 421): it is handed over, as to a call that frees it.
    // (GStreamer's copy of the first, gst_iterator_copy at :86, copies the
    // pointer to the pushed one, which both then free: a copy the program
    // makes of it while one is pushed, through a GValue or the field's
    // getter, is C's fault as much as in C.)
    CFact{"gst_iterator_push", "other", gst::K::FreedByCall, "", ""},
    CFact{"gst_memory_map", "mem", gst::K::KeptInRoom, "info", ""},
    CFact{"gst_memory_share", "mem", gst::K::Copied, "", gst::kOwnReference},
    CFact{"gst_message_parse_clock_lost", "message", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_message_parse_clock_provide", "message", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_message_parse_error_details", "message", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_message_parse_info_details", "message", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_message_parse_new_clock", "message", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_message_parse_property_notify", "message", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_message_parse_redirect_entry", "message", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_message_parse_stream_status", "message", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_message_parse_structure_change", "message", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_message_parse_warning_details", "message", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_message_set_stream_status_object", "object", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_message_writable_structure", "message", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_mini_object_add_parent", "parent", gst::K::Refused, "",
          "C keeps the parent in the object, without a reference, until it is removed "
          "(gst/gstminiobject.c:1056)"},
    CFact{"gst_mini_object_set_qdata", "destroy", gst::K::CalledOnce, "",
          "C calls it once, when the data is set again or the object is freed "
          "(gst/gstminiobject.c:598, 556)"},
    CFact{"gst_mini_object_take", "newdata", gst::K::Refused, "",
          "C stores the new object without a reference of its own, which its GIR says it lends "
          "(gst/gstminiobject.c:819): use miniObjectReplace"},
    CFact{"gst_param_spec_array", "flags", gst::K::FlagsCleared, gst::kStaticStrings, ""},
    CFact{"gst_param_spec_fraction", "flags", gst::K::FlagsCleared, gst::kStaticStrings, ""},
    CFact{"gst_parse_bin_from_description_full", "context", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_parse_launch_full", "context", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_parse_launchv_full", "context", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_plugin_register_static", "description", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static", "init_func", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static", "license", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static", "name", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static", "origin", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static", "package", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static", "source", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static", "version", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static_full", "description", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static_full", "init_full_func", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static_full", "license", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static_full", "name", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static_full", "origin", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static_full", "package", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static_full", "source", gst::K::KeptForGood, "", ""},
    CFact{"gst_plugin_register_static_full", "version", gst::K::KeptForGood, "", ""},
    CFact{"gst_query_parse_accept_caps", "query", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_query_parse_allocation", "query", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_query_parse_caps", "query", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_query_parse_caps_result", "query", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_query_parse_context", "query", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_query_parse_nth_allocation_meta", "query", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_query_parse_nth_allocation_param", "query", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_query_parse_nth_allocation_pool", "query", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_query_set_nth_allocation_param", "params", gst::K::Copied, "", gst::kPlainCopied},
    CFact{"gst_query_writable_structure", "query", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_sample_new", "segment", gst::K::Copied, "", gst::kPlainCopied},
    CFact{"gst_sample_set_info", "sample", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_sample_set_segment", "segment", gst::K::Copied, "", gst::kPlainCopied},
    CFact{"gst_segment_copy_into", "src", gst::K::Copied, "", gst::kPlainCopied},
    CFact{"gst_structure_copy", "structure", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_structure_get_array", "structure", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_structure_get_list", "structure", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_structure_id_set_value", "value", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_structure_intersect", "struct1", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_structure_intersect", "struct2", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_structure_set_array", "array", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_structure_set_list", "array", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_structure_set_value", "value", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_tag_list_add_value", "value", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_tag_list_copy_value", "list", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_tag_list_get_pointer", "list", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_tag_list_get_pointer_index", "list", gst::K::Copied, "", gst::kOutOfItsOwn},
    CFact{"gst_tag_merge_use_first", "src", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_task_pool_push", "func", gst::K::CalledOnce, "",
          "C calls it once, on a thread of the pool (gst/gsttaskpool.c:111, 61)"},
    // The task keeps the mutex, without a copy, and locks it whenever it
    // runs (gst/gsttask.c:517, 347-358): the mutex is kept alive with the
    // task.
    CFact{"gst_task_set_lock", "mutex", gst::K::KeptWhileHolderLives, "task", ""},
    // A started monitor is the data of its providers' bus handlers
    // (gst/gstdevicemonitor.c:704-711), which its dispose leaves behind
    // while it is started (356): it is kept until it is stopped (580).
    CFact{"gst_device_monitor_start", "monitor", gst::K::KeptUntilSetAgain, "monitor", ""},
    CFact{"gst_device_monitor_stop", "monitor", gst::K::LetsGoOfKept,
          "gst_device_monitor_start monitor", ""},
    // The child points at its parent without a reference until it is
    // unparented (gst/gstobject.c:715, 760). Every parent of GStreamer's
    // own unparents its children in its dispose, but a child given a
    // parent directly is in no list of the parent's: the parent is kept
    // as long as the child, whose call may fail (an object that has a
    // parent keeps it), so each call keeps its own.
    CFact{"gst_object_set_parent", "parent", gst::K::KeptWhileHolderLives, "object", ""},
    CFact{"gst_toc_append_entry", "toc", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_toc_entry_append_sub_entry", "entry", gst::K::Copied, "", gst::kInItsChild},
    CFact{"gst_tracing_register_hook", "func", gst::K::KeptForGood, "", ""},
    CFact{"gst_type_find_helper_get_range_full", "func", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_uri_from_string_with_base", "base", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_uri_get_path_segments", "uri", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_uri_get_query_keys", "uri", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_uri_join", "base_uri", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_uri_join", "ref_uri", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_uri_new_with_base", "base", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_util_set_object_array", "array", gst::K::Copied, "", gst::kCopies},
    CFact{"gst_value_array_append_value", "append_value", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_array_prepend_value", "prepend_value", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_fixate", "src", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_init_and_copy", "src", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_intersect", "value1", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_intersect", "value2", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_list_append_value", "append_value", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_list_concat", "value1", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_list_concat", "value2", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_list_merge", "value1", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_list_merge", "value2", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_list_prepend_value", "prepend_value", gst::K::Copied, "", gst::kValueCopied},
    // A registration: the table of a fundamental type goes into C's hash of
    // types for good (gst/gstvalue.c:6522, 208), once for each table.
    CFact{"gst_value_register", "table", gst::K::KeptForGoodOnce, "", ""},
    CFact{"gst_value_set_fraction_range", "end", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_set_fraction_range", "start", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_subtract", "minuend", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_union", "value1", gst::K::Copied, "", gst::kValueCopied},
    CFact{"gst_value_union", "value2", gst::K::Copied, "", gst::kValueCopied},
    // The static forms keep the strings without a copy in the class's
    // metadata (g_value_set_static_string, then gst_structure_take_value:
    // gst/gstelement.c:1632-1633, 1716-1717; gst/gstdeviceprovider.c:248,
    // 339); the forms without "static" copy them.
    // The device provider's static forms hand the strings over in their
    // GIR (transfer "full"), which is not what C does with them: refused,
    // naming the forms that copy.
    CFact{"gst_device_provider_class_add_static_metadata", "value", gst::K::Refused, "",
          "C keeps the text without a copy, though the GIR hands it over "
          "(gst/gstdeviceprovider.c:248): use deviceProviderClassAddMetadata"},
    CFact{"gst_device_provider_class_set_static_metadata", "longname", gst::K::Refused, "",
          "C keeps the texts without a copy, though the GIR hands them over "
          "(gst/gstdeviceprovider.c:339): use deviceProviderClassSetMetadata"},
    CFact{"gst_element_class_add_static_metadata", "value", gst::K::CopyingSibling,
          "gst_element_class_add_metadata", ""},
    CFact{"gst_element_class_set_static_metadata", "longname", gst::K::CopyingSibling,
          "gst_element_class_set_metadata", ""},
    CFact{"gst_element_class_set_static_metadata", "classification", gst::K::CopyingSibling,
          "gst_element_class_set_metadata", ""},
    CFact{"gst_element_class_set_static_metadata", "description", gst::K::CopyingSibling,
          "gst_element_class_set_metadata", ""},
    CFact{"gst_element_class_set_static_metadata", "author", gst::K::CopyingSibling,
          "gst_element_class_set_metadata", ""},
    // The docs' "static string" is of the name given back, one of C's own
    // constants (gst/gstpad.c, gst/gstutils.c), which the wrapper copies;
    // nothing of the argument, a number, is kept.
    CFact{"gst_flow_get_name", "ret", gst::K::Copied, "",
          "C gives back a constant string of its own, which the wrapper copies"},
    CFact{"gst_pad_link_get_name", "ret", gst::K::Copied, "",
          "C gives back a constant string of its own, which the wrapper copies"},
    // Both caps are handed over, as their GIR says (gst/gstcaps.c,
    // gst_caps_merge): "not copied" is of C's own use of them.
    CFact{"gst_caps_merge", "caps2", gst::K::Copied, "",
          "C takes both caps, which the wrapper hands over: nothing is lent"},
    // A bus's sync handler is lent the message, which gst_bus_post was
    // handed: C pushes that reference on the bus's queue when the handler
    // answers GST_BUS_PASS, and leaves it to the handler, which must unref
    // it, when it answers GST_BUS_DROP (gst/gstbus.h:81-82; gst/gstbus.c:
    // 375-378, as gst/gstbin.c:3258-3263 does).
    CFact{"GstBusSyncHandler", "message", gst::K::TakenOnAnswer, "GST_BUS_DROP", ""},
    // A pad probe that answers GST_PAD_PROBE_HANDLED has handled the data
    // and must unref it for buffers, buffer lists and events
    // (gst/gstpad.h:557-560): C's push paths leave it unreffed then
    // (gst/gstpad.c:4533-4540, 4793-4800, 5604-5608, 6010-6015), its pull
    // path unrefs the buffer whatever the answer (5039-5051) and no path
    // unrefs a query.
    CFact{"GstPadProbeCallback", "info", gst::K::DataTakenOnAnswer, "GST_PAD_PROBE_HANDLED", ""},
    // The pads' event function takes the event over, whatever it answers
    // (libs/gst/base/gstcollectpads.h:224-227; gstcollectpads.c:2007, the
    // pad's event function, which owns the event, returns after it), where
    // its GIR lends it. Its query function is lent the query, as the pad's
    // query function is: no path unrefs it.
    CFact{"GstCollectPadsEventFunction", "event", gst::K::TakenOver, "", ""},
    // Boxed types whose copy of a zero-filled block of the public size
    // makes no value (the reading's reads-beyond and needs-field). A
    // structure's copy reads its private part
    // (GstStructureImpl, past the 16 bytes of GstStructure:
    // gst/gststructure.c:178, 499-505), which a zeroed block of the public
    // size does not have. A parse frame's copy references its buffer
    // unconditionally (libs/gst/base/gstbaseparse.c:698), NULL in a zeroed
    // frame: a critical, and a copy without its buffer.
    CFact{"GstStructure", "", gst::K::NoZeroedCopy, "",
          "its copy (gst_structure_copy) reads the private fields that follow the public ones, "
          "which a zero-filled block does not have: use structureNewEmpty"},
    CFact{"GstBaseParseFrame", "", gst::K::NoZeroedCopy, "",
          "its copy (gst_base_parse_frame_copy) references the frame's buffer, which a "
          "zero-filled frame does not have: use baseParseFrameNew"},
    // The mini objects' boxed types.
    CFact{"GstBuffer", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstBufferList", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstCaps", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstContext", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstDateTime", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstEvent", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstMemory", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstMessage", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstMiniObject", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstPromise", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstQuery", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstSample", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstTagList", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstToc", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstTocEntry", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    CFact{"GstUri", "", gst::K::NoZeroedCopy, "", gst::kMiniObjectRef},
    // Other boxed types whose copy takes a reference
    // (libs/gst/base/gstflowcombiner.c:81-83, gst/gstatomicqueue.c:40-42).
    CFact{"GstFlowCombiner", "", gst::K::NoZeroedCopy, "",
          "its copy (gst_flow_combiner_ref) gives back the block it is given, which is freed "
          "after the copy"},
    CFact{"GstAtomicQueue", "", gst::K::NoZeroedCopy, "",
          "its copy (gst_atomic_queue_ref) gives back the block it is given, which is freed "
          "after the copy"},
    // The readers and the writer keep the copy of their data in GLib's
    // dataset of their address (gst_bit_reader_init and the others, above).
    CFact{"GstBitReader", "", gst::K::DatasetOfValue, "gst_bit_reader_init data", ""},
    CFact{"GstByteReader", "", gst::K::DatasetOfValue, "gst_byte_reader_init data", ""},
    CFact{"GstByteWriter", "", gst::K::DatasetOfValue, "gst_byte_writer_init_with_data data", ""},
    // An iterator's copy copies as many bytes as the block's size says
    // (gst/gstiterator.c:86), none of a zeroed one: g_slice_copy gives back
    // NULL.
    CFact{"GstIterator", "", gst::K::NoZeroedCopy, "",
          "its copy (gst_iterator_copy) copies as many bytes as the block says it has, none of "
          "a zeroed block, and gives back NULL"},
};

}  // namespace corvane::cfacts
