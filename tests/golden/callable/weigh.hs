-- Args: [ Arg
--           { argCName = "values"
--           , argType = TCArray True (-1) (-1) (TBasicType TDouble)
--           , argCType = Just "const gdouble*"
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
--           { argCName = "weights"
--           , argType = TCArray True (-1) (-1) (TBasicType TFloat)
--           , argCType = Just "gfloat*"
--           , direction = DirectionIn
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

foreign import ccall "cal_weigh" cal_weigh :: 
    Ptr CDouble ->                          -- values : TCArray True (-1) (-1) (TBasicType TDouble)
    Ptr CFloat ->                           -- weights : TCArray True (-1) (-1) (TBasicType TFloat)
    IO ()

-- | /No description available in the introspection data./
weigh ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Double]
    -> [Float]
    -> m ()
weigh values weights = liftIO $ do
    values' <- (packMapZeroTerminatedStorableArray realToFrac) values
    weights' <- (packMapZeroTerminatedStorableArray realToFrac) weights
    cal_weigh values' weights'
    freeMem values'
    return ()

