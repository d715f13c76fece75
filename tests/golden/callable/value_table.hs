-- Args: [ Arg
--           { argCName = "table"
--           , argType = TGHash (TBasicType TUTF8) TGValue
--           , argCType = Just "GHashTable*"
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
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_value_table" cal_value_table :: 
    Ptr (GHashTable CString (Ptr GValue)) -> -- table : TGHash (TBasicType TUTF8) TGValue
    IO ()

-- | /No description available in the introspection data./
valueTable ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Map.Map T.Text GValue
    -> m ()
valueTable table = liftIO $ do
    let table' = Map.toList table
    table'' <- mapFirstA textToCString table'
    table''' <- mapSecondA unsafeManagedPtrGetPtr table''
    let table'''' = mapFirst B.GHT.cstringPackPtr table'''
    let table''''' = mapSecond B.GHT.gvaluePackPtr table''''
    table'''''' <- packGHashTable gStrHash gStrEqual (Just ptr_to_g_free) Nothing table'''''
    cal_value_table table''''''
    mapM_ touchManagedPtr table
    unrefGHashTable table''''''
    return ()

