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
--           , transfer = TransferNothing
--           }
--       ]
-- Lengths: []
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_list_none" cal_list_none :: 
    Ptr (GList CString) ->                  -- names : TGList (TBasicType TUTF8)
    IO ()

-- | /No description available in the introspection data./
listNone ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [T.Text]
    -> m ()
listNone names = liftIO $ do
    names' <- mapM textToCString names
    names'' <- packGList names'
    cal_list_none names''
    mapGList freeMem names''
    g_list_free names''
    return ()

