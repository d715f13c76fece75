-- Args: [ Arg
--           { argCName = "value"
--           , argType = TBasicType TInt
--           , argCType = Just "gint*"
--           , direction = DirectionInout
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

foreign import ccall "cal_increment" cal_increment :: 
    Ptr Int32 ->                            -- value : TBasicType TInt
    IO ()

-- | /No description available in the introspection data./
increment ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Int32
    -> m (Int32)
increment value = liftIO $ do
    value' <- allocMem :: IO (Ptr Int32)
    poke value' value
    cal_increment value'
    value'' <- peek value'
    freeMem value'
    return value''

