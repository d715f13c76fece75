#include "conversions/ModuleHelpers.h"

#include <string_view>

namespace corvane {

namespace {

std::string helper(CodeGen& cg, const char* name, std::string_view text) {
  cg.addModuleHelper(name, text);
  return name;
}

// The byte offset of a field of GLib.Array, from the typelib.
int gArrayFieldOffset(const CodeGen& cg, std::string_view field) {
  const auto it = cg.getAPIs().find(Name{"GLib", "Array"});
  if (it != cg.getAPIs().end()) {
    if (const auto* s = it->second.as<APIStruct>()) {
      for (const Field& f : s->struct_.structFields)
        if (f.fieldName == field && f.fieldOffset.filled()) return f.fieldOffset.get();
    }
  }
  missingInfoError("The offset of the field " + std::string(field) +
                   " of GLib.Array is not known, so the elements of a GArray cannot be read.");
}

}  // namespace

std::string gArrayFreeHelper(CodeGen& cg) {
  return helper(cg, "gi'g_array_free",
                "foreign import ccall \"g_array_free\" gi'g_array_free ::\n"
                "    Ptr (GArray a) -> CInt -> IO (Ptr ())\n");
}

std::string ptrArrayFreeHelper(CodeGen& cg) {
  return helper(cg, "gi'g_ptr_array_free",
                "foreign import ccall \"g_ptr_array_free\" gi'g_ptr_array_free ::\n"
                "    Ptr (GPtrArray (Ptr a)) -> CInt -> IO (Ptr (Ptr a))\n");
}

std::string valueUnsetHelper(CodeGen& cg) {
  return helper(cg, "gi'g_value_unset",
                "foreign import ccall \"g_value_unset\" gi'g_value_unset ::\n"
                "    Ptr GValue -> IO ()\n");
}

std::string byteArrayNewHelper(CodeGen& cg) {
  return helper(cg, "gi'g_byte_array_new",
                "foreign import ccall \"g_byte_array_new\" gi'g_byte_array_new ::\n"
                "    IO (Ptr GByteArray)\n");
}

std::string copyIntoHelper(CodeGen& cg) {
  return helper(cg, "gi'copyInto",
                "gi'copyInto size from to =\n"
                "    P.mapM_ (\\o -> (peek (from `FP.plusPtr` o) :: P.IO DW.Word8) P.>>= poke (to "
                "`FP.plusPtr` o)) [0 .. size P.- 1]\n");
}

std::string valueCopyIntoHelper(CodeGen& cg) {
  helper(cg, "gi'g_value_init",
         "foreign import ccall \"g_value_init\" gi'g_value_init ::\n"
         "    Ptr GValue -> CGType -> IO (Ptr GValue)\n");
  helper(cg, "gi'g_value_copy",
         "foreign import ccall \"g_value_copy\" gi'g_value_copy ::\n"
         "    Ptr GValue -> Ptr GValue -> IO ()\n");
  // A GValue's type is its first field.
  return helper(cg, "gi'valueCopyInto",
                "gi'valueCopyInto from to = do\n"
                "    t <- peek (FP.castPtr from) :: P.IO CGType\n"
                "    when (t P./= 0) $ do\n"
                "        _ <- gi'g_value_init to t\n"
                "        gi'g_value_copy from to\n");
}

std::string valueTransformHelper(CodeGen& cg) {
  return helper(cg, "gi'g_value_transform",
                "foreign import ccall \"g_value_transform\" gi'g_value_transform ::\n"
                "    Ptr GValue -> Ptr GValue -> IO CInt\n");
}

std::string packGArrayWithHelper(CodeGen& cg) {
  helper(cg, "gi'g_array_append_vals",
         "foreign import ccall \"g_array_append_vals\" gi'g_array_append_vals ::\n"
         "    Ptr (GArray a) -> Ptr b -> CUInt -> IO (Ptr (GArray a))\n");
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

}  // namespace corvane
