-- Args: [ Arg
--           { argCName = "flags"
--           , argType = TCArray
--                         False
--                         (-1)
--                         1
--                         (TInterface (Name {namespace = "Cal", name = "Flags"}))
--           , argCType = Just "CalFlags*"
--           , direction = DirectionInout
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

foreign import ccall "cal_rewrite_flags" cal_rewrite_flags :: 
    Ptr Cal.Flags.Flags ->                  -- flags : TCArray False (-1) 1 (TInterface (Name {namespace = "Cal", name = "Flags"}))
    FCT.CSize ->                            -- n_flags : TBasicType TSize
    IO ()

-- | /No description available in the introspection data./
rewriteFlags ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Cal.Flags.Flags]
    -> m ([Cal.Flags.Flags])
rewriteFlags flags = liftIO $ do
    let nFlags = fromIntegral $ P.length flags
    flags' <- mapM unsafeManagedPtrGetPtr flags
    flags'' <- packBlockArray 1 flags'
    cal_rewrite_flags flags'' nFlags
    flags''' <- (gi'wrapBoxedBlock 1 Cal.Flags.Flags nFlags) flags''
    freeMem flags''
    mapM_ touchManagedPtr flags
    return flags'''


gi'wrapBoxedBlock size constructor count block =
    P.mapM wrap [0 .. P.fromIntegral count P.- 1]
  where
    wrap i = do
        shell <- SP.callocBoxedBytes size
        P.mapM_ (\o -> (peek (block `FP.plusPtr` (i P.* size P.+ o)) :: P.IO DW.Word8) P.>>= poke (shell `FP.plusPtr` o)) [0 .. size P.- 1]
        wrapBoxed constructor shell
