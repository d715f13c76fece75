-- Args: [ Arg
--           { argCName = "n_boxed"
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
--       ]
-- Lengths: [ Arg
--              { argCName = "n_boxed"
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
--               (TCArray False (-1) 0 (TInterface (Name {namespace = "Cal", name = "Boxed"})))
-- throws : False
-- Skip return : False

foreign import ccall "cal_boxed_pointers" cal_boxed_pointers :: 
    Ptr FCT.CSize ->                        -- n_boxed : TBasicType TSize
    IO (Ptr (Ptr Cal.Boxed.Boxed))

-- | /No description available in the introspection data./
boxedPointers ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m [Cal.Boxed.Boxed]
boxedPointers  = liftIO $ do
    nBoxed <- callocMem :: IO (Ptr FCT.CSize)
    result <- cal_boxed_pointers nBoxed
    nBoxed' <- peek nBoxed
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (unpackPtrArrayWithLength nBoxed') result'
        result''' <- mapM (wrapBoxed Cal.Boxed.Boxed) result''
        freeMem result'
        return result'''
    freeMem nBoxed
    result' <- checkUnexpectedNothing "boxedPointers" $ return maybeResult
    return result'

