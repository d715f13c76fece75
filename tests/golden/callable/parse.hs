-- Args: [ Arg
--           { argCName = "text"
--           , argType = TBasicType TUTF8
--           , argCType = Just "const gchar*"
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
-- returnType: Just (TBasicType TBoolean)
-- throws : True
-- Skip return : False

foreign import ccall "cal_parse" cal_parse :: 
    CString ->                              -- text : TBasicType TUTF8
    Ptr (GList CString) ->                  -- names : TGList (TBasicType TUTF8)
    Ptr (Ptr GError) ->                     -- error
    IO CInt

-- | /No description available in the introspection data./
parse ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    T.Text
    -> [T.Text]
    -> m ()
    -- ^ /(Can throw 'Data.GI.Base.GError.GError')/
parse text names = liftIO $ do
    text' <- textToCString text
    names' <- mapM textToCString names
    names'' <- packGList names'
    onException (do
        _ <- propagateGError $ cal_parse text' names''
        freeMem text'
        mapGList freeMem names''
        g_list_free names''
        return ()
     ) (do
        freeMem text'
        mapGList freeMem names''
        g_list_free names''
     )

