-- function spawn_async

foreign import ccall "g_spawn_async" g_spawn_async :: 
    CString ->                              -- working_directory : TBasicType TFileName
    FunPtr Gio.Callbacks.C_SpawnChildSetupFunc -> -- child_setup : TInterface (Name {namespace = "Gio", name = "SpawnChildSetupFunc"})
    Ptr () ->                               -- user_data : TBasicType TPtr
    Ptr (Ptr GError) ->                     -- error
    IO CInt

-- | /No description available in the introspection data./
spawnAsync ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Maybe ([Char])
    -> Maybe (Gio.Callbacks.SpawnChildSetupFunc)
    -> m ()
    -- ^ /(Can throw 'Data.GI.Base.GError.GError')/
spawnAsync workingDirectory childSetup = liftIO $ do
    maybeWorkingDirectory <- case workingDirectory of
        Nothing -> return FP.nullPtr
        Just jWorkingDirectory -> do
            jWorkingDirectory' <- stringToCString jWorkingDirectory
            return jWorkingDirectory'
    maybeChildSetup <- case childSetup of
        Nothing -> return FP.nullFunPtr
        Just jChildSetup -> do
            jChildSetup' <- Gio.Callbacks.mk_SpawnChildSetupFunc (Gio.Callbacks.wrap_SpawnChildSetupFunc Nothing (Gio.Callbacks.drop_closures_SpawnChildSetupFunc jChildSetup))
            return jChildSetup'
    let userData = nullPtr
    onException (do
        _ <- propagateGError $ g_spawn_async maybeWorkingDirectory maybeChildSetup userData
        safeFreeFunPtr $ castFunPtrToPtr maybeChildSetup
        freeMem maybeWorkingDirectory
        return ()
     ) (do
        safeFreeFunPtr $ castFunPtrToPtr maybeChildSetup
        freeMem maybeWorkingDirectory
     )


