{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
-- Object properties: a getter, a setter and a construction argument for
-- each kind of value.
-- The module exports the names the run-time library is known to export
-- from it (tests/haskell/runtime-names); Data.GI.Base.Internal.Properties is
-- the stand-in's own.
module Data.GI.Base.Properties
  ( getObjectPropertyBool, setObjectPropertyBool, constructObjectPropertyBool
  , getObjectPropertyInt32, setObjectPropertyInt32, constructObjectPropertyInt32
  , getObjectPropertyUInt32, setObjectPropertyUInt32, constructObjectPropertyUInt32
  , getObjectPropertyLong, setObjectPropertyLong, constructObjectPropertyLong
  , getObjectPropertyULong, setObjectPropertyULong, constructObjectPropertyULong
  , getObjectPropertyInt64, setObjectPropertyInt64, constructObjectPropertyInt64
  , getObjectPropertyUInt64, setObjectPropertyUInt64, constructObjectPropertyUInt64
  , getObjectPropertyFloat, setObjectPropertyFloat, constructObjectPropertyFloat
  , getObjectPropertyDouble, setObjectPropertyDouble, constructObjectPropertyDouble
  , getObjectPropertyGType, setObjectPropertyGType, constructObjectPropertyGType
  , getObjectPropertyString, setObjectPropertyString, constructObjectPropertyString
  , getObjectPropertyPtr, setObjectPropertyPtr, constructObjectPropertyPtr
  , getObjectPropertyGError, setObjectPropertyGError, constructObjectPropertyGError
  , getObjectPropertyVariant, setObjectPropertyVariant, constructObjectPropertyVariant
  , getObjectPropertyGValue, setObjectPropertyGValue, constructObjectPropertyGValue
  , getObjectPropertyParamSpec, setObjectPropertyParamSpec, constructObjectPropertyParamSpec
  , getObjectPropertyStringArray, setObjectPropertyStringArray, constructObjectPropertyStringArray
  , getObjectPropertyByteArray, setObjectPropertyByteArray, constructObjectPropertyByteArray
  , getObjectPropertyPtrGList, setObjectPropertyPtrGList, constructObjectPropertyPtrGList
  , getObjectPropertyHash, setObjectPropertyHash, constructObjectPropertyHash
  , getObjectPropertyClosure, setObjectPropertyClosure, constructObjectPropertyClosure
  , getObjectPropertyObject, setObjectPropertyObject, constructObjectPropertyObject
  , getObjectPropertyBoxed, setObjectPropertyBoxed, constructObjectPropertyBoxed
  , getObjectPropertyEnum, setObjectPropertyEnum, constructObjectPropertyEnum
  , getObjectPropertyFlags, setObjectPropertyFlags, constructObjectPropertyFlags
  , getObjectPropertyCallback, setObjectPropertyCallback, constructObjectPropertyCallback
  , getObjectPropertyIsGValueInstance, setObjectPropertyIsGValueInstance, constructObjectPropertyIsGValueInstance
  ) where

import Data.GI.Base.Internal.Properties
