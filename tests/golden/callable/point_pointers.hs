-- Args: [ Arg
--           { argCName = "points"
--           , argType = TCArray
--                         False
--                         (-1)
--                         1
--                         (TInterface (Name {namespace = "Cal", name = "Point"}))
--           , argCType = Just "CalPoint**"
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
--       , Arg
--           { argCName = "n_points"
--           , argType = TBasicType TSize
--           , argCType = Just "gsize"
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
-- Lengths: [ Arg
--              { argCName = "n_points"
--              , argType = TBasicType TSize
--              , argCType = Just "gsize"
--              , direction = DirectionIn
--              , mayBeNull = False
--              , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--              , argScope = ScopeTypeInvalid
--              , argClosure = -1
--              , argDestroy = -1
--              , argCallerAllocates = False
--              , argCallbackUserData = False
--              , transfer = TransferNothing
--              }
--          ]
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_point_pointers" cal_point_pointers :: 
    Ptr (Ptr Cal.Point.Point) ->            -- points : TCArray False (-1) 1 (TInterface (Name {namespace = "Cal", name = "Point"}))
    FCT.CSize ->                            -- n_points : TBasicType TSize
    IO ()

-- | /No description available in the introspection data./
pointPointers ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Cal.Point.Point]
    -> m ()
pointPointers points = liftIO $ do
    let nPoints = fromIntegral $ P.length points
    points' <- mapM unsafeManagedPtrGetPtr points
    points'' <- packPtrArray points'
    cal_point_pointers points'' nPoints
    mapM_ touchManagedPtr points
    freeMem points''
    return ()

