-- Args: [ Arg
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
--       , Arg
--           { argCName = "thing"
--           , argType = TInterface (Name {namespace = "Cal", name = "Thing"})
--           , argCType = Just "CalThing**"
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
-- returnType: Just (TBasicType TInt)
-- throws : True
-- Skip return : False

foreign import ccall "cal_out_values_failing" cal_out_values_failing :: 
    Ptr CString ->                          -- text : TBasicType TUTF8
    Ptr (Ptr Cal.Thing.Thing) ->            -- thing : TInterface (Name {namespace = "Cal", name = "Thing"})
    Ptr (Ptr GError) ->                     -- error
    IO Int32

-- | /No description available in the introspection data./
outValuesFailing ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m ((Int32, T.Text, Cal.Thing.Thing))
    -- ^ /(Can throw 'Data.GI.Base.GError.GError')/
outValuesFailing  = liftIO $ do
    text <- callocMem :: IO (Ptr CString)
    thing <- callocMem :: IO (Ptr (Ptr Cal.Thing.Thing))
    gi'values <- onException (do
        result <- propagateGError $ cal_out_values_failing text thing
        text' <- peek text
        maybeText' <- convertIfNonNull text' $ \text'' -> do
            text''' <- cstringToText text''
            return text'''
        freeMem text'
        thing' <- peek thing
        maybeThing' <- convertIfNonNull thing' $ \thing'' -> do
            thing''' <- (wrapObject Cal.Thing.Thing) thing''
            return thing'''
        freeMem text
        freeMem thing
        return (result, maybeText', maybeThing')
     ) (do
        freeMem text
        freeMem thing
     )
    let (result, maybeText', maybeThing') = gi'values
    text'' <- checkUnexpectedNothing "outValuesFailing" $ return maybeText'
    thing'' <- checkUnexpectedNothing "outValuesFailing" $ return maybeThing'
    return (result, text'', thing'')

