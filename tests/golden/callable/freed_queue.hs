-- method Queue::free_full
-- method type : OrdinaryMethod

foreign import ccall "g_queue_clear_full" g_queue_clear_full :: 
    Ptr Queue ->                            -- queue : TInterface (Name {namespace = "Gio", name = "Queue"})
    FunPtr Gio.Callbacks.C_DestroyNotify -> -- free_func : TInterface (Name {namespace = "Gio", name = "DestroyNotify"})
    IO ()

-- | /No description available in the introspection data./
queueFreeFull ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Queue
    -- ^ /@queue@/: The wrapper calls g_queue_clear_full in its place, which frees what this value holds but not the value\'s own memory, which the wrapper allocated and frees with the value: it is left empty.
    -> Gio.Callbacks.DestroyNotify
    -> m ()
queueFreeFull queue freeFunc = liftIO $ do
    queue' <- unsafeManagedPtrGetPtr queue
    freeFunc' <- Gio.Callbacks.mk_DestroyNotify (Gio.Callbacks.wrap_DestroyNotify Nothing freeFunc)
    g_queue_clear_full queue' freeFunc'
    safeFreeFunPtr $ castFunPtrToPtr freeFunc'
    touchManagedPtr queue
    return ()

