-- method Queue::free_full
-- method type : OrdinaryMethod

foreign import ccall "g_queue_free_full" g_queue_free_full :: 
    Ptr Queue ->                            -- queue : TInterface (Name {namespace = "Gio", name = "Queue"})
    FunPtr Gio.Callbacks.C_DestroyNotify -> -- free_func : TInterface (Name {namespace = "Gio", name = "DestroyNotify"})
    IO ()

-- | /No description available in the introspection data./
queueFreeFull ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Queue
    -> Gio.Callbacks.DestroyNotify
    -> m ()
queueFreeFull queue freeFunc = liftIO $ do
    freeFunc' <- Gio.Callbacks.mk_DestroyNotify (Gio.Callbacks.wrap_DestroyNotify Nothing freeFunc)
    queue' <- B.ManagedPtr.disownManagedPtr queue
    g_queue_free_full queue' freeFunc'
    safeFreeFunPtr $ castFunPtrToPtr freeFunc'
    touchManagedPtr queue
    return ()

