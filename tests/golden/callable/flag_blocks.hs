-- Args: [ Arg
--           { argCName = "flags"
--           , argType = TCArray
--                         False
--                         (-1)
--                         1
--                         (TInterface (Name {namespace = "Cal", name = "Flags"}))
--           , argCType = Just "const CalFlags*"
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
--       ]
-- Lengths: [ Arg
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

foreign import ccall "cal_flag_blocks" cal_flag_blocks :: 
    Ptr Cal.Flags.Flags ->                  -- flags : TCArray False (-1) 1 (TInterface (Name {namespace = "Cal", name = "Flags"}))
    FCT.CSize ->                            -- n_flags : TBasicType TSize
    IO ()

-- | /No description available in the introspection data./
flagBlocks ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Cal.Flags.Flags]
    -> m ()
flagBlocks flags = liftIO $ do
    let nFlags = fromIntegral $ P.length flags
    flags' <- mapM unsafeManagedPtrGetPtr flags
    flags'' <- packBlockArray 1 flags'
    cal_flag_blocks flags'' nFlags
    mapM_ touchManagedPtr flags
    freeMem flags''
    return ()

