-- Args: [ Arg
--           { argCName = "n_values"
--           , argType = TBasicType TUInt
--           , argCType = Just "guint*"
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
--              { argCName = "n_values"
--              , argType = TBasicType TUInt
--              , argCType = Just "guint*"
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
-- returnType: Just (TCArray False (-1) 0 TGValue)
-- throws : False
-- Skip return : False

foreign import ccall "cal_take_values" cal_take_values :: 
    Ptr Word32 ->                           -- n_values : TBasicType TUInt
    IO (Ptr B.GValue.GValue)

-- | /No description available in the introspection data./
takeValues ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m [GValue]
takeValues  = liftIO $ do
    nValues <- callocMem :: IO (Ptr Word32)
    result <- cal_take_values nValues
    nValues' <- peek nValues
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (B.GValue.unpackGValueArrayWithLength nValues') result'
        (B.GValue.mapGValueArrayWithLength nValues') gi'g_value_unset result'
        freeMem result'
        return result''
    freeMem nValues
    result' <- checkUnexpectedNothing "takeValues" $ return maybeResult
    return result'


foreign import ccall "g_value_unset" gi'g_value_unset ::
    Ptr GValue -> IO ()
