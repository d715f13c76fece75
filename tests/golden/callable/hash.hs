-- Args: [ Arg
--           { argCName = "table"
--           , argType = TGHash (TBasicType TUTF8) (TBasicType TUTF8)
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

foreign import ccall "cal_hash" cal_hash :: 
    Ptr (GHashTable CString CString) ->     -- table : TGHash (TBasicType TUTF8) (TBasicType TUTF8)
    IO ()

-- | /No description available in the introspection data./
hash ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Map.Map T.Text T.Text
    -> m ()
hash table = liftIO $ do
    let table' = Map.toList table
    table'' <- mapFirstA textToCString table'
    table''' <- mapSecondA textToCString table''
    let table'''' = mapFirst B.GHT.cstringPackPtr table'''
    let table''''' = mapSecond B.GHT.cstringPackPtr table''''
    table'''''' <- packGHashTable gStrHash gStrEqual (Just ptr_to_g_free) (Just ptr_to_g_free) table'''''
    cal_hash table''''''
    unrefGHashTable table''''''
    return ()

