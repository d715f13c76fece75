-- Args: [ Arg
--           { argCName = "func"
--           , argType = TInterface (Name {namespace = "Cal", name = "FailingFunc"})
--           , argCType = Just "CalFailingFunc"
--           , direction = DirectionIn
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeNotified
--           , argClosure = 1
--           , argDestroy = 2
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferNothing
--           }
--       , Arg
--           { argCName = "user_data"
--           , argType = TBasicType TPtr
--           , argCType = Just "gpointer"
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
--       , Arg
--           { argCName = "notify"
--           , argType = TInterface (Name {namespace = "GLib", name = "DestroyNotify"})
--           , argCType = Just "GDestroyNotify"
--           , direction = DirectionIn
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeAsync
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

foreign import ccall "cal_watch_failing" cal_watch_failing :: 
    FunPtr Cal.Callbacks.C_FailingFunc ->   -- func : TInterface (Name {namespace = "Cal", name = "FailingFunc"})
    Ptr () ->                               -- user_data : TBasicType TPtr
    FunPtr GLib.Callbacks.C_DestroyNotify -> -- notify : TInterface (Name {namespace = "GLib", name = "DestroyNotify"})
    IO ()

-- | /No description available in the introspection data./
watchFailing ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    FunPtr Cal.Callbacks.C_FailingFunc
    -> m ()
watchFailing func = liftIO $ do
    let userData = nullPtr
    let notify = FP.nullFunPtr
    cal_watch_failing func userData notify
    return ()

