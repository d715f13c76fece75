#include "conversions/ModuleHelpers.h"

#include <string_view>

#include "conversions/HaskellTemplate.h"
#include "conversions/RecordLayout.h"

// Each helper's Haskell is written below as the module carries it, in a
// raw string that starts with the helper's name. Where helpers differ only
// in a name, a symbol or a number, they share one text with holes,
// `{{name}}`: the foreign imports (each GLib function's symbol and type
// written once, in the table below), the notifier addresses, and the quark
// of a text. A text whose holes are fixed is filled once a run (a
// function-local static), one whose holes depend on the call once a call.
// A helper calls another by the name that helper gives, written into its
// text, and asks for it first so that the module has it.

namespace corvane {

namespace {

// A helper whose text was made from a text with holes.
struct Helper {
  std::string name;
  std::string text;
};

std::string add(CodeGen& cg, const Helper& h) {
  cg.addModuleHelper(h.name, h.text);
  return h.name;
}

std::string helper(CodeGen& cg, const char* name, std::string_view text) {
  cg.addModuleHelper(name, text);
  return name;
}

// The module's own import of a GLib function, named apart from the
// generated bindings' names: "gi'" and the C symbol.
constexpr std::string_view kImport = R"hs(foreign import ccall "{{symbol}}" gi'{{symbol}} ::
    {{type}}
)hs";

// A GLib function a helper calls: its symbol and the type of its import.
struct Foreign {
  std::string_view symbol;
  std::string_view type;
};

Helper importText(const Foreign& f) {
  return {"gi'" + std::string(f.symbol), filled(kImport, {{"symbol", f.symbol}, {"type", f.type}})};
}

// The import of `F`, whose text is made once a run.
template <const Foreign& F>
std::string foreignImport(CodeGen& cg) {
  static const Helper h = importText(F);
  return add(cg, h);
}

// The import of a function whose symbol the call gives.
std::string importHelper(CodeGen& cg, std::string_view symbol, std::string_view type) {
  return add(cg, importText({symbol, type}));
}

// The module's own import of the address of a C function that releases
// one pointer, `name`, as a notifier C can be given.
constexpr std::string_view kAddress = R"hs(foreign import ccall "&{{symbol}}" {{name}} ::
    FunPtr ({{pointer}} -> IO ())
)hs";

struct Address {
  std::string_view name;
  std::string_view symbol;
  std::string_view pointer;
};

template <const Address& A>
std::string addressImport(CodeGen& cg) {
  static const Helper h = {
      std::string(A.name),
      filled(kAddress, {{"symbol", A.symbol}, {"name", A.name}, {"pointer", A.pointer}})};
  return add(cg, h);
}

// The GLib functions the helpers call, each import written once.
constexpr Foreign kArrayAppendVals{"g_array_append_vals",
                                   "Ptr (GArray a) -> Ptr b -> CUInt -> IO (Ptr (GArray a))"};
constexpr Foreign kArrayFree{"g_array_free", "Ptr (GArray a) -> CInt -> IO (Ptr ())"};
constexpr Foreign kBoxedCopy{"g_boxed_copy", "CGType -> Ptr a -> IO (Ptr a)"};
constexpr Foreign kBoxedFree{"g_boxed_free", "CGType -> Ptr a -> IO ()"};
constexpr Foreign kByteArrayNew{"g_byte_array_new", "IO (Ptr GByteArray)"};
constexpr Foreign kClosureAddInvalidateNotifier{
    "g_closure_add_invalidate_notifier", "Ptr a -> Ptr () -> FunPtr (Ptr () -> IO ()) -> IO ()"};
constexpr Foreign kClosureRef{"g_closure_ref", "Ptr (GClosure a) -> IO (Ptr (GClosure a))"};
constexpr Foreign kDatalistIdSetDataFull{
    "g_datalist_id_set_data_full",
    "Ptr (Ptr ()) -> Word32 -> Ptr b -> FunPtr (Ptr b -> IO ()) -> IO ()"};
constexpr Foreign kDatasetDestroy{"g_dataset_destroy", "Ptr a -> IO ()"};
constexpr Foreign kDatasetIdGetData{"g_dataset_id_get_data", "Ptr a -> Word32 -> IO (Ptr ())"};
constexpr Foreign kDatasetIdSetDataFull{
    "g_dataset_id_set_data_full", "Ptr a -> Word32 -> Ptr () -> FunPtr (Ptr () -> IO ()) -> IO ()"};
constexpr Foreign kErrorCopy{"g_error_copy", "Ptr GError -> IO (Ptr GError)"};
constexpr Foreign kInternString{"g_intern_string", "CString -> IO CString"};
constexpr Foreign kObjectGetData{"g_object_get_data", "Ptr a -> CString -> IO (Ptr b)"};
constexpr Foreign kObjectRef{"g_object_ref", "Ptr a -> IO (Ptr a)"};
constexpr Foreign kObjectSetDataFull{
    "g_object_set_data_full", "Ptr a -> CString -> Ptr b -> FunPtr (Ptr b -> IO ()) -> IO ()"};
constexpr Foreign kParamSpecRef{"g_param_spec_ref", "Ptr GParamSpec -> IO (Ptr GParamSpec)"};
constexpr Foreign kPtrArrayAdd{"g_ptr_array_add", "Ptr () -> Ptr () -> IO ()"};
constexpr Foreign kPtrArrayFree{"g_ptr_array_free",
                                "Ptr (GPtrArray (Ptr a)) -> CInt -> IO (Ptr (Ptr a))"};
constexpr Foreign kPtrArrayNewWithFreeFunc{"g_ptr_array_new_with_free_func",
                                           "FunPtr (Ptr () -> IO ()) -> IO (Ptr ())"};
constexpr Foreign kPtrArrayRemoveIndex{"g_ptr_array_remove_index",
                                       "Ptr () -> Word32 -> IO (Ptr ())"};
constexpr Foreign kQuarkFromString{"g_quark_from_string", "CString -> IO Word32"};
constexpr Foreign kRefStringAcquire{"g_ref_string_acquire", "Ptr () -> IO (Ptr ())"};
constexpr Foreign kRefStringNew{"g_ref_string_new", "CString -> IO CString"};
constexpr Foreign kRefStringNewLen{"g_ref_string_new_len", "CString -> Word64 -> IO CString"};
constexpr Foreign kSlistFree{"g_slist_free", "Ptr a -> IO ()"};
constexpr Foreign kSourceAddChildSource{"g_source_add_child_source", "Ptr a -> Ptr () -> IO ()"};
constexpr Foreign kSourceIsDestroyed{"g_source_is_destroyed", "Ptr a -> IO CInt"};
constexpr Foreign kSourceNew{"g_source_new", "Ptr () -> Word32 -> IO (Ptr ())"};
constexpr Foreign kSourceSetCallback{
    "g_source_set_callback",
    "Ptr () -> FunPtr (Ptr () -> IO CInt) -> Ptr () -> FunPtr (Ptr () -> IO ()) -> IO ()"};
constexpr Foreign kSourceSetFuncs{"g_source_set_funcs", "Ptr () -> Ptr () -> IO ()"};
constexpr Foreign kSourceUnref{"g_source_unref", "Ptr () -> IO ()"};
constexpr Foreign kValueCopy{"g_value_copy", "Ptr GValue -> Ptr GValue -> IO ()"};
constexpr Foreign kValueGetType{"g_value_get_type", "IO CGType"};
constexpr Foreign kValueInit{"g_value_init", "Ptr GValue -> CGType -> IO (Ptr GValue)"};
constexpr Foreign kValueTransform{"g_value_transform", "Ptr GValue -> Ptr GValue -> IO CInt"};
constexpr Foreign kValueUnset{"g_value_unset", "Ptr GValue -> IO ()"};
constexpr Foreign kVariantRef{"g_variant_ref", "Ptr GVariant -> IO (Ptr GVariant)"};

// The addresses of the C functions the helpers give C as notifiers (see
// freeFunPtrHelper, freeStablePtrHelper and gFreeAddressHelper). g_dataset_destroy's one
// argument is the location whose whole dataset it destroys.
constexpr Address kDatasetDestroyAddress{"gi'datasetDestroy", "g_dataset_destroy", "Ptr ()"};
constexpr Address kFreeFunPtr{"gi'freeFunPtr", "hs_free_fun_ptr", "Ptr ()"};
constexpr Address kFreeStablePtr{"gi'freeStablePtr", "hs_free_stable_ptr", "Ptr ()"};
constexpr Address kGFreeAddress{"gi'g_freeAddress", "g_free", "Ptr a"};
constexpr Address kPtrArrayUnref{"gi'ptrArrayUnref", "g_ptr_array_unref", "Ptr ()"};
constexpr Address kRefStringRelease{"gi'refStringRelease", "g_ref_string_release", "Ptr ()"};

// The quark of a text, which GLib keeps for good: one for each key. The
// equation `head` gives the quark of the text `key`.
constexpr std::string_view kQuarkOf = R"hs({{head}} = do
    k <- textToCString {{key}}
    q <- gi'g_quark_from_string k
    freeMem k
    P.return q
)hs";

Helper quarkOf(std::string_view name, std::string_view head, std::string_view key) {
  return {std::string(name), filled(kQuarkOf, {{"head", head}, {"key", key}})};
}

// The byte offset of a field of GLib.Array, as C lays it out.
int gArrayFieldOffset(const CodeGen& cg, std::string_view field) {
  const auto it = cg.getAPIs().find(Name{"GLib", "Array"});
  if (it != cg.getAPIs().end()) {
    if (const auto* s = it->second.as<APIStruct>()) {
      for (const Field& f : s->struct_.structFields) {
        if (f.fieldName != field) continue;
        if (const std::optional<FieldPlace> p = knownFieldPlace(f); p && !p->bits) return p->offset;
      }
    }
  }
  missingInfoError("The offset of the field " + std::string(field) +
                   " of GLib.Array is not known, so the elements of a GArray cannot be read.");
}

}  // namespace

std::string gArrayFreeHelper(CodeGen& cg) {
  return foreignImport<kArrayFree>(cg);
}

std::string ptrArrayFreeHelper(CodeGen& cg) {
  return foreignImport<kPtrArrayFree>(cg);
}

std::string valueUnsetHelper(CodeGen& cg) {
  return foreignImport<kValueUnset>(cg);
}

std::string byteArrayNewHelper(CodeGen& cg) {
  return foreignImport<kByteArrayNew>(cg);
}

std::string copyIntoHelper(CodeGen& cg) {
  return helper(cg, "gi'copyInto", R"hs(gi'copyInto size from to =
    P.mapM_ (\o -> (peek (from `FP.plusPtr` o) :: P.IO DW.Word8) P.>>= poke (to `FP.plusPtr` o)) [0 .. size P.- 1]
)hs");
}

std::string valueCopyIntoHelper(CodeGen& cg) {
  foreignImport<kValueInit>(cg);
  foreignImport<kValueCopy>(cg);
  // A GValue's type is its first field.
  return helper(cg, "gi'valueCopyInto", R"hs(gi'valueCopyInto from to = do
    t <- peek (FP.castPtr from) :: P.IO CGType
    when (t P./= 0) $ do
        _ <- gi'g_value_init to t
        gi'g_value_copy from to
)hs");
}

std::string valueTransformHelper(CodeGen& cg) {
  return foreignImport<kValueTransform>(cg);
}

std::string valueStoreIntoHelper(CodeGen& cg) {
  valueCopyIntoHelper(cg);
  valueTransformHelper(cg);
  return helper(cg, "gi'valueStoreInto", R"hs(gi'valueStoreInto what from to = do
    t <- peek (FP.castPtr to) :: P.IO CGType
    if t P.== 0
        then gi'valueCopyInto from to
        else do
            transformed <- gi'g_value_transform from to
            when (transformed P.== 0) $ P.error what
)hs");
}

std::string packGArrayWithHelper(CodeGen& cg) {
  foreignImport<kArrayAppendVals>(cg);
  return helper(cg, "gi'packGArrayWith", R"hs(gi'packGArrayWith pack size elements = do
    block <- pack elements
    array <- B.GArray.allocGArray (P.fromIntegral size)
    _ <- gi'g_array_append_vals array block (P.fromIntegral (P.length elements))
    freeMem block
    P.return array
)hs");
}

std::string unpackGArrayWithHelper(CodeGen& cg) {
  constexpr std::string_view kText = R"hs(gi'unpackGArrayWith unpack array = do
    elements <- peek (array `FP.plusPtr` {{data}})
    count <- peek (array `FP.plusPtr` {{len}}) :: P.IO DW.Word32
    unpack count elements
)hs";
  const std::string data = std::to_string(gArrayFieldOffset(cg, "data"));
  const std::string len = std::to_string(gArrayFieldOffset(cg, "len"));
  return add(cg, {"gi'unpackGArrayWith", filled(kText, {{"data", data}, {"len", len}})});
}

std::string wrapBoxedBlockHelper(CodeGen& cg) {
  return helper(cg, "gi'wrapBoxedBlock", R"hs(gi'wrapBoxedBlock size constructor count block =
    P.mapM wrap [0 .. P.fromIntegral count P.- 1]
  where
    wrap i = do
        shell <- SP.callocBoxedBytes size
        P.mapM_ (\o -> (peek (block `FP.plusPtr` (i P.* size P.+ o)) :: P.IO DW.Word8) P.>>= poke (shell `FP.plusPtr` o)) [0 .. size P.- 1]
        wrapBoxed constructor shell
)hs");
}

std::string packZeroTerminatedBlockHelper(CodeGen& cg) {
  return helper(cg, "gi'packZeroTerminatedBlock",
                R"hs(gi'packZeroTerminatedBlock pack size elements = do
    block <- pack elements
    bytes <- unpackByteStringWithLength (P.length elements P.* size) (FP.castPtr block)
    freeMem block
    P.fmap FP.castPtr (packByteString (B.append bytes (B.replicate size '\NUL')))
)hs");
}

std::string getTypeHelper(CodeGen& cg, const std::string& symbol) {
  return importHelper(cg, symbol, "IO CGType");
}

std::string wrapBoxedKeepingHelper(CodeGen& cg) {
  foreignImport<kBoxedFree>(cg);
  return helper(cg, "gi'wrapBoxedKeeping",
                R"hs(gi'wrapBoxedKeeping getType constructor release p = do
    t <- getType
    P.fmap constructor (B.ManagedPtr.newManagedPtr p (gi'g_boxed_free t p P.>> release))
)hs");
}

std::string wrapUnownedHelper(CodeGen& cg) {
  return helper(cg, "gi'wrapUnowned", R"hs(gi'wrapUnowned constructor p =
    P.fmap constructor (B.ManagedPtr.newManagedPtr p (P.return ()))
)hs");
}

std::string wrapUnownedKeepingHelper(CodeGen& cg) {
  // The release keeps what `keep` names alive until the value is gone.
  return helper(cg, "gi'wrapUnownedKeeping", R"hs(gi'wrapUnownedKeeping constructor keep p =
    P.fmap constructor (B.ManagedPtr.newManagedPtr p keep)
)hs");
}

std::string wrapRoomKeepingHelper(CodeGen& cg) {
  return helper(cg, "gi'wrapRoomKeeping", R"hs(gi'wrapRoomKeeping name constructor release p = do
    value <- P.fmap constructor (B.ManagedPtr.newManagedPtr p (SP.freeMem p P.>> release))
    filled <- peek (FP.castPtr p :: Ptr (Ptr ()))
    checkUnexpectedReturnNULL name filled
    return value
)hs");
}

std::string objectRefHelper(CodeGen& cg) {
  return foreignImport<kObjectRef>(cg);
}

std::string variantRefHelper(CodeGen& cg) {
  return foreignImport<kVariantRef>(cg);
}

std::string paramSpecRefHelper(CodeGen& cg) {
  return foreignImport<kParamSpecRef>(cg);
}

std::string closureRefHelper(CodeGen& cg) {
  return foreignImport<kClosureRef>(cg);
}

std::string errorCopyHelper(CodeGen& cg) {
  return foreignImport<kErrorCopy>(cg);
}

std::string valueCopyHelper(CodeGen& cg) {
  foreignImport<kValueGetType>(cg);
  foreignImport<kBoxedCopy>(cg);
  return helper(cg, "gi'valueCopy",
                R"hs(gi'valueCopy v = gi'g_value_get_type P.>>= \t -> gi'g_boxed_copy t v
)hs");
}

std::string boxedCopyHelper(CodeGen& cg) {
  foreignImport<kBoxedCopy>(cg);
  return helper(
      cg, "gi'boxedCopy",
      R"hs(gi'boxedCopy getType x = B.ManagedPtr.withManagedPtr x (\p -> getType P.>>= \t -> gi'g_boxed_copy t p)
)hs");
}

std::string unpackZeroTerminatedBlockHelper(CodeGen& cg) {
  return helper(cg, "gi'unpackZeroTerminatedBlock",
                R"hs(gi'unpackZeroTerminatedBlock unpack size block = do
    count <- counted 0
    unpack count block
  where
    counted i = do
        bytes <- unpackByteStringWithLength size (block `FP.plusPtr` (i P.* size))
        if B.all (P.== '\NUL') bytes then P.return i else counted (i P.+ 1)
)hs");
}

namespace {

// A keeper: a stable pointer to a Haskell action, which holds the action,
// and all it refers to, until it is freed. C never calls it, so it needs
// no function pointer, whose code C could call costs a page of its own;
// a stable pointer costs an entry of the run-time system's table. Its
// base module is imported by the modules that keep, and no other.
void keeperHelper(CodeGen& cg) {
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
std::string freeFunPtrHelper(CodeGen& cg) {
  return addressImport<kFreeFunPtr>(cg);
}

// The RTS's own release of a keeper (keeperHelper), callable from C as
// hs_free_fun_ptr is. A keeper is no function pointer, nor a function
// pointer a keeper: each goes only to its own release.
std::string freeStablePtrHelper(CodeGen& cg) {
  return addressImport<kFreeStablePtr>(cg);
}

}  // namespace

std::string keepForGoodHelper(CodeGen& cg) {
  keeperHelper(cg);
  return helper(cg, "gi'keepForGood", R"hs(gi'keepForGood action = gi'keeper action P.>> P.return ()
)hs");
}

std::string gFreeAddressHelper(CodeGen& cg) {
  // The address of g_free, imported as the module imports the functions it
  // calls: the run-time library's own gives it no type for this use.
  return addressImport<kGFreeAddress>(cg);
}

std::string keepAsObjectDataHelper(CodeGen& cg) {
  gFreeAddressHelper(cg);
  foreignImport<kObjectSetDataFull>(cg);
  return helper(cg, "gi'keepAsObjectData", R"hs(gi'keepAsObjectData holder key block =
    if holder P.== FP.nullPtr then freeMem block else do
        k <- textToCString key
        gi'g_object_set_data_full holder k block gi'g_freeAddress
        freeMem k
)hs");
}

std::string keepFunPtrAsObjectDataHelper(CodeGen& cg) {
  foreignImport<kObjectGetData>(cg);
  foreignImport<kObjectSetDataFull>(cg);
  return helper(cg, "gi'keepFunPtrAsObjectData", R"hs(gi'keepFunPtrAsObjectData holder key f =
    if f P.== FP.nullPtr then P.return () else
    if holder P.== FP.nullPtr then safeFreeFunPtr f else do
        k <- textToCString key
        held <- gi'g_object_get_data holder k
        if held P.== FP.nullPtr
            then gi'g_object_set_data_full holder k f SP.safeFreeFunPtrPtr
            else safeFreeFunPtr f
        freeMem k
)hs");
}

std::string getGroupHelper(CodeGen& cg, const std::string& symbol) {
  return importHelper(cg, symbol, "Ptr a -> IO (Ptr b)");
}

std::string groupOfMemberHelper(CodeGen& cg) {
  foreignImport<kSlistFree>(cg);
  // A node's first field is its element. The group's list has the type of
  // the list made for the call, which the C function's import fixes.
  return helper(cg, "gi'groupOfMember", R"hs(gi'groupOfMember getGroup list =
    if list P.== FP.nullPtr then P.return list else do
        member <- peek (FP.castPtr list) :: P.IO (Ptr ())
        gi'g_slist_free list
        group <- getGroup member
        P.return (group `P.asTypeOf` list)
)hs");
}

std::string keepInDataListHelper(CodeGen& cg) {
  gFreeAddressHelper(cg);
  foreignImport<kQuarkFromString>(cg);
  foreignImport<kDatalistIdSetDataFull>(cg);
  return helper(cg, "gi'keepInDataList", R"hs(gi'keepInDataList holder offset key block =
    if holder P.== FP.nullPtr then freeMem block else do
        k <- textToCString key
        q <- gi'g_quark_from_string k
        freeMem k
        gi'g_datalist_id_set_data_full (holder `FP.plusPtr` offset) q block gi'g_freeAddress
)hs");
}

std::string keepWithSourceHelper(CodeGen& cg) {
  keeperHelper(cg);
  freeStablePtrHelper(cg);
  foreignImport<kSourceSetFuncs>(cg);
  foreignImport<kSourceNew>(cg);
  foreignImport<kSourceSetCallback>(cg);
  foreignImport<kSourceAddChildSource>(cg);
  foreignImport<kSourceUnref>(cg);
  foreignImport<kSourceIsDestroyed>(cg);
  // The child is never ready, so never dispatched; C frees it with its
  // parent, after the parent's finalizer and callback, and calls its
  // callback's notifier then. Its table of functions is its own memory:
  // the first one only serves to make it.
  return helper(cg, "gi'keepWithSource", R"hs(gi'keepWithSource size funcsSize holder action = do
    kept <- gi'keeper action
    gone <- if holder P.== FP.nullPtr then P.return 1 else gi'g_source_is_destroyed holder
    if gone P./= 0 then P.return () else do
        first <- callocBytes funcsSize
        carrier <- gi'g_source_new first (P.fromIntegral (size P.+ funcsSize))
        gi'g_source_set_funcs carrier (carrier `FP.plusPtr` size)
        freeMem first
        gi'g_source_set_callback carrier FP.nullFunPtr kept gi'freeStablePtr
        gi'g_source_add_child_source holder carrier
        gi'g_source_unref carrier
)hs");
}

namespace {

// The name under which a value's stack of kept actions is its data in
// GLib's dataset of its address, as a quark.
std::string pushedKeyHelper(CodeGen& cg) {
  static const Helper h = quarkOf("gi'pushedKey", "gi'pushedKey", R"hs((T.pack "gi'pushed"))hs");
  foreignImport<kQuarkFromString>(cg);
  return add(cg, h);
}

// `get set p`: the pointer `p` added to the GPtrArray that `get` gives;
// when it gives NULL, to a new one, which `set` is given with its release
// to keep, and which releases what it holds, with `release`, when it is
// freed. An array holds one kind: function pointers C calls, or keepers.
constexpr std::string_view kAddToArray = R"hs({{name}} get set p = do
    array <- get
    array' <- if array P./= FP.nullPtr then P.return array else do
        made <- gi'g_ptr_array_new_with_free_func {{release}}
        set made gi'ptrArrayUnref
        P.return made
    gi'g_ptr_array_add array' p
)hs";

std::string addToArrayHelper(CodeGen& cg, std::string_view name, const std::string& release) {
  foreignImport<kPtrArrayNewWithFreeFunc>(cg);
  foreignImport<kPtrArrayAdd>(cg);
  addressImport<kPtrArrayUnref>(cg);
  return add(cg, {std::string(name), filled(kAddToArray, {{"name", name}, {"release", release}})});
}

// An array of function pointers C calls.
std::string addToFunPtrArrayHelper(CodeGen& cg) {
  return addToArrayHelper(cg, "gi'addToFunPtrArray", freeFunPtrHelper(cg));
}

// An array of keepers.
std::string addToKeptArrayHelper(CodeGen& cg) {
  return addToArrayHelper(cg, "gi'addToKeptArray", freeStablePtrHelper(cg));
}

}  // namespace

std::string keepPushedHelper(CodeGen& cg) {
  keepForGoodHelper(cg);
  keepForGoodOnceHelper(cg);
  pushedKeyHelper(cg);
  foreignImport<kDatasetIdGetData>(cg);
  foreignImport<kPtrArrayAdd>(cg);
  // A value with no stack was not made by a wrapper that opens one
  // (openPushedHelper): C made it, and frees or pops it with no hook to
  // release what is pushed with it, so that is kept for good, never under
  // an address a later value may have: once for each value pushed, under
  // its own address, which stays its own as long as it is kept (`value`,
  // the pointer C is given; a value pushed again costs nothing more).
  return helper(cg, "gi'keepPushed", R"hs(gi'keepPushed holder value action = do
    q <- gi'pushedKey
    stack <- gi'g_dataset_id_get_data holder q
    if stack P./= FP.nullPtr then gi'keeper action P.>>= gi'g_ptr_array_add stack else
        if value P.== FP.nullPtr then gi'keepForGood action else gi'keepForGoodOnce value action
)hs");
}

std::string openPushedHelper(CodeGen& cg) {
  keeperHelper(cg);
  freeStablePtrHelper(cg);
  pushedKeyHelper(cg);
  foreignImport<kDatasetIdSetDataFull>(cg);
  foreignImport<kPtrArrayNewWithFreeFunc>(cg);
  addressImport<kPtrArrayUnref>(cg);
  return helper(cg, "gi'openPushed", R"hs(gi'openPushed holder = when (holder P./= FP.nullPtr) $ do
    q <- gi'pushedKey
    stack <- gi'g_ptr_array_new_with_free_func gi'freeStablePtr
    gi'g_dataset_id_set_data_full holder q stack gi'ptrArrayUnref
)hs");
}

std::string keepFunPtrWithObjectHelper(CodeGen& cg) {
  foreignImport<kObjectGetData>(cg);
  foreignImport<kObjectSetDataFull>(cg);
  addToFunPtrArrayHelper(cg);
  return helper(cg, "gi'keepFunPtrWithObject", R"hs(gi'keepFunPtrWithObject holder key f =
    if f P.== FP.nullPtr then P.return () else
    if holder P.== FP.nullPtr then safeFreeFunPtr f else do
        k <- textToCString key
        gi'addToFunPtrArray (gi'g_object_get_data holder k)
            (gi'g_object_set_data_full holder k) f
        freeMem k
)hs");
}

std::string keepWithObjectHelper(CodeGen& cg) {
  keeperHelper(cg);
  foreignImport<kObjectGetData>(cg);
  foreignImport<kObjectSetDataFull>(cg);
  addToKeptArrayHelper(cg);
  // The keepers of one key share one array, which the object frees after
  // its finalizer, releasing them; a NULL object keeps nothing.
  return helper(cg, "gi'keepWithObject", R"hs(gi'keepWithObject holder key action =
    when (holder P./= FP.nullPtr) $ do
        kept <- gi'keeper action
        k <- textToCString key
        gi'addToKeptArray (gi'g_object_get_data holder k)
            (gi'g_object_set_data_full holder k) kept
        freeMem k
)hs");
}

std::string keepInSlotHelper(CodeGen& cg) {
  keeperHelper(cg);
  freeStablePtrHelper(cg);
  foreignImport<kObjectSetDataFull>(cg);
  // GObject runs the notifier of what a key held when the key is set
  // again, or emptied by NULL data (whose notifier it ignores), and of what
  // it holds when it frees its data, after its finalizer.
  return helper(cg, "gi'keepInSlot", R"hs(gi'keepInSlot holder key value action =
    when (holder P./= FP.nullPtr) $ do
        k <- textToCString key
        kept <- if value P.== FP.nullPtr then P.return FP.nullPtr else gi'keeper action
        gi'g_object_set_data_full holder k kept gi'freeStablePtr
        freeMem k
)hs");
}

std::string letGoOfKeptHelper(CodeGen& cg) {
  keepInSlotHelper(cg);
  return helper(cg, "gi'letGoOfKept",
                R"hs(gi'letGoOfKept holder key = gi'keepInSlot holder key FP.nullPtr (P.return ())
)hs");
}

std::string popPushedHelper(CodeGen& cg) {
  pushedKeyHelper(cg);
  foreignImport<kDatasetIdGetData>(cg);
  foreignImport<kPtrArrayRemoveIndex>(cg);
  // The length of a GPtrArray follows its pointer to the elements: 8 bytes
  // in, as the layouts here lay a pointer out.
  return helper(cg, "gi'popPushed", R"hs(gi'popPushed holder = do
    q <- gi'pushedKey
    stack <- gi'g_dataset_id_get_data holder q
    when (stack P./= FP.nullPtr) $ do
        count <- peek (stack `FP.plusPtr` 8) :: P.IO DW.Word32
        when (count P.> 0) $ gi'g_ptr_array_remove_index stack (count P.- 1) P.>> P.return ()
)hs");
}

std::string releasePushedHelper(CodeGen& cg) {
  pushedKeyHelper(cg);
  foreignImport<kDatasetIdSetDataFull>(cg);
  // Data set to NULL removes the stack, which GLib frees.
  return helper(cg, "gi'releasePushed", R"hs(gi'releasePushed cell = do
    holder <- peek cell
    freeMem cell
    when (holder P./= FP.nullPtr) $ do
        q <- gi'pushedKey
        gi'g_dataset_id_set_data_full holder q FP.nullPtr FP.nullFunPtr
)hs");
}

namespace {

// The quark of a text: of a key of a caller's, or of one of the wrapper's
// own keys in GLib's dataset (`gi'quarkOfText (T.pack "gi'…")`).
std::string quarkOfTextHelper(CodeGen& cg) {
  static const Helper h = quarkOf("gi'quarkOfText", "gi'quarkOfText key", "key");
  foreignImport<kQuarkFromString>(cg);
  return add(cg, h);
}

// GLib's release of a GRefString, as the notifier of a dataset's data.
std::string refStringReleaseHelper(CodeGen& cg) {
  return addressImport<kRefStringRelease>(cg);
}

}  // namespace

std::string keepInDatasetHelper(CodeGen& cg) {
  quarkOfTextHelper(cg);
  refStringReleaseHelper(cg);
  foreignImport<kRefStringNew>(cg);
  foreignImport<kDatasetIdSetDataFull>(cg);
  return helper(cg, "gi'keepInDataset", R"hs(gi'keepInDataset holder key text = do
    kept <- gi'g_ref_string_new text
    q <- gi'quarkOfText key
    gi'g_dataset_id_set_data_full holder q (FP.castPtr kept) gi'refStringRelease
    P.return kept
)hs");
}

std::string keepBytesInDatasetHelper(CodeGen& cg) {
  quarkOfTextHelper(cg);
  refStringReleaseHelper(cg);
  foreignImport<kRefStringNewLen>(cg);
  foreignImport<kDatasetIdSetDataFull>(cg);
  // No bytes may come as NULL, which GLib refuses to copy from: the holder
  // is then the address copied from, of which nothing is read.
  return helper(cg, "gi'keepBytesInDataset",
                R"hs(gi'keepBytesInDataset holder key block size = do
    let from = if block P.== FP.nullPtr then FP.castPtr holder else FP.castPtr block
    kept <- gi'g_ref_string_new_len from (P.fromIntegral size)
    q <- gi'quarkOfText key
    gi'g_dataset_id_set_data_full holder q (FP.castPtr kept) gi'refStringRelease
    P.return (FP.castPtr kept `P.asTypeOf` block)
)hs");
}

std::string shareDatasetHelper(CodeGen& cg) {
  quarkOfTextHelper(cg);
  refStringReleaseHelper(cg);
  foreignImport<kRefStringAcquire>(cg);
  foreignImport<kDatasetIdGetData>(cg);
  foreignImport<kDatasetIdSetDataFull>(cg);
  return helper(cg, "gi'shareDataset", R"hs(gi'shareDataset keys from to = P.mapM_ share keys
  where
    share key = do
        q <- gi'quarkOfText key
        kept <- gi'g_dataset_id_get_data from q
        when (kept P./= FP.nullPtr) $ do
            shared <- gi'g_ref_string_acquire kept
            gi'g_dataset_id_set_data_full to q shared gi'refStringRelease
)hs");
}

std::string datasetDestroyHelper(CodeGen& cg) {
  return foreignImport<kDatasetDestroy>(cg);
}

std::string keepForGoodOnceHelper(CodeGen& cg) {
  keeperHelper(cg);
  quarkOfTextHelper(cg);
  foreignImport<kDatasetIdGetData>(cg);
  foreignImport<kDatasetIdSetDataFull>(cg);
  // The mark is the keeper of the first value given at the address, never
  // released.
  return helper(cg, "gi'keepForGoodOnce", R"hs(gi'keepForGoodOnce holder action = do
    q <- gi'quarkOfText (T.pack "gi'keptForGood")
    held <- gi'g_dataset_id_get_data holder q
    when (held P.== FP.nullPtr) $ do
        kept <- gi'keeper action
        gi'g_dataset_id_set_data_full holder q kept FP.nullFunPtr
)hs");
}

std::string keepUntilInvalidatedHelper(CodeGen& cg) {
  keeperHelper(cg);
  quarkOfTextHelper(cg);
  addToKeptArrayHelper(cg);
  foreignImport<kDatasetIdGetData>(cg);
  foreignImport<kDatasetIdSetDataFull>(cg);
  foreignImport<kClosureAddInvalidateNotifier>(cg);
  addressImport<kDatasetDestroyAddress>(cg);
  // GClosure holds at most 255 invalidation notifiers, which the calls
  // share with C's own: what every call keeps of one closure goes into one
  // list, released by one notifier, added by the first. The list is keyed
  // in GLib's dataset one byte into the closure, where no value lives: the
  // notifier's one argument is the location whose whole dataset it
  // destroys, which no one else's data shares. Invalidation comes before
  // the closure is freed, so nothing stays keyed there after. An invalid
  // closure takes no notifier (gobject/gclosure.c:491), C's neither: it
  // keeps nothing, nor does the wrapper. Its bit is the highest of the
  // closure's first 32-bit word, the last of the bit fields that fill it
  // (gobject/gclosure.h), as C lays bit fields out lowest first.
  return helper(cg, "gi'keepUntilInvalidated", R"hs(gi'keepUntilInvalidated holder action = do
    flags <- peek (FP.castPtr holder) :: P.IO DW.Word32
    when (flags P.< 2147483648) $ do
        q <- gi'quarkOfText (T.pack "gi'keptUntilInvalidated")
        let at = holder `FP.plusPtr` 1
        kept <- gi'keeper action
        gi'addToKeptArray (gi'g_dataset_id_get_data at q)
            (\list release -> gi'g_dataset_id_set_data_full at q list release P.>> gi'g_closure_add_invalidate_notifier holder at gi'datasetDestroy)
            kept
)hs");
}

std::string internStringHelper(CodeGen& cg) {
  return foreignImport<kInternString>(cg);
}

std::string withoutFlagsHelper(CodeGen& cg) {
  return helper(cg, "gi'withoutFlags", R"hs(gi'withoutFlags bits flags =
    P.foldr (\b v -> if P.odd (v `P.div` b) then v P.- b else v) flags bits
)hs");
}

std::string funcsIntoSourceHelper(CodeGen& cg, int offset) {
  constexpr std::string_view kText = R"hs(gi'funcsIntoSource holder table action =
    if holder P.== FP.nullPtr then P.return () else do
        taken <- peek (holder `FP.plusPtr` {{offset}}) :: P.IO (Ptr ())
        q <- gi'quarkOfText (T.pack "gi'sourceFuncs")
        held <- gi'g_dataset_id_get_data table q
        when (taken P.== FP.castPtr table P.&& held P.== FP.nullPtr) $ do
            gi'keepForGood action
            gi'g_dataset_id_set_data_full table q (FP.castPtr table) FP.nullFunPtr
)hs";
  // GLib keeps the table itself: a search by table compares its address
  // (glib/gmain.c, g_main_context_find_source_by_funcs_user_data), so no
  // copy can stand in for it. GLib reads the table's finalizer at the
  // source's last release, which may come after its destroy, and a destroy
  // drops the source's callback and child sources (g_source_destroy_internal):
  // past it, C calls nothing but that finalizer, the program's own, to say
  // the table is read no more, and C may have given the source a table of
  // its own (g_source_set_funcs), whose finalizer is not the program's. So
  // the table is kept for good, once for each table, as C's own tables are
  // static: the mark is the table's address, its data in GLib's dataset,
  // through which the table stays reachable. A call C refused (a source
  // already attached) leaves the source's table as it was, and keeps
  // nothing.
  keepForGoodHelper(cg);
  quarkOfTextHelper(cg);
  foreignImport<kDatasetIdGetData>(cg);
  foreignImport<kDatasetIdSetDataFull>(cg);
  return add(cg, {"gi'funcsIntoSource", filled(kText, {{"offset", std::to_string(offset)}})});
}

std::string boxedFreeHelper(CodeGen& cg) {
  return importHelper(cg, "g_boxed_free", "CGType -> Ptr a -> IO ()");
}

}  // namespace corvane
