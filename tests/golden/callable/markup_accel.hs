-- Args: [ Arg
--           { argCName = "accel_char"
--           , argType = TBasicType TUniChar
--           , argCType = Just "gunichar*"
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
-- Lengths: []
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_markup_accel" cal_markup_accel :: 
    Ptr CInt ->                             -- accel_char : TBasicType TUniChar
    IO ()

-- | /No description available in the introspection data./
markupAccel ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m (Char)
markupAccel  = liftIO $ do
    accelChar <- callocMem :: IO (Ptr CInt)
    cal_markup_accel accelChar
    accelChar' <- peek accelChar
    let accelChar'' = (chr . fromIntegral) accelChar'
    freeMem accelChar
    return accelChar''

