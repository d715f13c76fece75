-- Args: [ Arg
--           { argCName = "names"
--           , argType = TGList (TBasicType TUTF8)
--           , argCType = Just "GList**"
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
--       ]
-- Lengths: []
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_inout_container" cal_inout_container :: 
    Ptr (Ptr (GList CString)) ->            -- names : TGList (TBasicType TUTF8)
    IO ()

-- | /No description available in the introspection data./
inoutContainer ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [T.Text]
    -> m ([T.Text])
inoutContainer names = liftIO $ do
    names' <- mapM textToCString names
    names'' <- packGList names'
    names''' <- allocMem :: IO (Ptr (Ptr (GList CString)))
    poke names''' names''
    cal_inout_container names'''
    names'''' <- peek names'''
    names''''' <- unpackGList names''''
    names'''''' <- mapM cstringToText names'''''
    g_list_free names''''
    mapM_ freeMem names'
    freeMem names'''
    return names''''''

