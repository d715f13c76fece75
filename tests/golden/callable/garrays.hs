-- Args: [ Arg
--           { argCName = "points"
--           , argType = TGArray (TInterface (Name {namespace = "Cal", name = "Point"}))
--           , argCType = Just "GArray*"
--           , direction = DirectionIn
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferNothing
--           }
--       ]
-- Lengths: []
-- returnType: Just (TGArray (TInterface (Name {namespace = "Cal", name = "Boxed"})))
-- throws : False
-- Skip return : False

foreign import ccall "cal_garrays" cal_garrays :: 
    Ptr (GArray Cal.Point.Point) ->         -- points : TGArray (TInterface (Name {namespace = "Cal", name = "Point"}))
    IO (Ptr (GArray Cal.Boxed.Boxed))

-- | /No description available in the introspection data./
garrays ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Cal.Point.Point]
    -> m [Cal.Boxed.Boxed]
garrays points = liftIO $ do
    points' <- mapM unsafeManagedPtrGetPtr points
    points'' <- gi'packGArrayWith (packBlockArray 8) 8 points'
    result <- cal_garrays points''
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (gi'unpackGArrayWith (gi'wrapBoxedBlock 16 Cal.Boxed.Boxed)) result'
        gi'g_array_free result' 0 >>= freeMem
        return result''
    mapM_ touchManagedPtr points
    unrefGArray points''
    result' <- checkUnexpectedNothing "garrays" $ return maybeResult
    return result'


foreign import ccall "g_array_append_vals" gi'g_array_append_vals ::
    Ptr (GArray a) -> Ptr b -> CUInt -> IO (Ptr (GArray a))

foreign import ccall "g_array_free" gi'g_array_free ::
    Ptr (GArray a) -> CInt -> IO (Ptr ())

gi'packGArrayWith pack size elements = do
    block <- pack elements
    array <- B.GArray.allocGArray (P.fromIntegral size)
    _ <- gi'g_array_append_vals array block (P.fromIntegral (P.length elements))
    freeMem block
    P.return array

gi'unpackGArrayWith unpack array = do
    elements <- peek (array `FP.plusPtr` 0)
    count <- peek (array `FP.plusPtr` 8) :: P.IO DW.Word32
    unpack count elements

gi'wrapBoxedBlock size constructor count block =
    P.mapM wrap [0 .. P.fromIntegral count P.- 1]
  where
    wrap i = do
        shell <- SP.callocBoxedBytes size
        P.mapM_ (\o -> (peek (block `FP.plusPtr` (i P.* size P.+ o)) :: P.IO DW.Word8) P.>>= poke (shell `FP.plusPtr` o)) [0 .. size P.- 1]
        wrapBoxed constructor shell
