-- Args: [ Arg
--           { argCName = "func"
--           , argType = TInterface (Name {namespace = "Cal", name = "FailingFunc"})
--           , argCType = Just "CalFailingFunc"
--           , direction = DirectionIn
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeCall
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferNothing
--           }
--       ]
-- Lengths: []
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_with_failing" cal_with_failing :: 
    FunPtr Cal.Callbacks.C_FailingFunc ->   -- func : TInterface (Name {namespace = "Cal", name = "FailingFunc"})
    IO ()

-- | /No description available in the introspection data./
withFailing ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    FunPtr Cal.Callbacks.C_FailingFunc
    -> m ()
withFailing func = liftIO $ do
    cal_with_failing func
    return ()

