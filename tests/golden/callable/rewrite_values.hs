-- Args: [ Arg
--           { argCName = "values"
--           , argType = TCArray False (-1) 1 TGValue
--           , argCType = Just "GValue*"
--           , direction = DirectionInout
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
--           { argCName = "n_values"
--           , argType = TBasicType TUInt
--           , argCType = Just "guint"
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
-- Lengths: [ Arg
--              { argCName = "n_values"
--              , argType = TBasicType TUInt
--              , argCType = Just "guint"
--              , direction = DirectionIn
--              , mayBeNull = False
--              , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--              , argScope = ScopeTypeInvalid
--              , argClosure = -1
--              , argDestroy = -1
--              , argCallerAllocates = False
--              , argCallbackUserData = False
--              , transfer = TransferNothing
--              }
--          ]
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_rewrite_values" cal_rewrite_values :: 
    Ptr B.GValue.GValue ->                  -- values : TCArray False (-1) 1 TGValue
    Word32 ->                               -- n_values : TBasicType TUInt
    IO ()

-- | /No description available in the introspection data./
rewriteValues ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [GValue]
    -> m ([GValue])
rewriteValues values = liftIO $ do
    let nValues = fromIntegral $ P.length values
    values' <- B.GValue.packGValueArray values
    cal_rewrite_values values' nValues
    values'' <- (B.GValue.unpackGValueArrayWithLength nValues) values'
    (B.GValue.mapGValueArrayWithLength nValues) gi'g_value_unset values'
    freeMem values'
    mapM_ touchManagedPtr values
    return values''


foreign import ccall "g_value_unset" gi'g_value_unset ::
    Ptr GValue -> IO ()
