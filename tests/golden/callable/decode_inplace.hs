-- Args: [ Arg
--           { argCName = "text"
--           , argType = TCArray False (-1) 1 (TBasicType TUInt8)
--           , argCType = Just "gchar*"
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
--           { argCName = "out_len"
--           , argType = TBasicType TSize
--           , argCType = Just "gsize*"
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
--       ]
-- Lengths: [ Arg
--              { argCName = "out_len"
--              , argType = TBasicType TSize
--              , argCType = Just "gsize*"
--              , direction = DirectionInout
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

foreign import ccall "cal_decode_inplace" cal_decode_inplace :: 
    Ptr Word8 ->                            -- text : TCArray False (-1) 1 (TBasicType TUInt8)
    Ptr FCT.CSize ->                        -- out_len : TBasicType TSize
    IO ()

-- | /No description available in the introspection data./
decodeInplace ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    ByteString
    -> m (ByteString)
decodeInplace text = liftIO $ do
    let outLen = fromIntegral $ B.length text
    text' <- packByteString text
    outLen' <- allocMem :: IO (Ptr FCT.CSize)
    poke outLen' outLen
    cal_decode_inplace text' outLen'
    outLen'' <- peek outLen'
    text'' <- (unpackByteStringWithLength (P.min outLen outLen'')) text'
    freeMem text'
    freeMem outLen'
    return text''

