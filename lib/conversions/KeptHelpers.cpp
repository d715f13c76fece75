// The helpers that keep what C goes on using as data of a value: a stack
// of a value the wrapper opens, arrays of what every call keeps with an
// object, a slot the next call replaces, and the calls that let go.
#include "conversions/HelperText.h"
#include "conversions/ModuleHelpers.h"

namespace corvane {

using namespace helpertext;

namespace {

// The last of a GPtrArray's keepers released, if it has any: the lines
// that end a helper whose do block bound the array as `{{array}}`. Its
// length follows its pointer to the elements: 8 bytes in, as the layouts
// here lay a pointer out.
constexpr std::string_view kDropLast = R"hs(    when ({{array}} P./= FP.nullPtr) $ do
        count <- peek ({{array}} `FP.plusPtr` 8) :: P.IO DW.Word32
        when (count P.> 0) $ gi'g_ptr_array_remove_index {{array}} (count P.- 1) P.>> P.return ()
)hs";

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

std::string letGoOfOneKeptHelper(CodeGen& cg) {
  foreignImport<kObjectGetData>(cg);
  foreignImport<kPtrArrayRemoveIndex>(cg);
  // The keepers of the key's array (keepWithObjectHelper), the last of
  // them released.
  static const std::string text =
      R"hs(gi'letGoOfOneKept holder key = when (holder P./= FP.nullPtr) $ do
    k <- textToCString key
    kept <- gi'g_object_get_data holder k
    freeMem k
)hs" + filled(kDropLast, {{"array", "kept"}});
  return helper(cg, "gi'letGoOfOneKept", text);
}

std::string popPushedHelper(CodeGen& cg) {
  pushedKeyHelper(cg);
  foreignImport<kDatasetIdGetData>(cg);
  foreignImport<kPtrArrayRemoveIndex>(cg);
  static const std::string text = R"hs(gi'popPushed holder = do
    q <- gi'pushedKey
    stack <- gi'g_dataset_id_get_data holder q
)hs" + filled(kDropLast, {{"array", "stack"}});
  return helper(cg, "gi'popPushed", text);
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

}  // namespace corvane
