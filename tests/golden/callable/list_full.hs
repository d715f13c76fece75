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
--           , transfer = TransferEverything
--           }
--       ]
-- Lengths: []
-- returnType: Just (TGList (TBasicType TUTF8))
-- throws : False
-- Skip return : False

foreign import ccall "cal_list_full" cal_list_full :: 
    Ptr (GList CString) ->                  -- names : TGList (TBasicType TUTF8)
    IO (Ptr (GList CString))

-- | /No description available in the introspection data./
listFull ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [T.Text]
    -> m [T.Text]
listFull names = liftIO $ do
    names' <- mapM textToCString names
    names'' <- packGList names'
    result <- cal_list_full names''
    result' <- unpackGList result
    result'' <- mapM cstringToText result'
    mapGList freeMem result
    g_list_free result
    return result''

