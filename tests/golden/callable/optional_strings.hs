-- Args: [ Arg
--           { argCName = "strings"
--           , argType = TCArray False (-1) (-1) (TBasicType TUTF8)
--           , argCType = Just "gchar**"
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
--       ]
-- Lengths: []
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_optional_strings" cal_optional_strings :: 
    Ptr CString ->                          -- strings : TCArray False (-1) (-1) (TBasicType TUTF8)
    IO ()

-- | /No description available in the introspection data./
optionalStrings ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Maybe ([T.Text])
    -> m ()
optionalStrings strings = liftIO $ do
    maybeStrings <- case strings of
        Nothing -> return FP.nullPtr
        Just jStrings -> do
            jStrings' <- packUTF8CArray jStrings
            return jStrings'
    cal_optional_strings maybeStrings
    (mapCArrayWithLength (P.maybe 0 length strings)) freeMem maybeStrings
    freeMem maybeStrings
    return ()

