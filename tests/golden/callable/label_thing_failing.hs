-- Args: [ Arg
--           { argCName = "label"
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
--           { argCName = "text"
--           , argType = TBasicType TUTF8
--           , argCType = Just "gchar**"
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
-- returnType: Just (TBasicType TUTF8)
-- throws : True
-- Skip return : False

foreign import ccall "cal_label_thing_failing" cal_label_thing_failing :: 
    CString ->                              -- label : TBasicType TUTF8
    Ptr CString ->                          -- text : TBasicType TUTF8
    Ptr (Ptr GError) ->                     -- error
    IO CString

-- | /No description available in the introspection data./
labelThingFailing ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    T.Text
    -> m ((T.Text, T.Text))
    -- ^ /(Can throw 'Data.GI.Base.GError.GError')/
labelThingFailing label = liftIO $ do
    label' <- textToCString label
    text <- callocMem :: IO (Ptr CString)
    gi'values <- onException (do
        result <- propagateGError $ cal_label_thing_failing label' text
        maybeResult <- convertIfNonNull result $ \result' -> do
            result'' <- cstringToText result'
            freeMem result'
            return result''
        text' <- peek text
        maybeText' <- convertIfNonNull text' $ \text'' -> do
            text''' <- cstringToText text''
            return text'''
        freeMem text'
        freeMem label'
        freeMem text
        return (maybeResult, maybeText')
     ) (do
        freeMem label'
        freeMem text
     )
    let (maybeResult, maybeText') = gi'values
    result' <- checkUnexpectedNothing "labelThingFailing" $ return maybeResult
    text'' <- checkUnexpectedNothing "labelThingFailing" $ return maybeText'
    return (result', text'')

