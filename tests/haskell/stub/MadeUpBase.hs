-- A made-up stand-in for the few run-time names a marshaller's text uses,
-- written from what the generated code calls: enough to run one against a
-- C fixture. Every allocation and free goes through the fixture's
-- accounting (fx_*), which tells what was freed, twice or never.
module MadeUpBase where

import Control.Monad (forM, forM_)
import Foreign.C.String (CString, peekCString, withCString)
import Foreign.C.Types (CSize (..))
import Foreign.Ptr
import Foreign.Storable
import Data.Int (Int32)
import qualified Data.Text as T

data GList a
data GSList a
data GHashTable a b

foreign import ccall "fx_free" freeMem :: Ptr a -> IO ()
foreign import ccall "fx_strdup" fx_strdup :: CString -> IO CString
foreign import ccall "fx_malloc" fx_malloc :: CSize -> IO (Ptr a)
foreign import ccall "fx_list_free" g_list_free :: Ptr (GList a) -> IO ()
foreign import ccall "fx_slist_free" g_slist_free :: Ptr (GSList a) -> IO ()
foreign import ccall "fx_hash_unref" unrefGHashTable :: Ptr (GHashTable a b) -> IO ()
foreign import ccall "fx_hash_size" fx_hash_size :: Ptr (GHashTable a b) -> IO Int32
foreign import ccall "fx_hash_entry" fx_hash_entry ::
  Ptr (GHashTable a b) -> Int32 -> Ptr (Ptr ()) -> Ptr (Ptr ()) -> IO ()

cstringToText :: CString -> IO T.Text
cstringToText p = T.pack <$> peekCString p

textToCString :: T.Text -> IO CString
textToCString t = withCString (T.unpack t) fx_strdup

-- A list node holds its data, then the next node.
nodes :: Ptr b -> IO [Ptr a]
nodes p
  | p == nullPtr = return []
  | otherwise = do
      d <- peekByteOff p 0
      next <- peekByteOff p (sizeOf (nullPtr :: Ptr ()))
      (d :) <$> nodes (next :: Ptr ())

unpackGList :: Ptr (GList (Ptr a)) -> IO [Ptr a]
unpackGList = nodes

unpackGSList :: Ptr (GSList (Ptr a)) -> IO [Ptr a]
unpackGSList = nodes

mapGList :: (Ptr a -> IO ()) -> Ptr (GList (Ptr a)) -> IO ()
mapGList f p = nodes p >>= mapM_ f

unpackGHashTable :: Ptr (GHashTable a b) -> IO [(Ptr (), Ptr ())]
unpackGHashTable t = do
  n <- fx_hash_size t
  forM [0 .. n - 1] $ \i -> do
    k <- fx_malloc 8
    v <- fx_malloc 8
    fx_hash_entry t i k v
    pair <- (,) <$> peek k <*> peek v
    freeMem k
    freeMem v
    return pair

cstringUnpackPtr :: Ptr () -> CString
cstringUnpackPtr = castPtr

mapFirst :: (a -> c) -> [(a, b)] -> [(c, b)]
mapFirst f = map (\(a, b) -> (f a, b))

mapSecond :: (b -> c) -> [(a, b)] -> [(a, c)]
mapSecond f = map (\(a, b) -> (a, f b))

mapFirstA :: (a -> IO c) -> [(a, b)] -> IO [(c, b)]
mapFirstA f = mapM (\(a, b) -> (\c -> (c, b)) <$> f a)

mapSecondA :: (b -> IO c) -> [(a, b)] -> IO [(a, c)]
mapSecondA f = mapM (\(a, b) -> (\c -> (a, c)) <$> f b)

zeroTerminated :: Ptr (Ptr a) -> IO [Ptr a]
zeroTerminated p = go 0
  where
    go i = do
      e <- peekElemOff p i
      if e == nullPtr then return [] else (e :) <$> go (i + 1)

unpackZeroTerminatedUTF8CArray :: Ptr CString -> IO [T.Text]
unpackZeroTerminatedUTF8CArray p = zeroTerminated p >>= mapM cstringToText

mapZeroTerminatedCArray :: (Ptr a -> IO ()) -> Ptr (Ptr a) -> IO ()
mapZeroTerminatedCArray f p = zeroTerminated p >>= mapM_ f

unpackUTF8CArrayWithLength :: Integral n => n -> Ptr CString -> IO [T.Text]
unpackUTF8CArrayWithLength n p =
  mapM (peekElemOff p) [0 .. fromIntegral n - 1] >>= mapM cstringToText

packZeroTerminatedUTF8CArray :: [T.Text] -> IO (Ptr CString)
packZeroTerminatedUTF8CArray ts = do
  block <- fx_malloc (fromIntegral ((length ts + 1) * sizeOf (nullPtr :: Ptr ())))
  forM_ (zip [0 ..] ts) $ \(i, t) -> textToCString t >>= pokeElemOff block i
  pokeElemOff block (length ts) nullPtr
  return block

maybeReleaseFunPtr :: Maybe (Ptr (FunPtr a)) -> IO ()
maybeReleaseFunPtr Nothing = return ()
maybeReleaseFunPtr (Just p) = do
  f <- peek p
  freeHaskellFunPtr f
  freeMem p
