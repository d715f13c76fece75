-- Args: [ Arg
--           { argCName = "func"
--           , argType = TInterface (Name {namespace = "Cal", name = "Func"})
--           , argCType = Just "CalFunc"
--           , direction = DirectionIn
--           , mayBeNull = True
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

foreign import ccall "cal_watch_optional" cal_watch_optional :: 
    FunPtr Cal.Callbacks.C_Func ->          -- func : TInterface (Name {namespace = "Cal", name = "Func"})
    Ptr () ->                               -- user_data : TBasicType TPtr
    FunPtr GLib.Callbacks.C_DestroyNotify -> -- notify : TInterface (Name {namespace = "GLib", name = "DestroyNotify"})
    IO ()

-- | /No description available in the introspection data./
watchOptional ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Maybe (Cal.Callbacks.Func)
    -> m ()
watchOptional func = liftIO $ do
    maybeFunc <- case func of
        Nothing -> return FP.nullFunPtr
        Just jFunc -> do
            jFunc' <- Cal.Callbacks.mk_Func (Cal.Callbacks.wrap_Func Nothing (Cal.Callbacks.drop_closures_Func jFunc))
            return jFunc'
    let userData = castFunPtrToPtr maybeFunc
    let notify = if maybeFunc P.== FP.nullFunPtr then FP.nullFunPtr else SP.safeFreeFunPtrPtr
    cal_watch_optional maybeFunc userData notify
    return ()

