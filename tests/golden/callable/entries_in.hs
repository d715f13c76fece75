-- Args: [ Arg
--           { argCName = "points"
--           , argType = TCArray
--                         True
--                         (-1)
--                         (-1)
--                         (TInterface (Name {namespace = "Cal", name = "Point"}))
--           , argCType = Just "const CalPoint*"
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
--           { argCName = "boxes"
--           , argType = TCArray
--                         True
--                         (-1)
--                         (-1)
--                         (TInterface (Name {namespace = "Cal", name = "Boxed"}))
--           , argCType = Just "CalBoxed*"
--           , direction = DirectionIn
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

foreign import ccall "cal_entries_in" cal_entries_in :: 
    Ptr Cal.Point.Point ->                  -- points : TCArray True (-1) (-1) (TInterface (Name {namespace = "Cal", name = "Point"}))
    Ptr Cal.Boxed.Boxed ->                  -- boxes : TCArray True (-1) (-1) (TInterface (Name {namespace = "Cal", name = "Boxed"}))
    IO ()

-- | /No description available in the introspection data./
entriesIn ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Cal.Point.Point]
    -> [Cal.Boxed.Boxed]
    -> m ()
entriesIn points boxes = liftIO $ do
    points' <- mapM unsafeManagedPtrGetPtr points
    points'' <- gi'packZeroTerminatedBlock (packBlockArray 8) 8 points'
    boxes' <- mapM (unsafeManagedPtrGetPtr >=> newBoxed Cal.Boxed.Boxed >=> B.ManagedPtr.disownBoxed) boxes
    boxes'' <- gi'packZeroTerminatedBlock (packBlockArray 16) 16 boxes'
    cal_entries_in points'' boxes''
    mapM_ touchManagedPtr points
    mapM_ touchManagedPtr boxes
    freeMem points''
    return ()


gi'packZeroTerminatedBlock pack size elements = do
    block <- pack elements
    bytes <- unpackByteStringWithLength (P.length elements P.* size) (FP.castPtr block)
    freeMem block
    P.fmap FP.castPtr (packByteString (B.append bytes (B.replicate size '\NUL')))
