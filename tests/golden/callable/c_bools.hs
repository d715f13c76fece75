-- Args: [ Arg
--           { argCName = "flag"
--           , argType = TBasicType TBoolean
--           , argCType = Just "_Bool"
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
--       , Arg
--           { argCName = "result"
--           , argType = TBasicType TBoolean
--           , argCType = Just "bool*"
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

foreign import ccall "cal_c_bools" cal_c_bools :: 
    FCT.CBool ->                            -- flag : TBasicType TBoolean
    Ptr FCT.CBool ->                        -- result : TBasicType TBoolean
    IO FCT.CBool

-- | /No description available in the introspection data./
cBools ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Bool
    -> m ((Bool, Bool))
cBools flag = liftIO $ do
    let flag' = (P.fromIntegral . P.fromEnum) flag
    result_ <- callocMem :: IO (Ptr FCT.CBool)
    result <- cal_c_bools flag' result_
    let result' = (/= 0) result
    result_' <- peek result_
    let result_'' = (/= 0) result_'
    freeMem result_
    return (result', result_'')

