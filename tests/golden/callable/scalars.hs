-- Args: [ Arg
--           { argCName = "a"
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
--       , Arg
--           { argCName = "b"
--           , argType = TBasicType TDouble
--           , argCType = Just "gdouble"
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
--           { argCName = "sum"
--           , argType = TBasicType TDouble
--           , argCType = Just "gdouble*"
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

foreign import ccall "cal_scalars" cal_scalars :: 
    Int32 ->                                -- a : TBasicType TInt
    CDouble ->                              -- b : TBasicType TDouble
    Ptr CDouble ->                          -- sum : TBasicType TDouble
    IO CInt

-- | /No description available in the introspection data./
scalars ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Int32
    -> Double
    -> m ((Bool, Double))
scalars a b = liftIO $ do
    let b' = realToFrac b
    sum <- callocMem :: IO (Ptr CDouble)
    result <- cal_scalars a b' sum
    let result' = (/= 0) result
    sum' <- peek sum
    let sum'' = realToFrac sum'
    freeMem sum
    return (result', sum'')

