-- Args: [ Arg
--           { argCName = "keys"
--           , argType = TCArray False (-1) 2 (TBasicType TUTF8)
--           , argCType = Just "gchar**"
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
--           { argCName = "values"
--           , argType = TCArray False (-1) 2 (TBasicType TUTF8)
--           , argCType = Just "gchar**"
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
--           { argCName = "n"
--           , argType = TBasicType TSize
--           , argCType = Just "gsize"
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
--              { argCName = "n"
--              , argType = TBasicType TSize
--              , argCType = Just "gsize"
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
--          , Arg
--              { argCName = "n"
--              , argType = TBasicType TSize
--              , argCType = Just "gsize"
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

foreign import ccall "cal_shared_length" cal_shared_length :: 
    Ptr CString ->                          -- keys : TCArray False (-1) 2 (TBasicType TUTF8)
    Ptr CString ->                          -- values : TCArray False (-1) 2 (TBasicType TUTF8)
    FCT.CSize ->                            -- n : TBasicType TSize
    IO ()

-- | /No description available in the introspection data./
sharedLength ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [T.Text]
    -> [T.Text]
    -> m ()
sharedLength keys values = liftIO $ do
    let n = fromIntegral $ P.length values
    let keys_expected_length_ = fromIntegral $ P.length keys
    when (keys_expected_length_ /= n) $
        error "Cal.sharedLength : length of 'keys' does not agree with that of 'values'."
    keys' <- packUTF8CArray keys
    values' <- packUTF8CArray values
    cal_shared_length keys' values' n
    (mapCArrayWithLength n) freeMem keys'
    freeMem keys'
    (mapCArrayWithLength n) freeMem values'
    freeMem values'
    return ()

