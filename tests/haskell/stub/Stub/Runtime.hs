-- A made-up stand-in for the few names of the run-time support library
-- that generated field accessors use unqualified, so that their text can
-- be compiled and run here (tests/generators/data/BitFieldsRunTest.cpp):
-- a managed pointer is a plain pointer, and the rest is the Prelude's and
-- the foreign interface's own. It is written from what the generated code
-- calls, and is no part of any real run-time library.
module Stub.Runtime
  ( ManagedPtr (..)
  , HasManagedPtr (..)
  , withManagedPtr
  , MonadIO
  , liftIO
  , Ptr
  , peek
  , poke
  , plusPtr
  , Word8
  , Word16
  , Word32
  , Word64
  , Int8
  , Int16
  , Int32
  , Int64
  , CInt
  , CUInt
  , CDouble
  , Bool (..)
  , Int
  , Double
  , IO
  , Show
  , Eq
  , fromIntegral
  , realToFrac
  , toEnum
  , fromEnum
  , return
  , ($)
  , (.)
  , (/=)
  ) where

import Control.Monad.IO.Class (MonadIO, liftIO)
import Data.Int (Int16, Int32, Int64, Int8)
import Data.Word (Word16, Word32, Word64, Word8)
import Foreign.C.Types (CDouble, CInt, CUInt)
import Foreign.Ptr (Ptr, plusPtr)
import Foreign.Storable (peek, poke)
import Prelude

newtype ManagedPtr a = ManagedPtr (Ptr a)

-- The types whose values wrap a managed pointer.
class HasManagedPtr a where
  managedPtr :: a -> ManagedPtr a

withManagedPtr :: HasManagedPtr a => a -> (Ptr a -> IO c) -> IO c
withManagedPtr x action = let ManagedPtr p = managedPtr x in action p
