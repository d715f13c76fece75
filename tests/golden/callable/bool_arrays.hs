-- Args: [ Arg
--           { argCName = "flags"
--           , argType = TCArray False (-1) 1 (TBasicType TBoolean)
--           , argCType = Just "const bool*"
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
--           { argCName = "n_flags"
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
--       , Arg
--           { argCName = "results"
--           , argType = TCArray False (-1) 3 (TBasicType TBoolean)
--           , argCType = Just "_Bool**"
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
--       , Arg
--           { argCName = "n_results"
--           , argType = TBasicType TSize
--           , argCType = Just "gsize*"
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
--       , Arg
--           { argCName = "ints"
--           , argType = TCArray False 2 (-1) (TBasicType TBoolean)
--           , argCType = Just "gboolean*"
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
--              { argCName = "n_results"
--              , argType = TBasicType TSize
--              , argCType = Just "gsize*"
--              , direction = DirectionOut
--              , mayBeNull = False
--              , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--              , argScope = ScopeTypeInvalid
--              , argClosure = -1
--              , argDestroy = -1
--              , argCallerAllocates = False
--              , argCallbackUserData = False
--              , transfer = TransferEverything
--              }
--          , Arg
--              { argCName = "n_flags"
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

foreign import ccall "cal_bool_arrays" cal_bool_arrays :: 
    Ptr FCT.CBool ->                        -- flags : TCArray False (-1) 1 (TBasicType TBoolean)
    FCT.CSize ->                            -- n_flags : TBasicType TSize
    Ptr (Ptr FCT.CBool) ->                  -- results : TCArray False (-1) 3 (TBasicType TBoolean)
    Ptr FCT.CSize ->                        -- n_results : TBasicType TSize
    Ptr CInt ->                             -- ints : TCArray False 2 (-1) (TBasicType TBoolean)
    IO ()

-- | /No description available in the introspection data./
boolArrays ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Bool]
    -> [Bool]
    -> m ([Bool])
boolArrays flags ints = liftIO $ do
    let nFlags = fromIntegral $ P.length flags
    let ints_given_length_ = P.length ints
    when (ints_given_length_ /= 2) $
        error ("Cal.boolArrays : length of 'ints' is " P.++ P.show ints_given_length_ P.++ ", but it must be 2.")
    flags' <- (packMapStorableArray (P.fromIntegral . P.fromEnum)) flags
    results <- callocMem :: IO (Ptr (Ptr FCT.CBool))
    nResults <- callocMem :: IO (Ptr FCT.CSize)
    ints' <- (packMapStorableArray (P.fromIntegral . P.fromEnum)) ints
    cal_bool_arrays flags' nFlags results nResults ints'
    nResults' <- peek nResults
    results' <- peek results
    results'' <- (unpackMapStorableArrayWithLength (/= 0) nResults') results'
    freeMem results'
    freeMem flags'
    freeMem results
    freeMem nResults
    freeMem ints'
    return results''

