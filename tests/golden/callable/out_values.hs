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
    checkUnexpectedReturnNULL "outValues" text'
    text'' <- cstringToText text'
    freeMem text'
    thing' <- peek thing
    checkUnexpectedReturnNULL "outValues" thing'
    thing'' <- (wrapObject Cal.Thing.Thing) thing'
    freeMem text
    freeMem thing
    return (text'', thing'')

