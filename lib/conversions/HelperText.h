// The text of the helpers a generated module carries, shared by the
// files that write them (ModuleHelpers.cpp, KeptHelpers.cpp): a helper
// added by its name, each GLib function imported once under its own name
// (a table of their symbols and types), the notifier addresses, the
// keeper every kept value is, and arrays of keepers.
#pragma once

#include <string>
#include <string_view>

#include "codegen/CodeGen.h"
#include "conversions/HaskellTemplate.h"

namespace corvane::helpertext {

// A helper whose text was made from a text with holes.
struct Helper {
  std::string name;
  std::string text;
};

inline std::string add(CodeGen& cg, const Helper& h) {
  cg.addModuleHelper(h.name, h.text);
  return h.name;
}

inline std::string helper(CodeGen& cg, const char* name, std::string_view text) {
  cg.addModuleHelper(name, text);
  return name;
}

// The module's own import of a GLib function, named apart from the
// generated bindings' names: "gi'" and the C symbol.
inline constexpr std::string_view kImport = R"hs(foreign import ccall "{{symbol}}" gi'{{symbol}} ::
    {{type}}
)hs";

// A GLib function a helper calls: its symbol and the type of its import.
struct Foreign {
  std::string_view symbol;
  std::string_view type;
};

inline Helper importText(const Foreign& f) {
  return {"gi'" + std::string(f.symbol), filled(kImport, {{"symbol", f.symbol}, {"type", f.type}})};
}

// The import of `F`, whose text is made once a run.
template <const Foreign& F>
inline std::string foreignImport(CodeGen& cg) {
  static const Helper h = importText(F);
  return add(cg, h);
}

// The import of a function whose symbol the call gives.
inline std::string importHelper(CodeGen& cg, std::string_view symbol, std::string_view type) {
  return add(cg, importText({symbol, type}));
}

// The module's own import of the address of a C function that releases
// one pointer, `name`, as a notifier C can be given.
inline constexpr std::string_view kAddress = R"hs(foreign import ccall "&{{symbol}}" {{name}} ::
    FunPtr ({{pointer}} -> IO ())
)hs";

struct Address {
  std::string_view name;
  std::string_view symbol;
  std::string_view pointer;
};

template <const Address& A>
inline std::string addressImport(CodeGen& cg) {
  static const Helper h = {
      std::string(A.name),
      filled(kAddress, {{"symbol", A.symbol}, {"name", A.name}, {"pointer", A.pointer}})};
  return add(cg, h);
}

// The GLib functions the helpers call, each import written once.
inline constexpr Foreign kArrayAppendVals{
    "g_array_append_vals", "Ptr (GArray a) -> Ptr b -> CUInt -> IO (Ptr (GArray a))"};
inline constexpr Foreign kArrayFree{"g_array_free", "Ptr (GArray a) -> CInt -> IO (Ptr ())"};
inline constexpr Foreign kBoxedCopy{"g_boxed_copy", "CGType -> Ptr a -> IO (Ptr a)"};
inline constexpr Foreign kBoxedFree{"g_boxed_free", "CGType -> Ptr a -> IO ()"};
inline constexpr Foreign kByteArrayNew{"g_byte_array_new", "IO (Ptr GByteArray)"};
inline constexpr Foreign kClosureAddInvalidateNotifier{
    "g_closure_add_invalidate_notifier", "Ptr a -> Ptr () -> FunPtr (Ptr () -> IO ()) -> IO ()"};
inline constexpr Foreign kClosureRef{"g_closure_ref", "Ptr (GClosure a) -> IO (Ptr (GClosure a))"};
inline constexpr Foreign kDatalistIdSetDataFull{
    "g_datalist_id_set_data_full",
    "Ptr (Ptr ()) -> Word32 -> Ptr b -> FunPtr (Ptr b -> IO ()) -> IO ()"};
inline constexpr Foreign kDatasetDestroy{"g_dataset_destroy", "Ptr a -> IO ()"};
inline constexpr Foreign kDatasetIdGetData{"g_dataset_id_get_data",
                                           "Ptr a -> Word32 -> IO (Ptr ())"};
inline constexpr Foreign kDatasetIdSetDataFull{
    "g_dataset_id_set_data_full", "Ptr a -> Word32 -> Ptr () -> FunPtr (Ptr () -> IO ()) -> IO ()"};
inline constexpr Foreign kErrorCopy{"g_error_copy", "Ptr GError -> IO (Ptr GError)"};
inline constexpr Foreign kInternString{"g_intern_string", "CString -> IO CString"};
inline constexpr Foreign kObjectGetData{"g_object_get_data", "Ptr a -> CString -> IO (Ptr b)"};
inline constexpr Foreign kObjectRef{"g_object_ref", "Ptr a -> IO (Ptr a)"};
inline constexpr Foreign kObjectSetDataFull{
    "g_object_set_data_full", "Ptr a -> CString -> Ptr b -> FunPtr (Ptr b -> IO ()) -> IO ()"};
inline constexpr Foreign kParamSpecRef{"g_param_spec_ref", "Ptr GParamSpec -> IO (Ptr GParamSpec)"};
inline constexpr Foreign kPtrArrayAdd{"g_ptr_array_add", "Ptr () -> Ptr () -> IO ()"};
inline constexpr Foreign kPtrArrayFree{"g_ptr_array_free",
                                       "Ptr (GPtrArray (Ptr a)) -> CInt -> IO (Ptr (Ptr a))"};
inline constexpr Foreign kPtrArrayNewWithFreeFunc{"g_ptr_array_new_with_free_func",
                                                  "FunPtr (Ptr () -> IO ()) -> IO (Ptr ())"};
inline constexpr Foreign kPtrArrayRemoveIndex{"g_ptr_array_remove_index",
                                              "Ptr () -> Word32 -> IO (Ptr ())"};
inline constexpr Foreign kQuarkFromString{"g_quark_from_string", "CString -> IO Word32"};
inline constexpr Foreign kRefStringAcquire{"g_ref_string_acquire", "Ptr () -> IO (Ptr ())"};
inline constexpr Foreign kRefStringNew{"g_ref_string_new", "CString -> IO CString"};
inline constexpr Foreign kRefStringNewLen{"g_ref_string_new_len",
                                          "CString -> Word64 -> IO CString"};
inline constexpr Foreign kSlistFree{"g_slist_free", "Ptr a -> IO ()"};
inline constexpr Foreign kSourceAddChildSource{"g_source_add_child_source",
                                               "Ptr a -> Ptr () -> IO ()"};
inline constexpr Foreign kSourceIsDestroyed{"g_source_is_destroyed", "Ptr a -> IO CInt"};
inline constexpr Foreign kSourceNew{"g_source_new", "Ptr () -> Word32 -> IO (Ptr ())"};
inline constexpr Foreign kSourceSetCallback{
    "g_source_set_callback",
    "Ptr () -> FunPtr (Ptr () -> IO CInt) -> Ptr () -> FunPtr (Ptr () -> IO ()) -> IO ()"};
inline constexpr Foreign kSourceSetFuncs{"g_source_set_funcs", "Ptr () -> Ptr () -> IO ()"};
inline constexpr Foreign kSourceUnref{"g_source_unref", "Ptr () -> IO ()"};
inline constexpr Foreign kValueCopy{"g_value_copy", "Ptr GValue -> Ptr GValue -> IO ()"};
inline constexpr Foreign kValueGetType{"g_value_get_type", "IO CGType"};
inline constexpr Foreign kValueInit{"g_value_init", "Ptr GValue -> CGType -> IO (Ptr GValue)"};
inline constexpr Foreign kValueTransform{"g_value_transform",
                                         "Ptr GValue -> Ptr GValue -> IO CInt"};
inline constexpr Foreign kValueUnset{"g_value_unset", "Ptr GValue -> IO ()"};
inline constexpr Foreign kVariantRef{"g_variant_ref", "Ptr GVariant -> IO (Ptr GVariant)"};

// The addresses of the C functions the helpers give C as notifiers (see
// freeFunPtrHelper, freeStablePtrHelper and gFreeAddressHelper). g_dataset_destroy's one
// argument is the location whose whole dataset it destroys.
inline constexpr Address kDatasetDestroyAddress{"gi'datasetDestroy", "g_dataset_destroy", "Ptr ()"};
inline constexpr Address kFreeFunPtr{"gi'freeFunPtr", "hs_free_fun_ptr", "Ptr ()"};
inline constexpr Address kFreeStablePtr{"gi'freeStablePtr", "hs_free_stable_ptr", "Ptr ()"};
inline constexpr Address kGFreeAddress{"gi'g_freeAddress", "g_free", "Ptr a"};
inline constexpr Address kPtrArrayUnref{"gi'ptrArrayUnref", "g_ptr_array_unref", "Ptr ()"};
inline constexpr Address kRefStringRelease{"gi'refStringRelease", "g_ref_string_release", "Ptr ()"};

// The quark of a text, which GLib keeps for good: one for each key. The
// equation `head` gives the quark of the text `key`.
inline constexpr std::string_view kQuarkOf = R"hs({{head}} = do
    k <- textToCString {{key}}
    q <- gi'g_quark_from_string k
    freeMem k
    P.return q
)hs";

inline Helper quarkOf(std::string_view name, std::string_view head, std::string_view key) {
  return {std::string(name), filled(kQuarkOf, {{"head", head}, {"key", key}})};
}

// A keeper: a stable pointer to a Haskell action, which holds the action,
// and all it refers to, until it is freed. C never calls it, so it needs
// no function pointer, whose code C could call costs a page of its own;
// a stable pointer costs an entry of the run-time system's table. Its
// base module is imported by the modules that keep, and no other.
inline void keeperHelper(CodeGen& cg) {
  helper(cg, "Foreign.StablePtr", "import qualified Foreign.StablePtr as FSP\n");
  helper(cg, "gi'keeper", R"hs(gi'keeper :: IO () -> IO (Ptr ())
gi'keeper action = P.fmap FSP.castStablePtrToPtr (FSP.newStablePtr action)
)hs");
}

// The RTS's own release of a function pointer made of a Haskell action,
// as a C function C can call wherever it drops one: from a release the
// program's collector runs, through an unsafe call, where no Haskell code
// may run. Given as a closure's notifier too, whose second argument it
// ignores, as GLib's own single-argument notifiers do.
inline std::string freeFunPtrHelper(CodeGen& cg) {
  return addressImport<kFreeFunPtr>(cg);
}

// The RTS's own release of a keeper (keeperHelper), callable from C as
// hs_free_fun_ptr is. A keeper is no function pointer, nor a function
// pointer a keeper: each goes only to its own release.
inline std::string freeStablePtrHelper(CodeGen& cg) {
  return addressImport<kFreeStablePtr>(cg);
}

// The name under which a value's stack of kept actions is its data in
// GLib's dataset of its address, as a quark.
inline std::string pushedKeyHelper(CodeGen& cg) {
  static const Helper h = quarkOf("gi'pushedKey", "gi'pushedKey", R"hs((T.pack "gi'pushed"))hs");
  foreignImport<kQuarkFromString>(cg);
  return add(cg, h);
}

// `get set p`: the pointer `p` added to the GPtrArray that `get` gives;
// when it gives NULL, to a new one, which `set` is given with its release
// to keep, and which releases what it holds, with `release`, when it is
// freed. An array holds one kind: function pointers C calls, or keepers.
inline constexpr std::string_view kAddToArray = R"hs({{name}} get set p = do
    array <- get
    array' <- if array P./= FP.nullPtr then P.return array else do
        made <- gi'g_ptr_array_new_with_free_func {{release}}
        set made gi'ptrArrayUnref
        P.return made
    gi'g_ptr_array_add array' p
)hs";

inline std::string addToArrayHelper(CodeGen& cg, std::string_view name,
                                    const std::string& release) {
  foreignImport<kPtrArrayNewWithFreeFunc>(cg);
  foreignImport<kPtrArrayAdd>(cg);
  addressImport<kPtrArrayUnref>(cg);
  return add(cg, {std::string(name), filled(kAddToArray, {{"name", name}, {"release", release}})});
}

// An array of function pointers C calls.
inline std::string addToFunPtrArrayHelper(CodeGen& cg) {
  return addToArrayHelper(cg, "gi'addToFunPtrArray", freeFunPtrHelper(cg));
}

// An array of keepers.
inline std::string addToKeptArrayHelper(CodeGen& cg) {
  return addToArrayHelper(cg, "gi'addToKeptArray", freeStablePtrHelper(cg));
}

}  // namespace corvane::helpertext
