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
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_out_values" cal_out_values :: 
    Ptr CString ->                          -- text : TBasicType TUTF8
    Ptr (Ptr Cal.Thing.Thing) ->            -- thing : TInterface (Name {namespace = "Cal", name = "Thing"})
    IO ()

-- | /No description available in the introspection data./
outValues ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m ((T.Text, Cal.Thing.Thing))
outValues  = liftIO $ do
    text <- callocMem :: IO (Ptr CString)
    thing <- callocMem :: IO (Ptr (Ptr Cal.Thing.Thing))
    cal_out_values text thing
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
    text'' <- checkUnexpectedNothing "outValues" $ return maybeText'
    thing'' <- checkUnexpectedNothing "outValues" $ return maybeThing'
    return (text'', thing'')

