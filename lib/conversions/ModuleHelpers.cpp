#include "conversions/ModuleHelpers.h"

#include <string_view>

#include "conversions/RecordLayout.h"

namespace corvane {

namespace {

std::string helper(CodeGen& cg, const char* name, std::string_view text) {
  cg.addModuleHelper(name, text);
  return name;
}

// The module's own import of the address of a C function that releases
// one pointer, `name`, as a notifier C can be given.
std::string notifierAddressHelper(CodeGen& cg, const char* name, std::string_view symbol) {
  return helper(cg, name,
                "foreign import ccall \"&" + std::string(symbol) + "\" " + name +
                    " ::\n    FunPtr (Ptr () -> IO ())\n");
}

// The module's own import of a GLib function, named apart from the
// generated bindings' names: "gi'" and the C symbol.
std::string importHelper(CodeGen& cg, std::string_view symbol, std::string_view type) {
  std::string name = "gi'" + std::string(symbol);
  cg.addModuleHelper(name, "foreign import ccall \"" + std::string(symbol) + "\" " + name +
                               " ::\n    " + std::string(type) + "\n");
  return name;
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
  return importHelper(cg, "g_array_free", "Ptr (GArray a) -> CInt -> IO (Ptr ())");
}

std::string ptrArrayFreeHelper(CodeGen& cg) {
  return importHelper(cg, "g_ptr_array_free",
                      "Ptr (GPtrArray (Ptr a)) -> CInt -> IO (Ptr (Ptr a))");
}

std::string valueUnsetHelper(CodeGen& cg) {
  return importHelper(cg, "g_value_unset", "Ptr GValue -> IO ()");
}

std::string byteArrayNewHelper(CodeGen& cg) {
  return importHelper(cg, "g_byte_array_new", "IO (Ptr GByteArray)");
}

std::string copyIntoHelper(CodeGen& cg) {
  return helper(cg, "gi'copyInto",
                "gi'copyInto size from to =\n"
                "    P.mapM_ (\\o -> (peek (from `FP.plusPtr` o) :: P.IO DW.Word8) P.>>= poke (to "
                "`FP.plusPtr` o)) [0 .. size P.- 1]\n");
}

std::string valueCopyIntoHelper(CodeGen& cg) {
  importHelper(cg, "g_value_init", "Ptr GValue -> CGType -> IO (Ptr GValue)");
  importHelper(cg, "g_value_copy", "Ptr GValue -> Ptr GValue -> IO ()");
  // A GValue's type is its first field.
  return helper(cg, "gi'valueCopyInto",
                "gi'valueCopyInto from to = do\n"
                "    t <- peek (FP.castPtr from) :: P.IO CGType\n"
                "    when (t P./= 0) $ do\n"
                "        _ <- gi'g_value_init to t\n"
                "        gi'g_value_copy from to\n");
}

std::string valueTransformHelper(CodeGen& cg) {
  return importHelper(cg, "g_value_transform", "Ptr GValue -> Ptr GValue -> IO CInt");
}

std::string valueStoreIntoHelper(CodeGen& cg) {
  const std::string copy = valueCopyIntoHelper(cg);
  const std::string transform = valueTransformHelper(cg);
  return helper(cg, "gi'valueStoreInto",
                "gi'valueStoreInto what from to = do\n"
                "    t <- peek (FP.castPtr to) :: P.IO CGType\n"
                "    if t P.== 0\n"
                "        then " +
                    copy +
                    " from to\n"
                    "        else do\n"
                    "            transformed <- " +
                    transform +
                    " from to\n"
                    "            when (transformed P.== 0) $ P.error what\n");
}

std::string packGArrayWithHelper(CodeGen& cg) {
  importHelper(cg, "g_array_append_vals",
               "Ptr (GArray a) -> Ptr b -> CUInt -> IO (Ptr (GArray a))");
  return helper(cg, "gi'packGArrayWith",
                "gi'packGArrayWith pack size elements = do\n"
                "    block <- pack elements\n"
                "    array <- B.GArray.allocGArray (P.fromIntegral size)\n"
                "    _ <- gi'g_array_append_vals array block (P.fromIntegral (P.length elements))\n"
                "    freeMem block\n"
                "    P.return array\n");
}

std::string unpackGArrayWithHelper(CodeGen& cg) {
  const int data = gArrayFieldOffset(cg, "data");
  const int len = gArrayFieldOffset(cg, "len");
  return helper(cg, "gi'unpackGArrayWith",
                "gi'unpackGArrayWith unpack array = do\n"
                "    elements <- peek (array `FP.plusPtr` " +
                    std::to_string(data) +
                    ")\n"
                    "    count <- peek (array `FP.plusPtr` " +
                    std::to_string(len) +
                    ") :: P.IO DW.Word32\n"
                    "    unpack count elements\n");
}

std::string wrapBoxedBlockHelper(CodeGen& cg) {
  return helper(cg, "gi'wrapBoxedBlock",
                "gi'wrapBoxedBlock size constructor count block =\n"
                "    P.mapM wrap [0 .. P.fromIntegral count P.- 1]\n"
                "  where\n"
                "    wrap i = do\n"
                "        shell <- SP.callocBoxedBytes size\n"
                "        P.mapM_ (\\o -> (peek (block `FP.plusPtr` (i P.* size P.+ o)) :: P.IO "
                "DW.Word8) P.>>= poke (shell `FP.plusPtr` o)) [0 .. size P.- 1]\n"
                "        wrapBoxed constructor shell\n");
}

std::string packZeroTerminatedBlockHelper(CodeGen& cg) {
  return helper(cg, "gi'packZeroTerminatedBlock",
                "gi'packZeroTerminatedBlock pack size elements = do\n"
                "    block <- pack elements\n"
                "    bytes <- unpackByteStringWithLength (P.length elements P.* size) "
                "(FP.castPtr block)\n"
                "    freeMem block\n"
                "    P.fmap FP.castPtr (packByteString (B.append bytes (B.replicate size "
                "'\\NUL')))\n");
}

std::string getTypeHelper(CodeGen& cg, const std::string& symbol) {
  return importHelper(cg, symbol, "IO CGType");
}

std::string wrapBoxedKeepingHelper(CodeGen& cg) {
  const std::string boxedFree = importHelper(cg, "g_boxed_free", "CGType -> Ptr a -> IO ()");
  return helper(cg, "gi'wrapBoxedKeeping",
                "gi'wrapBoxedKeeping getType constructor release p = do\n"
                "    t <- getType\n"
                "    P.fmap constructor (B.ManagedPtr.newManagedPtr p (" +
                    boxedFree + " t p P.>> release))\n");
}

std::string wrapUnownedHelper(CodeGen& cg) {
  return helper(cg, "gi'wrapUnowned",
                "gi'wrapUnowned constructor p =\n"
                "    P.fmap constructor (B.ManagedPtr.newManagedPtr p (P.return ()))\n");
}

std::string wrapUnownedKeepingHelper(CodeGen& cg) {
  // The release keeps what `keep` names alive until the value is gone.
  return helper(cg, "gi'wrapUnownedKeeping",
                "gi'wrapUnownedKeeping constructor keep p =\n"
                "    P.fmap constructor (B.ManagedPtr.newManagedPtr p keep)\n");
}

std::string wrapRoomKeepingHelper(CodeGen& cg) {
  return helper(cg, "gi'wrapRoomKeeping",
                "gi'wrapRoomKeeping name constructor release p = do\n"
                "    value <- P.fmap constructor (B.ManagedPtr.newManagedPtr p (SP.freeMem p P.>> "
                "release))\n"
                "    filled <- peek (FP.castPtr p :: Ptr (Ptr ()))\n"
                "    checkUnexpectedReturnNULL name filled\n"
                "    return value\n");
}

std::string objectRefHelper(CodeGen& cg) {
  return importHelper(cg, "g_object_ref", "Ptr a -> IO (Ptr a)");
}

std::string variantRefHelper(CodeGen& cg) {
  return importHelper(cg, "g_variant_ref", "Ptr GVariant -> IO (Ptr GVariant)");
}

std::string paramSpecRefHelper(CodeGen& cg) {
  return importHelper(cg, "g_param_spec_ref", "Ptr GParamSpec -> IO (Ptr GParamSpec)");
}

std::string closureRefHelper(CodeGen& cg) {
  return importHelper(cg, "g_closure_ref", "Ptr (GClosure a) -> IO (Ptr (GClosure a))");
}

std::string errorCopyHelper(CodeGen& cg) {
  return importHelper(cg, "g_error_copy", "Ptr GError -> IO (Ptr GError)");
}

namespace {

std::string boxedCopyImport(CodeGen& cg) {
  return importHelper(cg, "g_boxed_copy", "CGType -> Ptr a -> IO (Ptr a)");
}

}  // namespace

std::string valueCopyHelper(CodeGen& cg) {
  importHelper(cg, "g_value_get_type", "IO CGType");
  boxedCopyImport(cg);
  return helper(cg, "gi'valueCopy",
                "gi'valueCopy v = gi'g_value_get_type P.>>= \\t -> gi'g_boxed_copy t v\n");
}

std::string boxedCopyHelper(CodeGen& cg) {
  const std::string copy = boxedCopyImport(cg);
  return helper(cg, "gi'boxedCopy",
                "gi'boxedCopy getType x = B.ManagedPtr.withManagedPtr x (\\p -> getType P.>>= "
                "\\t -> " +
                    copy + " t p)\n");
}

std::string unpackZeroTerminatedBlockHelper(CodeGen& cg) {
  return helper(
      cg, "gi'unpackZeroTerminatedBlock",
      "gi'unpackZeroTerminatedBlock unpack size block = do\n"
      "    count <- counted 0\n"
      "    unpack count block\n"
      "  where\n"
      "    counted i = do\n"
      "        bytes <- unpackByteStringWithLength size (block `FP.plusPtr` (i P.* size))\n"
      "        if B.all (P.== '\\NUL') bytes then P.return i else counted (i P.+ 1)\n");
}

namespace {

// A function pointer made of a Haskell action holds the action, and all it
// refers to, until it is freed. Its type is a synonym of the module, as a
// signal handler's is: no C function has it.
void keeperHelper(CodeGen& cg) {
  cg.addModuleHelper("Gi'Kept", "type Gi'Kept = IO ()\n");
  cg.addModuleHelper("gi'keeper",
                     "foreign import ccall \"wrapper\" gi'keeper ::\n"
                     "    Gi'Kept -> IO (FunPtr Gi'Kept)\n");
}

// The RTS's own release of a function pointer made of a Haskell action,
// as a C function C can call wherever it drops one: from a release the
// program's collector runs, through an unsafe call, where no Haskell code
// may run. Given as a closure's notifier too, whose second argument it
// ignores, as GLib's own single-argument notifiers do.
std::string freeFunPtrHelper(CodeGen& cg) {
  return notifierAddressHelper(cg, "gi'freeFunPtr", "hs_free_fun_ptr");
}

}  // namespace

std::string keepForGoodHelper(CodeGen& cg) {
  keeperHelper(cg);
  return helper(cg, "gi'keepForGood",
                "gi'keepForGood action = gi'keeper action P.>> P.return ()\n");
}

std::string gFreeAddressHelper(CodeGen& cg) {
  // The address of g_free, imported as the module imports the functions it
  // calls: the run-time library's own gives it no type for this use.
  return helper(cg, "gi'g_freeAddress",
                "foreign import ccall \"&g_free\" gi'g_freeAddress ::\n"
                "    FunPtr (Ptr a -> IO ())\n");
}

std::string keepAsObjectDataHelper(CodeGen& cg) {
  const std::string free = gFreeAddressHelper(cg);
  const std::string setData =
      importHelper(cg, "g_object_set_data_full",
                   "Ptr a -> CString -> Ptr b -> FunPtr (Ptr b -> IO ()) -> "
                   "IO ()");
  return helper(cg, "gi'keepAsObjectData",
                "gi'keepAsObjectData holder key block =\n"
                "    if holder P.== FP.nullPtr then freeMem block else do\n"
                "        k <- textToCString key\n"
                "        " +
                    setData + " holder k block " + free +
                    "\n"
                    "        freeMem k\n");
}

std::string keepFunPtrAsObjectDataHelper(CodeGen& cg) {
  const std::string getData =
      importHelper(cg, "g_object_get_data", "Ptr a -> CString -> IO (Ptr b)");
  const std::string setData =
      importHelper(cg, "g_object_set_data_full",
                   "Ptr a -> CString -> Ptr b -> FunPtr (Ptr b -> IO ()) -> "
                   "IO ()");
  return helper(cg, "gi'keepFunPtrAsObjectData",
                "gi'keepFunPtrAsObjectData holder key f =\n"
                "    if f P.== FP.nullPtr then P.return () else\n"
                "    if holder P.== FP.nullPtr then safeFreeFunPtr f else do\n"
                "        k <- textToCString key\n"
                "        held <- " +
                    getData +
                    " holder k\n"
                    "        if held P.== FP.nullPtr\n"
                    "            then " +
                    setData +
                    " holder k f SP.safeFreeFunPtrPtr\n"
                    "            else safeFreeFunPtr f\n"
                    "        freeMem k\n");
}

std::string getGroupHelper(CodeGen& cg, const std::string& symbol) {
  return importHelper(cg, symbol, "Ptr a -> IO (Ptr b)");
}

std::string groupOfMemberHelper(CodeGen& cg) {
  const std::string free = importHelper(cg, "g_slist_free", "Ptr a -> IO ()");
  // A node's first field is its element. The group's list has the type of
  // the list made for the call, which the C function's import fixes.
  return helper(cg, "gi'groupOfMember",
                "gi'groupOfMember getGroup list =\n"
                "    if list P.== FP.nullPtr then P.return list else do\n"
                "        member <- peek (FP.castPtr list) :: P.IO (Ptr ())\n"
                "        " +
                    free +
                    " list\n"
                    "        group <- getGroup member\n"
                    "        P.return (group `P.asTypeOf` list)\n");
}

std::string keepInDataListHelper(CodeGen& cg) {
  const std::string free = gFreeAddressHelper(cg);
  const std::string quark = importHelper(cg, "g_quark_from_string", "CString -> IO Word32");
  const std::string setData =
      importHelper(cg, "g_datalist_id_set_data_full",
                   "Ptr (Ptr ()) -> Word32 -> Ptr b -> FunPtr (Ptr b -> IO ()) -> IO ()");
  return helper(cg, "gi'keepInDataList",
                "gi'keepInDataList holder offset key block =\n"
                "    if holder P.== FP.nullPtr then freeMem block else do\n"
                "        k <- textToCString key\n"
                "        q <- " +
                    quark +
                    " k\n"
                    "        freeMem k\n"
                    "        " +
                    setData + " (holder `FP.plusPtr` offset) q block " + free + "\n");
}

std::string keepWithSourceHelper(CodeGen& cg) {
  keeperHelper(cg);
  const std::string release = freeFunPtrHelper(cg);
  const std::string make = importHelper(cg, "g_source_new", "Ptr () -> Word32 -> IO (Ptr ())");
  const std::string setFuncs = importHelper(cg, "g_source_set_funcs", "Ptr () -> Ptr () -> IO ()");
  const std::string setCallback =
      importHelper(cg, "g_source_set_callback",
                   "Ptr () -> FunPtr (Ptr () -> IO CInt) -> Ptr () -> FunPtr (Ptr () -> IO ()) -> "
                   "IO ()");
  const std::string addChild =
      importHelper(cg, "g_source_add_child_source", "Ptr a -> Ptr () -> IO ()");
  const std::string unref = importHelper(cg, "g_source_unref", "Ptr () -> IO ()");
  const std::string destroyed = importHelper(cg, "g_source_is_destroyed", "Ptr a -> IO CInt");
  // The child is never ready, so never dispatched; C frees it with its
  // parent, after the parent's finalizer and callback, and calls its
  // callback's notifier then. Its table of functions is its own memory:
  // the first one only serves to make it.
  return helper(cg, "gi'keepWithSource",
                "gi'keepWithSource size funcsSize holder action = do\n"
                "    kept <- gi'keeper action\n"
                "    gone <- if holder P.== FP.nullPtr then P.return 1 else " +
                    destroyed +
                    " holder\n"
                    "    if gone P./= 0 then P.return () else do\n"
                    "        first <- callocBytes funcsSize\n"
                    "        carrier <- " +
                    make +
                    " first (P.fromIntegral (size P.+ funcsSize))\n"
                    "        " +
                    setFuncs +
                    " carrier (carrier `FP.plusPtr` size)\n"
                    "        freeMem first\n"
                    "        " +
                    setCallback + " carrier FP.nullFunPtr (FP.castFunPtrToPtr kept) " + release +
                    "\n"
                    "        " +
                    addChild + " holder carrier\n        " + unref + " carrier\n");
}

namespace {

// The name under which a value's stack of kept actions is its data in
// GLib's dataset of its address, as a quark.
std::string pushedKeyHelper(CodeGen& cg) {
  const std::string quark = importHelper(cg, "g_quark_from_string", "CString -> IO Word32");
  return helper(cg, "gi'pushedKey",
                "gi'pushedKey = do\n"
                "    k <- textToCString (T.pack \"gi'pushed\")\n"
                "    q <- " +
                    quark +
                    " k\n"
                    "    freeMem k\n"
                    "    P.return q\n");
}

std::string datasetGetHelper(CodeGen& cg) {
  return importHelper(cg, "g_dataset_id_get_data", "Ptr a -> Word32 -> IO (Ptr ())");
}

std::string datasetSetHelper(CodeGen& cg) {
  return importHelper(cg, "g_dataset_id_set_data_full",
                      "Ptr a -> Word32 -> Ptr () -> FunPtr (Ptr () -> IO ()) -> IO ()");
}

// The offset of the length of a GPtrArray, after its pointer to the
// elements, as the layouts here lay a pointer out.
constexpr int kPtrArrayLengthOffset = 8;

}  // namespace

namespace {

// `get set p`: the pointer `p` added to the GPtrArray that `get` gives;
// when it gives NULL, to a new one, which `set` is given with its release
// to keep, and which frees the function pointers it holds when it is
// freed.
std::string addToFunPtrArrayHelper(CodeGen& cg) {
  const std::string release = freeFunPtrHelper(cg);
  const std::string make =
      importHelper(cg, "g_ptr_array_new_with_free_func", "FunPtr (Ptr () -> IO ()) -> IO (Ptr ())");
  const std::string add = importHelper(cg, "g_ptr_array_add", "Ptr () -> Ptr () -> IO ()");
  const std::string unref = notifierAddressHelper(cg, "gi'ptrArrayUnref", "g_ptr_array_unref");
  return helper(cg, "gi'addToFunPtrArray",
                "gi'addToFunPtrArray get set p = do\n"
                "    array <- get\n"
                "    array' <- if array P./= FP.nullPtr then P.return array else do\n"
                "        made <- " +
                    make + " " + release + "\n        set made " + unref +
                    "\n"
                    "        P.return made\n"
                    "    " +
                    add + " array' p\n");
}

}  // namespace

std::string keepPushedHelper(CodeGen& cg) {
  const std::string forGood = keepForGoodHelper(cg);
  const std::string key = pushedKeyHelper(cg);
  const std::string get = datasetGetHelper(cg);
  const std::string add = importHelper(cg, "g_ptr_array_add", "Ptr () -> Ptr () -> IO ()");
  // A value with no stack was not made by a wrapper that opens one
  // (openPushedHelper): C made it, and frees or pops it with no hook to
  // release what is pushed with it, so that is kept for good, never under
  // an address a later value may have.
  return helper(cg, "gi'keepPushed",
                "gi'keepPushed holder action = do\n"
                "    q <- " +
                    key + "\n    stack <- " + get +
                    " holder q\n"
                    "    if stack P.== FP.nullPtr then " +
                    forGood +
                    " action else do\n"
                    "        kept <- gi'keeper action\n"
                    "        " +
                    add + " stack (FP.castFunPtrToPtr kept)\n");
}

std::string openPushedHelper(CodeGen& cg) {
  keeperHelper(cg);
  const std::string release = freeFunPtrHelper(cg);
  const std::string key = pushedKeyHelper(cg);
  const std::string set = datasetSetHelper(cg);
  const std::string make =
      importHelper(cg, "g_ptr_array_new_with_free_func", "FunPtr (Ptr () -> IO ()) -> IO (Ptr ())");
  const std::string unref = notifierAddressHelper(cg, "gi'ptrArrayUnref", "g_ptr_array_unref");
  return helper(cg, "gi'openPushed",
                "gi'openPushed holder = when (holder P./= FP.nullPtr) $ do\n"
                "    q <- " +
                    key + "\n    stack <- " + make + " " + release + "\n    " + set +
                    " holder q stack " + unref + "\n");
}

std::string keepFunPtrWithObjectHelper(CodeGen& cg) {
  const std::string getData =
      importHelper(cg, "g_object_get_data", "Ptr a -> CString -> IO (Ptr b)");
  const std::string setData =
      importHelper(cg, "g_object_set_data_full",
                   "Ptr a -> CString -> Ptr b -> FunPtr (Ptr b -> IO ()) -> "
                   "IO ()");
  const std::string addTo = addToFunPtrArrayHelper(cg);
  return helper(cg, "gi'keepFunPtrWithObject",
                "gi'keepFunPtrWithObject holder key f =\n"
                "    if f P.== FP.nullPtr then P.return () else\n"
                "    if holder P.== FP.nullPtr then safeFreeFunPtr f else do\n"
                "        k <- textToCString key\n"
                "        " +
                    addTo + " (" + getData + " holder k)\n            (" + setData +
                    " holder k) f\n"
                    "        freeMem k\n");
}

std::string popPushedHelper(CodeGen& cg) {
  const std::string key = pushedKeyHelper(cg);
  const std::string get = datasetGetHelper(cg);
  const std::string remove =
      importHelper(cg, "g_ptr_array_remove_index", "Ptr () -> Word32 -> IO (Ptr ())");
  return helper(cg, "gi'popPushed",
                "gi'popPushed holder = do\n"
                "    q <- " +
                    key + "\n    stack <- " + get +
                    " holder q\n"
                    "    when (stack P./= FP.nullPtr) $ do\n"
                    "        count <- peek (stack `FP.plusPtr` " +
                    std::to_string(kPtrArrayLengthOffset) +
                    ") :: P.IO DW.Word32\n"
                    "        when (count P.> 0) $ " +
                    remove + " stack (count P.- 1) P.>> P.return ()\n");
}

std::string releasePushedHelper(CodeGen& cg) {
  const std::string key = pushedKeyHelper(cg);
  const std::string set = datasetSetHelper(cg);
  // Data set to NULL removes the stack, which GLib frees.
  return helper(cg, "gi'releasePushed",
                "gi'releasePushed cell = do\n"
                "    holder <- peek cell\n"
                "    freeMem cell\n"
                "    when (holder P./= FP.nullPtr) $ do\n"
                "        q <- " +
                    key + "\n        " + set + " holder q FP.nullPtr FP.nullFunPtr\n");
}

namespace {

// The quark of a text, which GLib keeps for good: one for each key.
std::string quarkOfTextHelper(CodeGen& cg) {
  const std::string quark = importHelper(cg, "g_quark_from_string", "CString -> IO Word32");
  return helper(cg, "gi'quarkOfText",
                "gi'quarkOfText key = do\n"
                "    k <- textToCString key\n"
                "    q <- " +
                    quark +
                    " k\n"
                    "    freeMem k\n"
                    "    P.return q\n");
}

// GLib's release of a GRefString, as the notifier of a dataset's data.
std::string refStringReleaseHelper(CodeGen& cg) {
  return notifierAddressHelper(cg, "gi'refStringRelease", "g_ref_string_release");
}

}  // namespace

std::string keepInDatasetHelper(CodeGen& cg) {
  const std::string quark = quarkOfTextHelper(cg);
  const std::string release = refStringReleaseHelper(cg);
  const std::string make = importHelper(cg, "g_ref_string_new", "CString -> IO CString");
  const std::string set = datasetSetHelper(cg);
  return helper(cg, "gi'keepInDataset",
                "gi'keepInDataset holder key text = do\n"
                "    kept <- " +
                    make + " text\n    q <- " + quark + " key\n    " + set +
                    " holder q (FP.castPtr kept) " + release + "\n    P.return kept\n");
}

std::string shareDatasetHelper(CodeGen& cg) {
  const std::string quark = quarkOfTextHelper(cg);
  const std::string release = refStringReleaseHelper(cg);
  const std::string acquire = importHelper(cg, "g_ref_string_acquire", "Ptr () -> IO (Ptr ())");
  const std::string get = datasetGetHelper(cg);
  const std::string set = datasetSetHelper(cg);
  return helper(cg, "gi'shareDataset",
                "gi'shareDataset keys from to = P.mapM_ share keys\n"
                "  where\n"
                "    share key = do\n"
                "        q <- " +
                    quark + " key\n        kept <- " + get +
                    " from q\n"
                    "        when (kept P./= FP.nullPtr) $ do\n"
                    "            shared <- " +
                    acquire + " kept\n            " + set + " to q shared " + release + "\n");
}

std::string datasetDestroyHelper(CodeGen& cg) {
  return importHelper(cg, "g_dataset_destroy", "Ptr a -> IO ()");
}

namespace {

// The quark of a key of the wrapper's own in GLib's dataset.
std::string quarkOfKey(CodeGen& cg, const std::string& key) {
  return quarkOfTextHelper(cg) + " (T.pack " + key + ")";
}

}  // namespace

std::string keepForGoodOnceHelper(CodeGen& cg) {
  keeperHelper(cg);
  const std::string quark = quarkOfKey(cg, "\"gi'keptForGood\"");
  const std::string get = datasetGetHelper(cg);
  const std::string set = datasetSetHelper(cg);
  // The mark is the function pointer that keeps the first value given at
  // the address, never released.
  return helper(cg, "gi'keepForGoodOnce",
                "gi'keepForGoodOnce holder action = do\n"
                "    q <- " +
                    quark + "\n    held <- " + get +
                    " holder q\n"
                    "    when (held P.== FP.nullPtr) $ do\n"
                    "        kept <- gi'keeper action\n"
                    "        " +
                    set + " holder q (FP.castFunPtrToPtr kept) FP.nullFunPtr\n");
}

std::string keepUntilInvalidatedHelper(CodeGen& cg) {
  keeperHelper(cg);
  const std::string quark = quarkOfKey(cg, "\"gi'keptUntilInvalidated\"");
  const std::string addTo = addToFunPtrArrayHelper(cg);
  const std::string get = datasetGetHelper(cg);
  const std::string set = datasetSetHelper(cg);
  const std::string add = importHelper(cg, "g_closure_add_invalidate_notifier",
                                       "Ptr a -> Ptr () -> FunPtr (Ptr () -> IO ()) -> IO ()");
  const std::string destroy = notifierAddressHelper(cg, "gi'datasetDestroy", "g_dataset_destroy");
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
  return helper(cg, "gi'keepUntilInvalidated",
                "gi'keepUntilInvalidated holder action = do\n"
                "    flags <- peek (FP.castPtr holder) :: P.IO DW.Word32\n"
                "    when (flags P.< 2147483648) $ do\n"
                "        q <- " +
                    quark +
                    "\n"
                    "        let at = holder `FP.plusPtr` 1\n"
                    "        kept <- gi'keeper action\n"
                    "        " +
                    addTo + " (" + get + " at q)\n            (\\list release -> " + set +
                    " at q list release P.>> " + add + " holder at " + destroy +
                    ")\n            (FP.castFunPtrToPtr kept)\n");
}

std::string internStringHelper(CodeGen& cg) {
  return importHelper(cg, "g_intern_string", "CString -> IO CString");
}

std::string withoutFlagsHelper(CodeGen& cg) {
  return helper(cg, "gi'withoutFlags",
                "gi'withoutFlags bits flags =\n"
                "    P.foldr (\\b v -> if P.odd (v `P.div` b) then v P.- b else v) flags bits\n");
}

std::string funcsIntoSourceHelper(CodeGen& cg, int size, int offset) {
  const std::string copy = importHelper(cg, "g_memdup2", "Ptr a -> Word64 -> IO (Ptr ())");
  // As keepWithSourceHelper imports it: one import of a symbol a module.
  const std::string setFuncs = importHelper(cg, "g_source_set_funcs", "Ptr () -> Ptr () -> IO ()");
  const std::string remove =
      importHelper(cg, "g_dataset_id_remove_no_notify", "Ptr a -> Word32 -> IO (Ptr ())");
  const std::string set = datasetSetHelper(cg);
  const std::string free = gFreeAddressHelper(cg);
  // GLib reads the finalizer of the source's table at its last release,
  // then calls it, and reads the table no more (glib/gmain.c,
  // g_source_unref_internal): the copy's finalizer is GLib's release of
  // what the source's address keeps in the dataset, which calls the
  // table's own finalizer with the source, then frees the copy, in the
  // order they were set. A source given a table again drops the last
  // copy's keeping, whose finalizer C no longer calls.
  const std::string destroy = notifierAddressHelper(cg, "gi'datasetDestroy", "g_dataset_destroy");
  const std::string at = "(copy `FP.plusPtr` " + std::to_string(offset) + ")";
  return helper(cg, "gi'funcsIntoSource",
                "gi'funcsIntoSource holder table =\n"
                "    if holder P.== FP.nullPtr then P.return () else do\n"
                "        copy <- " +
                    copy + " table " + std::to_string(size) +
                    "\n"
                    "        finalize <- peek " +
                    at + " :: P.IO (FunPtr (Ptr () -> IO ()))\n        poke " + at + " " + destroy +
                    "\n        " + setFuncs +
                    " (FP.castPtr holder) copy\n"
                    "        qf <- " +
                    quarkOfKey(cg, "\"gi'finalize\"") + "\n        qt <- " +
                    quarkOfKey(cg, "\"gi'funcs\"") + "\n        old <- " + remove +
                    " holder qt\n        _ <- " + remove +
                    " holder qf\n"
                    "        when (finalize P./= FP.nullFunPtr) $\n            " +
                    set + " holder qf (FP.castPtr holder) finalize\n        " + set +
                    " holder qt copy " + free + "\n        freeMem old\n");
}

std::string boxedFreeHelper(CodeGen& cg) {
  return importHelper(cg, "g_boxed_free", "CGType -> Ptr a -> IO ()");
}

}  // namespace corvane
