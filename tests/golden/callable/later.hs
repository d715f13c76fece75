-- Args: [ Arg
--           { argCName = "func"
--           , argType = TInterface (Name {namespace = "Cal", name = "Func"})
--           , argCType = Just "CalFunc"
--           , direction = DirectionIn
--           , mayBeNull = True
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeAsync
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

foreign import ccall "cal_later" cal_later :: 
    FunPtr Cal.Callbacks.C_Func ->          -- func : TInterface (Name {namespace = "Cal", name = "Func"})
    Ptr () ->                               -- user_data : TBasicType TPtr
    IO ()

-- | /No description available in the introspection data./
later ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Maybe (Cal.Callbacks.Func)
    -> m ()
later func = liftIO $ do
    maybeFunc <- case func of
        Nothing -> return FP.nullFunPtr
        Just jFunc -> do
            ptrfunc <- callocMem :: IO (Ptr (FunPtr Cal.Callbacks.C_Func))
            jFunc' <- Cal.Callbacks.mk_Func (Cal.Callbacks.wrap_Func (Just ptrfunc) (Cal.Callbacks.drop_closures_Func jFunc))
            poke ptrfunc jFunc'
            return jFunc'
    let userData = nullPtr
    cal_later maybeFunc userData
    return ()

