-- Args: [ Arg
--           { argCName = "names"
--           , argType = TGList (TBasicType TUTF8)
--           , argCType = Just "GList*"
--           , direction = DirectionIn
--           , mayBeNull = False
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
-- returnType: Just (TGList (TBasicType TUTF8))
-- throws : False
-- Skip return : False

foreign import ccall "cal_list_container" cal_list_container :: 
    Ptr (GList CString) ->                  -- names : TGList (TBasicType TUTF8)
    IO (Ptr (GList CString))

-- | /No description available in the introspection data./
listContainer ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [T.Text]
    -> m [T.Text]
listContainer names = liftIO $ do
    names' <- mapM textToCString names
    names'' <- packGList names'
    result <- cal_list_container names''
    result' <- unpackGList result
    result'' <- mapM cstringToText result'
    g_list_free result
    mapM_ freeMem names'
    return result''

