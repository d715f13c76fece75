-- Args: [ Arg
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
--          ]
-- returnType: Just (TCArray False (-1) 0 (TBasicType TUInt8))
-- throws : False
-- Skip return : False

foreign import ccall "cal_make_bytes" cal_make_bytes :: 
    FCT.CSize ->                            -- n : TBasicType TSize
    IO (Ptr Word8)

-- | /No description available in the introspection data./
makeBytes ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    FCT.CSize
    -> m ByteString
makeBytes n = liftIO $ do
    result <- cal_make_bytes n
    checkUnexpectedReturnNULL "makeBytes" result
    result' <- (unpackByteStringWithLength n) result
    freeMem result
    return result'

