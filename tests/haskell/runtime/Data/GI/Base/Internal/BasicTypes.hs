{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, NoNegativeLiterals #-}
{-# LANGUAGE ConstraintKinds, FlexibleContexts, KindSignatures, ScopedTypeVariables #-}
{-# LANGUAGE AllowAmbiguousTypes, TypeApplications #-}
-- The basic types of the run-time names: managed pointers, the classes of
-- wrapped C types, GType and the containers whose C forms the foreign
-- imports name.
module Data.GI.Base.Internal.BasicTypes
  ( -- * Managed pointers
    ManagedPtr (..)
  , ManagedPtrNewtype (..)
  , BoxedPtr (..)
  , CallocPtr (..)
    -- * Types with a GType
  , TypedObject (..)
  , GObject
  , GBoxed
  , BoxedEnum
  , BoxedFlags
  , IsGFlag
  , GType (..)
  , CGType
  , gtypeName
  , gtypeInvalid
    -- * Values the run-time library binds itself
  , GVariant (..)
  , GParamSpec (..)
  , GClosure (..)
    -- * The C forms of containers (for foreign types only)
  , GArray
  , GPtrArray
  , GByteArray
  , GHashTable
  , GList
  , GSList
  , PtrWrapped (..)
  , GDestroyNotify
    -- * Failures
  , UnexpectedNullPointerReturn (..)
  ) where

import Control.Exception (Exception)
import Data.Coerce (Coercible)
import Data.IORef (IORef)
import Data.Kind (Type)
import Data.Word (Word64)
import Foreign.C.String (CString, peekCString)
import Foreign.ForeignPtr (ForeignPtr)
import Foreign.Ptr (FunPtr, Ptr)
import GHC.Stack (CallStack)
import qualified Data.Text as T

-- | A pointer to C memory whose release is tied to the Haskell value: the
-- foreign pointer's finalizer releases the reference the value holds
-- (unreference, boxed free, or the type's own free), unless the value has
-- been disowned (handed to C, which then owns it). The type parameter is
-- phantom, as the Haskell values of every wrapped type share the one
-- representation.
data ManagedPtr a = ManagedPtr
  { managedForeignPtr :: ForeignPtr a
  , managedPtrAllocCallStack :: Maybe CallStack
  -- ^ Where the pointer was wrapped, for the messages of misuse.
  , managedPtrIsDisowned :: IORef (Maybe CallStack)
  -- ^ Where it was disowned, when it was.
  }

-- | Two managed pointers are equal when they point to the same C memory.
instance Eq (ManagedPtr a) where
  a == b = managedForeignPtr a == managedForeignPtr b

-- | The types whose values are a newtype around a managed pointer. The
-- generated signal marshallers coerce a wrapped object into the handler's
-- own type variable (@Coerce.coerce gi'self@, with only @GObject a@
-- known of it), which type-checks only when every instance is known to
-- have the representation of a managed pointer: hence the superclass.
class Coercible a (ManagedPtr ()) => ManagedPtrNewtype a where
  toManagedPtr :: a -> ManagedPtr a

-- | Wrapped C structures that are not boxed types: how a value is copied
-- and freed. The generated instances give both.
class ManagedPtrNewtype a => BoxedPtr a where
  boxedPtrCopy :: a -> IO a
  boxedPtrFree :: a -> IO ()

-- | Wrapped structures that can be allocated zero-filled, with the
-- allocator whose free function is the type's 'boxedPtrFree'.
class BoxedPtr a => CallocPtr a where
  boxedPtrCalloc :: IO (Ptr a)

-- | The C type of a GType: @gsize@, 64 bits on the platforms the tests
-- run on. Foreign imports pass and return it, and 'GType' wraps it.
type CGType = Word64

-- | A type identifier of the GObject type system. Foreign imports return
-- it directly (the get-type functions), so it is a newtype of the C type.
newtype GType = GType {gtypeToCGType :: CGType}
  deriving (Eq, Show)

foreign import ccall unsafe "g_type_name" g_type_name :: CGType -> IO CString

-- | The name the type system gives a type.
gtypeName :: GType -> IO String
gtypeName (GType t) = g_type_name t >>= peekCString

-- | The invalid type, 0.
gtypeInvalid :: GType
gtypeInvalid = GType 0

-- | Types with a GType, read through their get-type function. The type is
-- the class's only parameter, so a use names it (@glibType \@Foo@).
class TypedObject (a :: Type) where
  glibType :: IO GType

-- | Instances of GObject classes and of interfaces whose instances are
-- always GObjects: reference counted, released by an unreference.
class (ManagedPtrNewtype a, TypedObject a) => GObject a

-- | Boxed types: copied by @g_boxed_copy@ and released by @g_boxed_free@
-- with the type's GType.
class (ManagedPtrNewtype a, TypedObject a) => GBoxed a

-- | Enumerations registered with the type system (stored in GValues as
-- enumerations of their GType).
class TypedObject a => BoxedEnum a

-- | Bit flags registered with the type system.
class TypedObject a => BoxedFlags a

-- | Bit-flag types: each constructor is one bit (or a named combination),
-- and a set of flags is a list of them. The generated 'Enum' instance
-- gives the value of each.
class Enum a => IsGFlag a

-- | A GVariant, referenced by the managed pointer.
newtype GVariant = GVariant (ManagedPtr GVariant)

-- | A GParamSpec, referenced by the managed pointer.
newtype GParamSpec = GParamSpec (ManagedPtr GParamSpec)

-- | A closure whose C callback has the type a (the type is phantom: every
-- closure is a C GClosure).
newtype GClosure (a :: Type) = GClosure (ManagedPtr (GClosure a))

-- | The C form of a GLib array of elements of type a (only ever behind a
-- 'Ptr' in foreign types; the Haskell form of one is a list).
data GArray (a :: Type)

-- | The C form of a GLib array of pointers.
data GPtrArray (a :: Type)

-- | The C form of a GLib array of bytes.
data GByteArray

-- | The C form of a GLib hash table with keys of type a and values of type b.
data GHashTable (a :: Type) (b :: Type)

-- | The C form of a doubly-linked GLib list.
data GList (a :: Type)

-- | The C form of a singly-linked GLib list.
data GSList (a :: Type)

-- | A pointer stored in a container in place of a value of type a.
newtype PtrWrapped a = PtrWrapped {unwrapPtr :: Ptr a}

-- | A C destroy notifier of a data pointer of type a.
type GDestroyNotify a = FunPtr (Ptr a -> IO ())

-- | The failure of a C function that returned NULL where its annotation
-- says it never does: the message names the wrapper.
newtype UnexpectedNullPointerReturn = UnexpectedNullPointerReturn {nullPtrErrorMsg :: T.Text}
  deriving (Show)

instance Exception UnexpectedNullPointerReturn
