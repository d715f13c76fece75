-- Args: [ Arg
--           { argCName = "name"
--           , argType = TBasicType TUTF8
--           , argCType = Just "const gchar**"
--           , direction = DirectionOut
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
--           { argCName = "value"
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
-- returnType: Just (TBasicType TBoolean)
-- throws : False
-- Skip return : False

foreign import ccall "cal_next_attribute" cal_next_attribute :: 
    Ptr CString ->                          -- name : TBasicType TUTF8
    Ptr CString ->                          -- value : TBasicType TUTF8
    IO CInt

-- | /No description available in the introspection data./
nextAttribute ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m ((Bool, T.Text, T.Text))
nextAttribute  = liftIO $ do
    name <- callocMem :: IO (Ptr CString)
    value <- callocMem :: IO (Ptr CString)
    result <- cal_next_attribute name value
    let result' = (/= 0) result
    name' <- peek name
    maybeName' <- convertIfNonNull name' $ \name'' -> do
        name''' <- cstringToText name''
        return name'''
    value' <- peek value
    maybeValue' <- convertIfNonNull value' $ \value'' -> do
        value''' <- cstringToText value''
        return value'''
    freeMem value'
    freeMem name
    freeMem value
    name'' <- if result'
        then checkUnexpectedNothing "nextAttribute" $ return maybeName'
        else return (P.maybe (P.error "nextAttribute : the call returned False and gave no value for \"name\".") P.id maybeName')
    value'' <- if result'
        then checkUnexpectedNothing "nextAttribute" $ return maybeValue'
        else return (P.maybe (P.error "nextAttribute : the call returned False and gave no value for \"value\".") P.id maybeValue')
    return (result', name'', value'')

