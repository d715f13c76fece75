-- Args: [ Arg
--           { argCName = "n_flags"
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
--           { argCName = "first"
--           , argType = TInterface (Name {namespace = "Cal", name = "Flags"})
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
--       ]
-- Lengths: [ Arg
--              { argCName = "n_flags"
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
--          ]
-- returnType: Just
--               (TCArray False (-1) 0 (TInterface (Name {namespace = "Cal", name = "Flags"})))
-- throws : False
-- Skip return : False

foreign import ccall "cal_flag_pointers" cal_flag_pointers :: 
    Ptr FCT.CSize ->                        -- n_flags : TBasicType TSize
    Ptr Cal.Flags.Flags ->                  -- first : TInterface (Name {namespace = "Cal", name = "Flags"})
    IO (Ptr (Ptr Cal.Flags.Flags))

-- | /No description available in the introspection data./
flagPointers ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Cal.Flags.Flags
    -> m [Cal.Flags.Flags]
flagPointers first = liftIO $ do
    nFlags <- callocMem :: IO (Ptr FCT.CSize)
    first' <- unsafeManagedPtrGetPtr first
    result <- cal_flag_pointers nFlags first'
    nFlags' <- peek nFlags
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (unpackPtrArrayWithLength nFlags') result'
        result''' <- mapM (wrapBoxed Cal.Flags.Flags) result''
        freeMem result'
        return result'''
    touchManagedPtr first
    freeMem nFlags
    result' <- checkUnexpectedNothing "flagPointers" $ return maybeResult
    return result'

