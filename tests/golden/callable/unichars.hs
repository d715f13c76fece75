-- Args: [ Arg
--           { argCName = "chars"
--           , argType = TCArray True (-1) (-1) (TBasicType TUniChar)
--           , argCType = Just "const gunichar*"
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
-- Lengths: []
-- returnType: Just (TCArray True (-1) (-1) (TBasicType TUniChar))
-- throws : False
-- Skip return : False

foreign import ccall "cal_unichars" cal_unichars :: 
    Ptr CInt ->                             -- chars : TCArray True (-1) (-1) (TBasicType TUniChar)
    IO (Ptr CInt)

-- | /No description available in the introspection data./
unichars ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Char]
    -> m [Char]
unichars chars = liftIO $ do
    chars' <- (packMapZeroTerminatedStorableArray (P.fromIntegral . SP.ord)) chars
    result <- cal_unichars chars'
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (unpackMapZeroTerminatedStorableArray (SP.chr . P.fromIntegral)) result'
        freeMem result'
        return result''
    let result' = P.maybe [] P.id maybeResult
    freeMem chars'
    return result'

