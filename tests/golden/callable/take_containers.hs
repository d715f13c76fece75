-- Args: [ Arg
--           { argCName = "boxes"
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
--           , transfer = TransferContainer
--           }
--       , Arg
--           { argCName = "things"
--           , argType = TPtrArray
--                         (TInterface (Name {namespace = "Cal", name = "Thing"}))
--           , argCType = Just "GPtrArray**"
--           , direction = DirectionInout
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferContainer
--           }
--       , Arg
--           { argCName = "bytes"
--           , argType = TByteArray
--           , argCType = Just "GByteArray**"
--           , direction = DirectionOut
--           , mayBeNull = True
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferContainer
--           }
--       ]
-- Lengths: []
-- returnType: Just (TGArray (TBasicType TUTF8))
-- throws : False
-- Skip return : False

foreign import ccall "cal_take_containers" cal_take_containers :: 
    Ptr (Ptr (GArray Cal.Boxed.Boxed)) ->   -- boxes : TGArray (TInterface (Name {namespace = "Cal", name = "Boxed"}))
    Ptr (Ptr (GPtrArray (Ptr Cal.Thing.Thing))) -> -- things : TPtrArray (TInterface (Name {namespace = "Cal", name = "Thing"}))
    Ptr (Ptr GByteArray) ->                 -- bytes : TByteArray
    IO (Ptr (GArray CString))

-- | /No description available in the introspection data./
takeContainers ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Cal.Thing.Thing]
    -> m (([T.Text], [Cal.Boxed.Boxed], [Cal.Thing.Thing], Maybe ByteString))
takeContainers things = liftIO $ do
    boxes <- callocMem :: IO (Ptr (Ptr (GArray Cal.Boxed.Boxed)))
    things' <- mapM unsafeManagedPtrCastPtr things
    things'' <- packGPtrArray things'
    things''' <- allocMem :: IO (Ptr (Ptr (GPtrArray (Ptr Cal.Thing.Thing))))
    poke things''' things''
    bytes <- callocMem :: IO (Ptr (Ptr GByteArray))
    result <- cal_take_containers boxes things''' bytes
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- unpackGArray result'
        result''' <- mapM cstringToText result''
        unrefGArray result'
        return result'''
    boxes' <- peek boxes
    maybeBoxes' <- convertIfNonNull boxes' $ \boxes'' -> do
        boxes''' <- (gi'unpackGArrayWith (unpackBoxedArrayWithLength 16)) boxes''
        boxes'''' <- mapM (wrapBoxed Cal.Boxed.Boxed) boxes'''
        unrefGArray boxes''
        return boxes''''
    things'''' <- peek things'''
    maybeThings'''' <- convertIfNonNull things'''' $ \things''''' -> do
        things'''''' <- unpackGPtrArray things'''''
        things''''''' <- mapM (newObject Cal.Thing.Thing) things''''''
        unrefPtrArray things'''''
        return things'''''''
    bytes' <- peek bytes
    maybeBytes' <- convertIfNonNull bytes' $ \bytes'' -> do
        bytes''' <- unpackGByteArray bytes''
        unrefGByteArray bytes''
        return bytes'''
    mapM_ touchManagedPtr things
    freeMem boxes
    freeMem things'''
    when (bytes /= FP.nullPtr) $ freeMem bytes
    result' <- checkUnexpectedNothing "takeContainers" $ return maybeResult
    boxes'' <- checkUnexpectedNothing "takeContainers" $ return maybeBoxes'
    things''''' <- checkUnexpectedNothing "takeContainers" $ return maybeThings''''
    return (result', boxes'', things''''', maybeBytes')


gi'unpackGArrayWith unpack array = do
    elements <- peek (array `FP.plusPtr` 0)
    count <- peek (array `FP.plusPtr` 8) :: P.IO DW.Word32
    unpack count elements
