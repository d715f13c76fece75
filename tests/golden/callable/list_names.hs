-- Args: [ Arg
--           { argCName = "more"
--           , argType = TCArray True (-1) (-1) (TBasicType TUTF8)
--           , argCType = Just "gchar***"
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
-- returnType: Just (TCArray True (-1) (-1) (TBasicType TUTF8))
-- throws : False
-- Skip return : False

foreign import ccall "cal_list_names" cal_list_names :: 
    Ptr (Ptr CString) ->                    -- more : TCArray True (-1) (-1) (TBasicType TUTF8)
    IO (Ptr CString)

-- | /No description available in the introspection data./
listNames ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m (([T.Text], [T.Text]))
listNames  = liftIO $ do
    more <- callocMem :: IO (Ptr (Ptr CString))
    result <- cal_list_names more
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- unpackZeroTerminatedUTF8CArray result'
        mapZeroTerminatedCArray freeMem result'
        freeMem result'
        return result''
    let result' = P.maybe [] P.id maybeResult
    more' <- peek more
    maybeMore' <- convertIfNonNull more' $ \more'' -> do
        more''' <- unpackZeroTerminatedUTF8CArray more''
        mapZeroTerminatedCArray freeMem more''
        freeMem more''
        return more'''
    let more'' = P.maybe [] P.id maybeMore'
    freeMem more
    return (result', more'')

