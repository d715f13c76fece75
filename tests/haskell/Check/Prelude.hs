-- The run-time library's prelude, which every generated module imports
-- whole and unqualified. The library is not ours and not at hand, so the
-- check cannot read its exports; it knows of them the names the generated
-- code uses unqualified (the fixed import block brings them in, and the
-- conversion and wrapper code calls them). This is the one list of those
-- names: a generated module that uses a name unqualified which neither it
-- nor an import supplies is reported, so a name the generator starts to
-- use goes here.
module Check.Prelude
  ( preludeModule
  , preludeSupplies
  ) where

import qualified Data.Set as Set
import GHC.Data.FastString (FastString, fsLit)

import Check.Facts (Key (..), Space (..))

preludeModule :: FastString
preludeModule = fsLit "Data.GI.Base.ShortPrelude"

-- | Whether the prelude is known to supply a name.
preludeSupplies :: Key -> Bool
preludeSupplies k = k `Set.member` names

names :: Set.Set Key
names =
  Set.fromList $
    map (Key Values . fsLit) values
      ++ map (Key Constructors . fsLit) constructors
      ++ map (Key Types . fsLit) types

-- Functions and operators: those of the Haskell prelude that the wrappers
-- call unqualified, and the run-time library's marshalling helpers.
values :: [String]
values =
  [ "$", ".", "/=", "<$>", "==", ">=>", ">>", ">>="
  , "chr", "error", "fromEnum", "fromIntegral", "length", "map", "mapM", "mapM_", "maybe"
  , "realToFrac", "return", "toEnum", "undefined", "when"
  , "liftIO", "onException"
  , "allocMem", "callocMem", "callocBytes", "callocBoxedBytes", "boxedPtrCalloc", "copyBytes", "freeMem"
  , "peek", "poke", "plusPtr", "nullPtr", "castFunPtrToPtr", "intPtrToPtr", "ptrToIntPtr"
  , "newBoxed", "newObject", "newPtr", "wrapBoxed", "wrapObject", "wrapPtr", "unsafeCastTo"
  , "withManagedPtr", "touchManagedPtr", "unsafeManagedPtrCastPtr", "unsafeManagedPtrGetPtr"
  , "checkUnexpectedNothing", "checkUnexpectedReturnNULL", "convertIfNonNull", "maybeM", "whenJust"
  , "maybeReleaseFunPtr", "safeFreeFunPtr", "connectSignalFunPtr"
  , "propagateGError", "catchGErrorJustDomain", "handleGErrorJustDomain"
  , "gflagsToWord", "wordToGFlags", "gtypeToCGType"
  , "cstringToString", "cstringToText", "stringToCString", "textToCString"
  , "gStrHash", "gStrEqual", "gDirectHash", "gDirectEqual", "ptr_to_g_free", "g_list_free", "g_slist_free"
  , "mapFirst", "mapFirstA", "mapSecond", "mapSecondA"
  , "mapCArrayWithLength", "mapZeroTerminatedCArray", "mapGArray", "mapGList", "mapGSList", "mapPtrArray"
  , "packBlockArray", "packBlockGArray", "packByteString", "packFileNameArray", "packGArray"
  , "packGByteArray", "packGHashTable", "packGList", "packGPtrArray", "packGSList"
  , "packMapStorableArray", "packMapZeroTerminatedStorableArray", "packPtrArray", "packStorableArray"
  , "packUTF8CArray", "packZeroTerminatedByteString", "packZeroTerminatedFileNameArray"
  , "packZeroTerminatedPtrArray", "packZeroTerminatedStorableArray", "packZeroTerminatedUTF8CArray"
  , "unpackBlockArrayWithLength", "unpackBlockGArray", "unpackBoxedArrayWithLength"
  , "unpackByteStringWithLength", "unpackFileNameArrayWithLength", "unpackGArray", "unpackGByteArray"
  , "unpackGHashTable", "unpackGList", "unpackGPtrArray", "unpackGSList"
  , "unpackMapStorableArrayWithLength", "unpackMapZeroTerminatedStorableArray"
  , "unpackPtrArrayWithLength", "unpackStorableArrayWithLength", "unpackUTF8CArrayWithLength"
  , "unpackZeroTerminatedByteString", "unpackZeroTerminatedFileNameArray"
  , "unpackZeroTerminatedPtrArray", "unpackZeroTerminatedStorableArray", "unpackZeroTerminatedUTF8CArray"
  , "unrefGArray", "unrefGByteArray", "unrefGHashTable", "unrefPtrArray"
  ]

-- Data constructors, and those the type-level lists of attribute
-- operations use promoted.
constructors :: [String]
constructors =
  [ "Just", "Nothing", "GType", "GError", "AttrLabelProxy", "SignalConnectBefore", "SignalConnectAfter"
  , "AttrClear", "AttrConstruct", "AttrGet", "AttrPut", "AttrSet"
  ]

-- Types and classes.
types :: [String]
types =
  [ "Bool", "Char", "Double", "Float", "Int", "Int8", "Int16", "Int32", "Int64"
  , "Word8", "Word16", "Word32", "Word64", "Maybe", "IO", "Eq", "Show", "Symbol", "MonadIO", "ByteString"
  , "Ptr", "FunPtr", "CString", "CInt", "CUInt", "CDouble", "CFloat", "CIntPtr", "CUIntPtr", "CGType"
  , "GType", "GValue", "GVariant", "GClosure", "GParamSpec", "GError", "GErrorClass", "GErrorMessage"
  , "GArray", "GByteArray", "GPtrArray", "GHashTable", "GList", "GSList", "GObject", "IsGFlag"
  , "BoxedPtr", "CallocPtr", "ManagedPtrNewtype", "Constructible", "GValueConstruct", "HaskellCallbackType"
  , "SignalHandlerId", "SignalInfo"
  , "AttrInfo", "AttrAllowedOps", "AttrBaseTypeConstraint", "AttrGetType", "AttrLabel", "AttrLabelProxy"
  , "AttrOrigin", "AttrSetTypeConstraint", "AttrTransferType", "AttrTransferTypeConstraint"
  ]
