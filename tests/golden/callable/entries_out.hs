-- Args: [ Arg
--           { argCName = "boxes"
--           , argType = TCArray
--                         True
--                         (-1)
--                         (-1)
--                         (TInterface (Name {namespace = "Cal", name = "Boxed"}))
--           , argCType = Just "CalBoxed**"
--           , direction = DirectionOut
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
-- returnType: Just
--               (TCArray
--                  True
--                  (-1)
--                  (-1)
--                  (TInterface (Name {namespace = "Cal", name = "Point"})))
-- throws : False
-- Skip return : False

foreign import ccall "cal_entries_out" cal_entries_out :: 
    Ptr (Ptr Cal.Boxed.Boxed) ->            -- boxes : TCArray True (-1) (-1) (TInterface (Name {namespace = "Cal", name = "Boxed"}))
    IO (Ptr Cal.Point.Point)

-- | /No description available in the introspection data./
entriesOut ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m (([Cal.Point.Point], [Cal.Boxed.Boxed]))
entriesOut  = liftIO $ do
    boxes <- callocMem :: IO (Ptr (Ptr Cal.Boxed.Boxed))
    result <- cal_entries_out boxes
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (gi'unpackZeroTerminatedBlock (unpackBlockArrayWithLength 8) 8) result'
        result''' <- mapM (newPtr Cal.Point.Point) result''
        freeMem result'
        return result'''
    let result' = P.maybe [] P.id maybeResult
    boxes' <- peek boxes
    maybeBoxes' <- convertIfNonNull boxes' $ \boxes'' -> do
        boxes''' <- (gi'unpackZeroTerminatedBlock (unpackBoxedArrayWithLength 16) 16) boxes''
        boxes'''' <- mapM (wrapBoxed Cal.Boxed.Boxed) boxes'''
        return boxes''''
    let boxes'' = P.maybe [] P.id maybeBoxes'
    freeMem boxes
    return (result', boxes'')


gi'unpackZeroTerminatedBlock unpack size block = do
    count <- counted 0
    unpack count block
  where
    counted i = do
        bytes <- unpackByteStringWithLength size (block `FP.plusPtr` (i P.* size))
        if B.all (P.== '\NUL') bytes then P.return i else counted (i P.+ 1)
