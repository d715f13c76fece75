-- Args: [ Arg
--           { argCName = "count"
--           , argType = TBasicType TUInt
--           , argCType = Just "unsigned int*"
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
--           { argCName = "values"
--           , argType = TCArray False (-1) 0 (TBasicType TInt)
--           , argCType = Just "gint*"
--           , direction = DirectionOut
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = True
--           , argCallbackUserData = False
--           , transfer = TransferNothing
--           }
--       , Arg
--           { argCName = "size"
--           , argType = TBasicType TSize
--           , argCType = Just "gsize"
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
--           { argCName = "bytes"
--           , argType = TCArray False (-1) 2 (TBasicType TUInt8)
--           , argCType = Just "guint8*"
--           , direction = DirectionOut
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = True
--           , argCallbackUserData = False
--           , transfer = TransferNothing
--           }
--       ]
-- Lengths: [ Arg
--              { argCName = "size"
--              , argType = TBasicType TSize
--              , argCType = Just "gsize"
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
--              { argCName = "count"
--              , argType = TBasicType TUInt
--              , argCType = Just "unsigned int*"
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
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_fill_values" cal_fill_values :: 
    Ptr Word32 ->                           -- count : TBasicType TUInt
    Ptr Int32 ->                            -- values : TCArray False (-1) 0 (TBasicType TInt)
    FCT.CSize ->                            -- size : TBasicType TSize
    Ptr Word8 ->                            -- bytes : TCArray False (-1) 2 (TBasicType TUInt8)
    IO ()

-- | /No description available in the introspection data./
fillValues ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Int32]
    -> ByteString
    -> m (([Int32], ByteString))
fillValues values bytes = liftIO $ do
    let size = fromIntegral $ B.length bytes
    let count = fromIntegral $ P.length values
    count' <- allocMem :: IO (Ptr Word32)
    poke count' count
    values' <- packStorableArray values
    bytes' <- packByteString bytes
    cal_fill_values count' values' size bytes'
    count'' <- peek count'
    values'' <- (unpackStorableArrayWithLength (P.min count count'')) values'
    freeMem values'
    bytes'' <- (unpackByteStringWithLength size) bytes'
    freeMem bytes'
    freeMem count'
    return (values'', bytes'')

