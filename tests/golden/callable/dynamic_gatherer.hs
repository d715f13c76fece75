-- Args: []
-- Lengths: []
-- returnType: Just (TPtrArray (TInterface (Name {namespace = "Cal", name = "Thing"})))
-- throws : False
-- Skip return : False

foreign import ccall "dynamic" __dynamic_C_Gatherer :: FunPtr C_Gatherer -> C_Gatherer
-- | Given a pointer to a foreign C function, wrap it into a function callable from Haskell.
dynamic_Gatherer ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    FunPtr C_Gatherer
    -> m [Cal.Thing.Thing]
dynamic_Gatherer __funPtr = liftIO $ do
    result <- (__dynamic_C_Gatherer __funPtr)
    checkUnexpectedReturnNULL "gatherer" result
    result' <- unpackGPtrArray result
    result'' <- mapM (newObject Cal.Thing.Thing) result'
    unrefPtrArray result
    return result''

