-- Args: [ Arg
--           { argCName = "return_value"
--           , argType = TGValue
--           , argCType = Just "GValue*"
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
--       ]
-- Lengths: []
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_emit_value" cal_emit_value :: 
    Ptr GValue ->                           -- return_value : TGValue
    IO ()

-- | /No description available in the introspection data./
emitValue ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    GValue
    -> m (GValue)
emitValue returnValue = liftIO $ do
    returnValue' <- SP.callocBytes 24 :: IO (Ptr GValue)
    withManagedPtr returnValue $ \p -> gi'valueCopyInto p returnValue'
    cal_emit_value returnValue'
    returnValue'' <- B.GValue.wrapGValuePtr returnValue'
    touchManagedPtr returnValue
    return returnValue''


foreign import ccall "g_value_copy" gi'g_value_copy ::
    Ptr GValue -> Ptr GValue -> IO ()

foreign import ccall "g_value_init" gi'g_value_init ::
    Ptr GValue -> CGType -> IO (Ptr GValue)

gi'valueCopyInto from to = do
    t <- peek (FP.castPtr from) :: P.IO CGType
    when (t P./= 0) $ do
        _ <- gi'g_value_init to t
        gi'g_value_copy from to
