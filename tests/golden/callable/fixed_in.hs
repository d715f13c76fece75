-- Args: [ Arg
--           { argCName = "ints"
--           , argType = TCArray False 4 (-1) (TBasicType TInt)
--           , argCType = Just "const gint*"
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
--           { argCName = "bytes"
--           , argType = TCArray False 2 (-1) (TBasicType TUInt8)
--           , argCType = Just "const guint8*"
--           , direction = DirectionIn
--           , mayBeNull = True
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferNothing
--           }
--       , Arg
--           { argCName = "names"
--           , argType = TCArray False 3 (-1) (TBasicType TUTF8)
--           , argCType = Just "gchar**"
--           , direction = DirectionIn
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
--           { argCName = "matrix"
--           , argType = TCArray False 16 (-1) (TBasicType TFloat)
--           , argCType = Just "gfloat**"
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
--           { argCName = "corners"
--           , argType = TCArray False 4 (-1) (TBasicType TInt)
--           , argCType = Just "gint**"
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
-- Lengths: []
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_fixed_in" cal_fixed_in :: 
    Ptr Int32 ->                            -- ints : TCArray False 4 (-1) (TBasicType TInt)
    Ptr Word8 ->                            -- bytes : TCArray False 2 (-1) (TBasicType TUInt8)
    Ptr CString ->                          -- names : TCArray False 3 (-1) (TBasicType TUTF8)
    Ptr (Ptr CFloat) ->                     -- matrix : TCArray False 16 (-1) (TBasicType TFloat)
    Ptr (Ptr Int32) ->                      -- corners : TCArray False 4 (-1) (TBasicType TInt)
    IO ()

-- | /No description available in the introspection data./
fixedIn ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Int32]
    -> Maybe (ByteString)
    -> [T.Text]
    -> [Float]
    -> m (([Float], [Int32]))
fixedIn ints bytes names matrix = liftIO $ do
    let ints_given_length_ = P.length ints
    when (ints_given_length_ /= 4) $
        error ("Cal.fixedIn : length of 'ints' is " P.++ P.show ints_given_length_ P.++ ", but it must be 4.")
    let bytes_given_length_ = case bytes of
            Nothing -> 2
            Just jBytes -> B.length jBytes
    when (bytes_given_length_ /= 2) $
        error ("Cal.fixedIn : length of 'bytes' is " P.++ P.show bytes_given_length_ P.++ ", but it must be 2.")
    let names_given_length_ = P.length names
    when (names_given_length_ /= 3) $
        error ("Cal.fixedIn : length of 'names' is " P.++ P.show names_given_length_ P.++ ", but it must be 3.")
    let matrix_given_length_ = P.length matrix
    when (matrix_given_length_ /= 16) $
        error ("Cal.fixedIn : length of 'matrix' is " P.++ P.show matrix_given_length_ P.++ ", but it must be 16.")
    ints' <- packStorableArray ints
    maybeBytes <- case bytes of
        Nothing -> return FP.nullPtr
        Just jBytes -> do
            jBytes' <- packByteString jBytes
            return jBytes'
    names' <- packUTF8CArray names
    matrix' <- (packMapStorableArray realToFrac) matrix
    matrix'' <- allocMem :: IO (Ptr (Ptr CFloat))
    poke matrix'' matrix'
    corners <- callocMem :: IO (Ptr (Ptr Int32))
    cal_fixed_in ints' maybeBytes names' matrix'' corners
    matrix''' <- peek matrix''
    matrix'''' <- (unpackMapStorableArrayWithLength realToFrac 16) matrix'''
    freeMem matrix'''
    corners' <- peek corners
    corners'' <- (unpackStorableArrayWithLength 4) corners'
    freeMem corners'
    freeMem ints'
    freeMem maybeBytes
    freeMem matrix''
    freeMem corners
    return (matrix'''', corners'')

