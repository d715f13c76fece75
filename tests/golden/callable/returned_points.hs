-- Args: [ Arg
--           { argCName = "n_points"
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
--       ]
-- Lengths: [ Arg
--              { argCName = "n_points"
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
--               (TCArray False (-1) 0 (TInterface (Name {namespace = "Cal", name = "Point"})))
-- throws : False
-- Skip return : False

foreign import ccall "cal_returned_points" cal_returned_points :: 
    Ptr FCT.CSize ->                        -- n_points : TBasicType TSize
    IO (Ptr Cal.Point.Point)

-- | /No description available in the introspection data./
returnedPoints ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m [Cal.Point.Point]
returnedPoints  = liftIO $ do
    nPoints <- callocMem :: IO (Ptr FCT.CSize)
    result <- cal_returned_points nPoints
    nPoints' <- peek nPoints
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (unpackBlockArrayWithLength 8 nPoints') result'
        result''' <- mapM (newPtr Cal.Point.Point) result''
        freeMem result'
        return result'''
    freeMem nPoints
    result' <- checkUnexpectedNothing "returnedPoints" $ return maybeResult
    return result'

