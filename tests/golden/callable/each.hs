-- Args: [ Arg
--           { argCName = "func"
--           , argType = TInterface (Name {namespace = "Cal", name = "Func"})
--           , argCType = Just "CalFunc"
--           , direction = DirectionIn
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeCall
--           , argClosure = 1
--           , argDestroy = -1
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
--       ]
-- Lengths: []
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_each" cal_each :: 
    FunPtr Cal.Callbacks.C_Func ->          -- func : TInterface (Name {namespace = "Cal", name = "Func"})
    Ptr () ->                               -- user_data : TBasicType TPtr
    IO ()

-- | /No description available in the introspection data./
each ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Cal.Callbacks.Func
    -> m ()
each func = liftIO $ do
    func' <- Cal.Callbacks.mk_Func (Cal.Callbacks.wrap_Func Nothing (Cal.Callbacks.drop_closures_Func func))
    let userData = nullPtr
    cal_each func' userData
    safeFreeFunPtr $ castFunPtrToPtr func'
    return ()

