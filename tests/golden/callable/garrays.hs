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
    points'' <- packBlockGArray 8 points'
    result <- cal_garrays points''
    checkUnexpectedReturnNULL "garrays" result
    result' <- unpackBlockGArray 16 result
    result'' <- mapM (newBoxed Cal.Boxed.Boxed) result'
    unrefGArray result
    mapM_ touchManagedPtr points
    unrefGArray points''
    return result''

