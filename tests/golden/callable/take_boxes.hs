-- Args: [ Arg
--           { argCName = "n_boxes"
--           , argType = TBasicType TSize
--           , argCType = Just "gsize*"
--           , direction = DirectionOut
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferEverything
--           }
--       , Arg
--           { argCName = "more"
--           , argType = TGArray (TInterface (Name {namespace = "Cal", name = "Boxed"}))
--           , argCType = Just "GArray**"
--           , direction = DirectionOut
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferEverything
--           }
--       ]
-- Lengths: [ Arg
--              { argCName = "n_boxes"
--              , argType = TBasicType TSize
--              , argCType = Just "gsize*"
--              , direction = DirectionOut
--              , mayBeNull = False
--              , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--              , argScope = ScopeTypeInvalid
--              , argClosure = -1
--              , argDestroy = -1
--              , argCallerAllocates = False
--              , argCallbackUserData = False
--              , transfer = TransferEverything
--              }
--          ]
-- returnType: Just
--               (TCArray False (-1) 0 (TInterface (Name {namespace = "Cal", name = "Boxed"})))
-- throws : False
-- Skip return : False

foreign import ccall "cal_take_boxes" cal_take_boxes :: 
    Ptr FCT.CSize ->                        -- n_boxes : TBasicType TSize
    Ptr (Ptr (GArray Cal.Boxed.Boxed)) ->   -- more : TGArray (TInterface (Name {namespace = "Cal", name = "Boxed"}))
    IO (Ptr Cal.Boxed.Boxed)

-- | /No description available in the introspection data./
takeBoxes ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m (([Cal.Boxed.Boxed], [Cal.Boxed.Boxed]))
takeBoxes  = liftIO $ do
    nBoxes <- callocMem :: IO (Ptr FCT.CSize)
    more <- callocMem :: IO (Ptr (Ptr (GArray Cal.Boxed.Boxed)))
    result <- cal_take_boxes nBoxes more
    nBoxes' <- peek nBoxes
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (gi'wrapBoxedBlock 16 Cal.Boxed.Boxed nBoxes') result'
        freeMem result'
        return result''
    more' <- peek more
    maybeMore' <- convertIfNonNull more' $ \more'' -> do
        more''' <- (gi'unpackGArrayWith (gi'wrapBoxedBlock 16 Cal.Boxed.Boxed)) more''
        gi'g_array_free more'' 0 >>= freeMem
        return more'''
    freeMem nBoxes
    freeMem more
    result' <- checkUnexpectedNothing "takeBoxes" $ return maybeResult
    more'' <- checkUnexpectedNothing "takeBoxes" $ return maybeMore'
    return (result', more'')


foreign import ccall "g_array_free" gi'g_array_free ::
    Ptr (GArray a) -> CInt -> IO (Ptr ())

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
