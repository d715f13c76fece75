-- Args: [ Arg
--           { argCName = "point"
--           , argType = TInterface (Name {namespace = "Cal", name = "Point"})
--           , argCType = Just "CalPoint*"
--           , direction = DirectionInout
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

foreign import ccall "cal_move_point" cal_move_point :: 
    Ptr Cal.Point.Point ->                  -- point : TInterface (Name {namespace = "Cal", name = "Point"})
    IO ()

-- | /No description available in the introspection data./
movePoint ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Cal.Point.Point
    -> m (Cal.Point.Point)
movePoint point = liftIO $ do
    point' <- SP.callocBytes 8 :: IO (Ptr Cal.Point.Point)
    withManagedPtr point $ \p -> gi'copyInto 8 p point'
    cal_move_point point'
    point'' <- (wrapPtr Cal.Point.Point) point'
    touchManagedPtr point
    return point''


gi'copyInto size from to =
    P.mapM_ (\o -> (peek (from `FP.plusPtr` o) :: P.IO DW.Word8) P.>>= poke (to `FP.plusPtr` o)) [0 .. size P.- 1]
