-- Args: [ Arg
--           { argCName = "self"
--           , argType = TInterface (Name {namespace = "Cal", name = "Thing"})
--           , argCType = Just "CalThing*"
--           , direction = DirectionIn
--           , mayBeNull = True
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
-- returnType: Just (TBasicType TUTF8)
-- throws : False
-- Skip return : False

foreign import ccall "cal_thing_describe" cal_thing_describe :: 
    Ptr Thing ->                            -- self : TInterface (Name {namespace = "Cal", name = "Thing"})
    IO CString

-- | /No description available in the introspection data./
describe ::
    (B.CallStack.HasCallStack, MonadIO m, IsThing a) =>
    Maybe (a)
    -> m T.Text
describe self = liftIO $ do
    maybeSelf <- case self of
        Nothing -> return FP.nullPtr
        Just jSelf -> do
            jSelf' <- unsafeManagedPtrCastPtr jSelf
            return jSelf'
    result <- cal_thing_describe maybeSelf
    checkUnexpectedReturnNULL "describe" result
    result' <- cstringToText result
    freeMem result
    whenJust self touchManagedPtr
    return result'

