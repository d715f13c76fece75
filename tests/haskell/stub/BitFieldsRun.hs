{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings, ExistentialQuantification #-}
-- Runs the field accessors corvane generates from
-- tests/fixtures/layout/Bits-1.0.gir against memory that C fills
-- (tests/fixtures/layout/bits.c): each getter must read what C wrote, and
-- each setter must leave memory as C leaves it when it assigns the same
-- value to the field, every other bit untouched. The generated modules
-- GI.Bits.* are compiled whole against the stand-in of the run-time
-- library (tests/generators/data/BitFieldsRunTest.cpp), and each value is
-- a wrapping of C's memory that neither owns nor frees it. Prints a line
-- per field, "ok" or "FAIL", and exits with failure on any FAIL.
module Main (main) where

import qualified GI.Bits.Structs.Array as BA
import qualified GI.Bits.Structs.Bools as BB
import qualified GI.Bits.Structs.Inline as BI
import qualified GI.Bits.Structs.Mixed as BM
import qualified GI.Bits.Structs.Nested as BN
import qualified GI.Bits.Structs.Nibbles as BNi
import qualified GI.Bits.Unions.Word as BW
import qualified GI.Bits.Enums as E
import Control.Monad (forM, unless)
import Data.IORef (newIORef, readIORef, writeIORef)
import Data.Int (Int16, Int32)
import Data.Word (Word16, Word32, Word64, Word8)
import Foreign.C.Types (CDouble (..), CInt (..), CLLong (..))
import Foreign.Ptr (Ptr, castPtr)
import Prelude
import Data.GI.Base.Internal.BasicTypes (ManagedPtr, ManagedPtrNewtype)
import Data.GI.Base.Internal.ManagedPtr (newManagedPtr_)
import System.Exit (exitFailure)

foreign import ccall "bits_new" bitsNew :: CInt -> IO (Ptr ())

foreign import ccall "bits_check" bitsCheck :: CInt -> Ptr () -> CInt -> CLLong -> CDouble -> IO CInt

foreign import ccall "bits_free" bitsFree :: Ptr () -> IO ()

-- A field of the values of one kind (bits.c's numbering): read from a
-- value C filled it is the first value; set to the second, the memory is
-- that of a filled value C assigns the number (or, for a floating-point
-- field, the real) to.
data Row = forall s a. (ManagedPtrNewtype s, Eq a, Show a) =>
  Row String CInt CInt (Ptr () -> (s -> IO ()) -> IO ()) (s -> IO a) a (s -> a -> IO ()) a Integer Double

-- Runs the action on C's memory as a value of the type of the constructor,
-- which neither owns nor releases it.
wrapped :: ManagedPtrNewtype s => (ManagedPtr s -> s) -> Ptr () -> (s -> IO ()) -> IO ()
wrapped constructor p action = newManagedPtr_ (castPtr p) >>= action . constructor

rows :: [Row]
rows =
  [ mixed "tag" 0 BM.getMixedTag (0xAB :: Word8) BM.setMixedTag 1 1
  , mixed "a" 1 BM.getMixedA (5 :: Word32) BM.setMixedA 2 2
  , mixed "b" 2 BM.getMixedB (0xABCDE :: Word32) BM.setMixedB 0x12345 0x12345
  , mixed "c, in the next unit" 3 BM.getMixedC (0xFED :: Word32) BM.setMixedC 7 7
  , mixed "d, signed" 4 BM.getMixedD (-7 :: Int32) BM.setMixedD (-16) (-16)
  , mixed "d, signed, its largest" 4 BM.getMixedD (-7 :: Int32) BM.setMixedD 15 15
  , mixed "flag, a gboolean" 5 BM.getMixedFlag True BM.setMixedFlag False 0
  , mixed "on, a guint the GIR calls boolean" 6 BM.getMixedOn True BM.setMixedOn False 0
  , mixed "color, an enumeration" 7 BM.getMixedColor E.ColorBlack BM.setMixedColor E.ColorGreen 1
  , mixed "level, a signed enumeration" 8 BM.getMixedLevel E.LevelLow BM.setMixedLevel E.LevelHigh 2
  , mixed "s, in the next guint16" 9 BM.getMixedS (0x1A5 :: Word16) BM.setMixedS 0x100 0x100
  , mixed "t, in the one after" 10 BM.getMixedT (0xF3 :: Word16) BM.setMixedT 7 7
  , mixed "u, a guint8" 11 BM.getMixedU (9 :: Word8) BM.setMixedU 0xF 0xF
  , mixed "big, 40 bits" 12 BM.getMixedBig (0xABCDEF0123 :: Word64) BM.setMixedBig 0xFFFFFFFFFF 0xFFFFFFFFFF
  , mixed "big2, in the next guint64" 13 BM.getMixedBig2 (0x2BADF00D :: Word64) BM.setMixedBig2 1 1
  , mixed "tail, after them" 14 BM.getMixedTail (-123456 :: Int32) BM.setMixedTail 42 42
  , bools "x" 0 BB.getBoolsX (-5 :: Int32) BB.setBoolsX 9 9
  , bools "b, C's bool" 1 BB.getBoolsB True BB.setBoolsB False 0
  , bools "y, after a bool" 2 BB.getBoolsY (-300 :: Int16) BB.setBoolsY 77 77
  , bools "c" 3 BB.getBoolsC False BB.setBoolsC True 1
  , bools "d" 4 BB.getBoolsD True BB.setBoolsD False 0
  , Row "Bools.z" 1 5 (wrapped BB.Bools) BB.getBoolsZ (2.5 :: Double) BB.setBoolsZ (-1.25) 0 (-1.25)
  , nibbles "lo" 0 BNi.getNibblesLo (0xA :: Word8) BNi.setNibblesLo 3 3
  , nibbles "hi" 1 BNi.getNibblesHi (5 :: Word8) BNi.setNibblesHi 0xF 0xF
  , word "whole" 0 BW.getWordWhole (0x12345678 :: Word32) BW.setWordWhole 0xCAFEBABE 0xCAFEBABE
  , word "low, a bit field of a union" 1 BW.getWordLow (0x78 :: Word32) BW.setWordLow 0x11 0x11
  , nested "kind" 0 BN.getNestedKind (7 :: Word8) BN.setNestedKind 200 200
  , nested "flags, after a union" 1 BN.getNestedFlags (3 :: Word32) BN.setNestedFlags 1 1
  , nested "active" 2 BN.getNestedActive True BN.setNestedActive False 0
  , array "count, after an array of structures" 0 BA.getArrayCount (2 :: Word8) BA.setArrayCount 1 1
  , array "last, after another" 1 BA.getArrayLast (17 :: Word16) BA.setArrayLast 30 30
  , inline "head" 0 BI.getInlineHead (0x42 :: Word8) BI.setInlineHead 3 3
  , inline "tail_bits, after an inline union" 1 BI.getInlineTailBits (0xC :: Word32) BI.setInlineTailBits 5 5
  ]
  where
    mixed n = row ("Mixed." ++ n) 0 (wrapped BM.Mixed)
    bools n = row ("Bools." ++ n) 1 (wrapped BB.Bools)
    nibbles n = row ("Nibbles." ++ n) 2 (wrapped BNi.Nibbles)
    word n = row ("Word." ++ n) 3 (wrapped BW.Word)
    nested n = row ("Nested." ++ n) 4 (wrapped BN.Nested)
    array n = row ("Array." ++ n) 5 (wrapped BA.Array)
    inline n = row ("Inline." ++ n) 6 (wrapped BI.Inline)
    row label kind wrap index get expected set new cNew = Row label kind index wrap get expected set new cNew 0

check :: Row -> IO Bool
check (Row label kind index wrap get expected set new cNew cReal) = do
  p <- bitsNew kind
  gotRef <- newIORef Nothing
  wrap p $ \v -> do
    got <- get v
    set v new
    writeIORef gotRef (Just got)
  Just got <- readIORef gotRef
  same <- bitsCheck kind p index (fromInteger cNew) (realToFrac cReal)
  bitsFree p
  let problems =
        [" read " ++ show got ++ ", expected " ++ show expected | got /= expected]
          ++ [" setting " ++ show new ++ " left other memory than C's assignment" | same == 0]
  putStrLn ((if null problems then "ok " else "FAIL ") ++ label ++ concat problems)
  return (null problems)

main :: IO ()
main = do
  results <- forM rows check
  putStrLn (show (length results) ++ " fields checked")
  unless (and results) exitFailure
