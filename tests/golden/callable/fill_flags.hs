-- Args: [ Arg
--           { argCName = "flags"
--           , argType = TInterface (Name {namespace = "Cal", name = "Flags"})
--           , argCType = Just "CalFlags*"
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

foreign import ccall "cal_fill_flags" cal_fill_flags :: 
    Ptr Cal.Flags.Flags ->                  -- flags : TInterface (Name {namespace = "Cal", name = "Flags"})
    IO ()

-- | /No description available in the introspection data./
fillFlags ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m (Cal.Flags.Flags)
fillFlags  = liftIO $ do
    flags <- SP.callocBoxedBytes 1 :: IO (Ptr Cal.Flags.Flags)
    cal_fill_flags flags
    flags' <- (wrapBoxed Cal.Flags.Flags) flags
    return flags'

