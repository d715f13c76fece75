// The facts of the table of C facts (load/CFacts.h) about the functions of
// GIRepository (gobject-introspection), each with its reason. Its rows may
// come in any order, but those of one symbol in argument order: the table
// sorts them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

// An info made of another (its member, type or argument) keeps that one as
// its container, and takes a reference to it
// (girepository/gibaseinfo.c:68-69): only an info C filled in the
// caller's memory has no count to take one of, and the functions that fill
// one are refused below.
inline constexpr std::string_view kContainerReferenced =
    "C takes its own reference (girepository/gibaseinfo.c:69)";

// The reasons the loads are refused, each naming its sibling.
inline constexpr std::string_view kLoadedType =
    "C fills it with an info that has no count of references and keeps the info it is loaded from "
    "without one, "
    "which an info made from it reads when it is released, after it may be freed; "
    "g_arg_info_get_type gives the same info with a count of its own";
inline constexpr std::string_view kLoadedArg =
    "C fills it with an info that has no count of references and keeps the info it is loaded from "
    "without one, "
    "which an info made from it reads when it is released, after it may be freed; "
    "g_callable_info_get_arg gives the same info with a count of its own";
inline constexpr std::string_view kLoadedReturnType =
    "C fills it with an info that has no count of references and keeps the info it is loaded from "
    "without one, "
    "which an info made from it reads when it is released, after it may be freed; "
    "g_callable_info_get_return_type gives the same info with a count of its own";

// What the repository gives back of a typelib without its ownership.
inline constexpr std::string_view kTypelib =
    "the repository keeps every typelib it loads for good (girepository/girepository.c)";

inline constexpr std::array kGIRepositoryFacts{
    // The info these give back is made with `info`, or one of its members,
    // as its container (girepository/gibaseinfo.c:114-117, through
    // _g_info_new_full or _g_info_from_entry), whose reference it takes
    // (:69); the typelib it points into is the repository's, which it
    // references too (:71).
    CFact{"g_function_info_get_property", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_function_info_get_vfunc", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_interface_info_get_iface_struct", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_interface_info_get_prerequisite", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_get_class_struct", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_get_interface", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_get_parent", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_property_info_get_getter", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_property_info_get_setter", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_signal_info_get_class_closure", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_vfunc_info_get_invoker", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_vfunc_info_get_signal", "info", CFactKind::Copied, "", kContainerReferenced},
    // What the loads fill in the caller's memory is an info "of the stack":
    // no count of references (girepository/gibaseinfo.c:107), so that its
    // boxed copy and its release fail C's assertions (:242, :260), and its
    // container, `info`, kept without a reference (:114; giarginfo.c:331,
    // gicallableinfo.c:211 and :392). An info made from it, its type say,
    // takes no reference to it either (:68) and reads its count when it is
    // released (:262), which may come after the loaded info is freed: C
    // leaves that order to its caller, which a wrapper cannot follow through
    // the copies of what it made. Each has a sibling that gives an info with
    // a count of its own, which references what it is made from.
    CFact{"g_arg_info_load_type", "type", CFactKind::Refused, "", kLoadedType},
    CFact{"g_callable_info_load_arg", "arg", CFactKind::Refused, "", kLoadedArg},
    CFact{"g_callable_info_load_return_type", "type", CFactKind::Refused, "", kLoadedReturnType},
    // Its copy (g_base_info_ref, girepository/gibaseinfo.c:44-46) counts a
    // reference in the block it is given and gives the block back.
    CFact{"GIBaseInfo", "", CFactKind::NoZeroedCopy, "",
          "its copy (g_base_info_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"g_info_new", "container", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_arg_info_get_type", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_callable_info_get_arg", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_callable_info_get_return_type", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_constant_info_get_type", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_enum_info_get_method", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_enum_info_get_value", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_field_info_get_type", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_interface_info_find_method", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_interface_info_find_signal", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_interface_info_find_vfunc", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_interface_info_get_constant", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_interface_info_get_method", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_interface_info_get_property", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_interface_info_get_signal", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_interface_info_get_vfunc", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_find_method", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_find_method_using_interfaces", "info", CFactKind::Copied, "",
          kContainerReferenced},
    CFact{"g_object_info_find_signal", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_find_vfunc", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_find_vfunc_using_interfaces", "info", CFactKind::Copied, "",
          kContainerReferenced},
    CFact{"g_object_info_get_constant", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_get_field", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_get_method", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_get_property", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_get_signal", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_object_info_get_vfunc", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_property_info_get_type", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_struct_info_find_field", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_struct_info_find_method", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_struct_info_get_field", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_struct_info_get_method", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_type_info_get_interface", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_type_info_get_param_type", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_union_info_find_method", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_union_info_get_discriminator", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_union_info_get_discriminator_type", "info", CFactKind::Copied, "",
          kContainerReferenced},
    CFact{"g_union_info_get_field", "info", CFactKind::Copied, "", kContainerReferenced},
    CFact{"g_union_info_get_method", "info", CFactKind::Copied, "", kContainerReferenced},
    // Structures of no boxed type given back without their ownership: C's
    // own memory, which the wrapper never copies, or a plain value. One that
    // belongs to an argument, whose release may free it, names that argument
    // as its holder.
    CFact{"g_base_info_get_typelib", "", CFactKind::ResultKept, "", kTypelib},
    CFact{"g_irepository_require", "", CFactKind::ResultKept, "", kTypelib},
    CFact{"g_irepository_require_private", "", CFactKind::ResultKept, "", kTypelib},
};

}  // namespace corvane::cfacts
