-- Args: [ Arg
--           { argCName = "more"
--           , argType = TGHash (TBasicType TUTF8) TGValue
--           , argCType = Just "GHashTable**"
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
-- returnType: Just (TGHash (TBasicType TUTF8) TGValue)
-- throws : False
-- Skip return : False

foreign import ccall "cal_values_table" cal_values_table :: 
    Ptr (Ptr (GHashTable CString (Ptr GValue))) -> -- more : TGHash (TBasicType TUTF8) TGValue
    IO (Ptr (GHashTable CString (Ptr GValue)))

-- | /No description available in the introspection data./
valuesTable ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m ((Map.Map T.Text GValue, Map.Map T.Text GValue))
valuesTable  = liftIO $ do
    more <- callocMem :: IO (Ptr (Ptr (GHashTable CString (Ptr GValue))))
    result <- cal_values_table more
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- unpackGHashTable result'
        let result''' = mapFirst B.GHT.cstringUnpackPtr result''
        result'''' <- mapFirstA cstringToText result'''
        let result''''' = mapSecond B.GHT.gvalueUnpackPtr result''''
        result'''''' <- mapSecondA B.GValue.newGValueFromPtr result'''''
        let result''''''' = Map.fromList result''''''
        unrefGHashTable result'
        return result'''''''
    more' <- peek more
    maybeMore' <- convertIfNonNull more' $ \more'' -> do
        more''' <- unpackGHashTable more''
        let more'''' = mapFirst B.GHT.cstringUnpackPtr more'''
        more''''' <- mapFirstA cstringToText more''''
        let more'''''' = mapSecond B.GHT.gvalueUnpackPtr more'''''
        more''''''' <- mapSecondA B.GValue.newGValueFromPtr more''''''
        let more'''''''' = Map.fromList more'''''''
        unrefGHashTable more''
        return more''''''''
    freeMem more
    result' <- checkUnexpectedNothing "valuesTable" $ return maybeResult
    more'' <- checkUnexpectedNothing "valuesTable" $ return maybeMore'
    return (result', more'')

