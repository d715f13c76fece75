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
--           , argCallerAllocates = True
--           , argCallbackUserData = False
--           , transfer = TransferNothing
--           }
--       ]
-- Lengths: []
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_fill_point" cal_fill_point :: 
    Ptr Cal.Point.Point ->                  -- point : TInterface (Name {namespace = "Cal", name = "Point"})
    IO ()

-- | /No description available in the introspection data./
fillPoint ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m (Cal.Point.Point)
fillPoint  = liftIO $ do
    point <- SP.callocBytes 8 :: IO (Ptr Cal.Point.Point)
    cal_fill_point point
    point' <- (wrapPtr Cal.Point.Point) point
    return point'

