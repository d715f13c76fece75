-- function thread_try_new

foreign import ccall "g_thread_try_new" g_thread_try_new :: 
    CString ->                              -- name : TBasicType TUTF8
    FunPtr Gio.Callbacks.C_ThreadFunc ->    -- func : TInterface (Name {namespace = "Gio", name = "ThreadFunc"})
    Ptr () ->                               -- data : TBasicType TPtr
    Ptr (Ptr GError) ->                     -- error
    IO (Ptr ())

-- | /No description available in the introspection data./
threadTryNew ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Maybe (T.Text)
    -> Gio.Callbacks.ThreadFunc
    -> m (Ptr ())
    -- ^ /(Can throw 'Data.GI.Base.GError.GError')/
threadTryNew name func = liftIO $ do
    maybeName <- case name of
        Nothing -> return FP.nullPtr
        Just jName -> do
            jName' <- textToCString jName
            return jName'
    ptrfunc <- callocMem :: IO (Ptr (FunPtr Gio.Callbacks.C_ThreadFunc))
    func' <- Gio.Callbacks.mk_ThreadFunc (Gio.Callbacks.wrap_ThreadFunc (Just ptrfunc) (Gio.Callbacks.drop_closures_ThreadFunc func))
    poke ptrfunc func'
    let data_ = nullPtr
    onException (do
        result <- propagateGError $ g_thread_try_new maybeName func' data_
        freeMem maybeName
        return result
     ) (do
        freeMem maybeName
        maybeReleaseFunPtr (Just ptrfunc)
     )


