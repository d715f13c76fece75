-- Args: [ Arg
--           { argCName = "table"
--           , argType = TGHash (TBasicType TUTF8) (TBasicType TUTF8)
--           , argCType = Just "GHashTable*"
--           , direction = DirectionIn
--           , mayBeNull = True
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

foreign import ccall "cal_optional_table" cal_optional_table :: 
    Ptr (GHashTable CString CString) ->     -- table : TGHash (TBasicType TUTF8) (TBasicType TUTF8)
    IO ()

-- | /No description available in the introspection data./
optionalTable ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Maybe (Map.Map T.Text T.Text)
    -> m ()
optionalTable table = liftIO $ do
    maybeTable <- case table of
        Nothing -> return FP.nullPtr
        Just jTable -> do
            let jTable' = Map.toList jTable
            jTable'' <- mapFirstA textToCString jTable'
            jTable''' <- mapSecondA textToCString jTable''
            let jTable'''' = mapFirst B.GHT.cstringPackPtr jTable'''
            let jTable''''' = mapSecond B.GHT.cstringPackPtr jTable''''
            jTable'''''' <- packGHashTable gStrHash gStrEqual (Just ptr_to_g_free) (Just ptr_to_g_free) jTable'''''
            return jTable''''''
    cal_optional_table maybeTable
    when (maybeTable /= FP.nullPtr) $ unrefGHashTable maybeTable
    return ()

