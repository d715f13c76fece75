#include "conversions/ModuleHelpers.h"

#include <string_view>

#include "conversions/HaskellTemplate.h"
#include "conversions/HelperText.h"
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

using namespace helpertext;

namespace {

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
