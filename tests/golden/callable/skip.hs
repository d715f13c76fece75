-- Args: [ Arg
--           { argCName = "value"
--           , argType = TBasicType TInt
--           , argCType = Just "gint"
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
-- throws : False
-- Skip return : True

foreign import ccall "cal_skip" cal_skip :: 
    Int32 ->                                -- value : TBasicType TInt
    IO CInt

-- | /No description available in the introspection data./
skip ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Int32
    -> m ()
skip value = liftIO $ do
    _ <- cal_skip value
    return ()

