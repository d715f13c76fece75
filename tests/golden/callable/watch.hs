-- Args: [ Arg
--           { argCName = "func"
--           , argType = TInterface (Name {namespace = "Cal", name = "Func"})
--           , argCType = Just "CalFunc"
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
-- returnType: Just (TBasicType TUInt)
-- throws : False
-- Skip return : False

foreign import ccall "cal_watch" cal_watch :: 
    FunPtr Cal.Callbacks.C_Func ->          -- func : TInterface (Name {namespace = "Cal", name = "Func"})
    Ptr () ->                               -- user_data : TBasicType TPtr
    FunPtr GLib.Callbacks.C_DestroyNotify -> -- notify : TInterface (Name {namespace = "GLib", name = "DestroyNotify"})
    IO Word32

-- | /No description available in the introspection data./
watch ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Cal.Callbacks.Func
    -> m Word32
watch func = liftIO $ do
    func' <- Cal.Callbacks.mk_Func (Cal.Callbacks.wrap_Func Nothing (Cal.Callbacks.drop_closures_Func func))
    let userData = castFunPtrToPtr func'
    let notify = SP.safeFreeFunPtrPtr
    result <- cal_watch func' userData notify
    return result

