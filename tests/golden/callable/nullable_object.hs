-- Args: [ Arg
--           { argCName = "thing"
--           , argType = TInterface (Name {namespace = "Cal", name = "Thing"})
--           , argCType = Just "CalThing*"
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

foreign import ccall "cal_nullable_object" cal_nullable_object :: 
    Ptr Cal.Thing.Thing ->                  -- thing : TInterface (Name {namespace = "Cal", name = "Thing"})
    IO ()

-- | /No description available in the introspection data./
nullableObject ::
    (B.CallStack.HasCallStack, MonadIO m, Cal.Thing.IsThing a) =>
    Maybe (a)
    -> m ()
nullableObject thing = liftIO $ do
    maybeThing <- case thing of
        Nothing -> return FP.nullPtr
        Just jThing -> do
            jThing' <- unsafeManagedPtrCastPtr jThing
            return jThing'
    cal_nullable_object maybeThing
    whenJust thing touchManagedPtr
    return ()

