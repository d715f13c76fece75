-- Args: [ Arg
--           { argCName = "label"
--           , argType = TBasicType TUTF8
--           , argCType = Just "const gchar*"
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
--           { argCName = "count"
--           , argType = TBasicType TUInt
--           , argCType = Just "guint*"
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
-- returnType: Just (TInterface (Name {namespace = "Cal", name = "Thing"}))
-- throws : False
-- Skip return : False

foreign import ccall "cal_label_thing" cal_label_thing :: 
    CString ->                              -- label : TBasicType TUTF8
    Ptr Word32 ->                           -- count : TBasicType TUInt
    IO (Ptr Cal.Thing.Thing)

-- | /No description available in the introspection data./
labelThing ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    T.Text
    -> m ((Cal.Thing.Thing, Word32))
labelThing label = liftIO $ do
    label' <- textToCString label
    count <- callocMem :: IO (Ptr Word32)
    result <- cal_label_thing label' count
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (wrapObject Cal.Thing.Thing) result'
        return result''
    count' <- peek count
    freeMem label'
    freeMem count
    result' <- checkUnexpectedNothing "labelThing" $ return maybeResult
    return (result', count')

