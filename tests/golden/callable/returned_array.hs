-- Args: [ Arg
--           { argCName = "length"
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
--              { argCName = "length"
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
-- returnType: Just (TCArray False (-1) 0 (TBasicType TInt))
-- throws : False
-- Skip return : False

foreign import ccall "cal_returned_array" cal_returned_array :: 
    Ptr FCT.CSize ->                        -- length : TBasicType TSize
    IO (Ptr Int32)

-- | /No description available in the introspection data./
returnedArray ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m [Int32]
returnedArray  = liftIO $ do
    length_ <- callocMem :: IO (Ptr FCT.CSize)
    result <- cal_returned_array length_
    length_' <- peek length_
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (unpackStorableArrayWithLength length_') result'
        freeMem result'
        return result''
    freeMem length_
    result' <- checkUnexpectedNothing "returnedArray" $ return maybeResult
    return result'

