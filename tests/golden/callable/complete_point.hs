-- Args: [ Arg
--           { argCName = "point"
--           , argType = TInterface (Name {namespace = "Cal", name = "Point"})
--           , argCType = Just "CalPoint*"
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
--           { argCName = "found"
--           , argType = TInterface (Name {namespace = "Cal", name = "Point"})
--           , argCType = Just "CalPoint**"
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
-- Lengths: []
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_complete_point" cal_complete_point :: 
    Ptr Cal.Point.Point ->                  -- point : TInterface (Name {namespace = "Cal", name = "Point"})
    Ptr (Ptr Cal.Point.Point) ->            -- found : TInterface (Name {namespace = "Cal", name = "Point"})
    IO ()

-- | /No description available in the introspection data./
completePoint ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m ((Cal.Point.Point, Cal.Point.Point))
completePoint  = liftIO $ do
    point <- SP.callocBytes 8 :: IO (Ptr Cal.Point.Point)
    found <- callocMem :: IO (Ptr (Ptr Cal.Point.Point))
    cal_complete_point point found
    point' <- (wrapPtr Cal.Point.Point) point
    found' <- peek found
    maybeFound' <- convertIfNonNull found' $ \found'' -> do
        found''' <- (wrapPtr Cal.Point.Point) found''
        return found'''
    freeMem found
    found'' <- checkUnexpectedNothing "completePoint" $ return maybeFound'
    return (point', found'')

