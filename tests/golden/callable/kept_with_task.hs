-- method Task::return_pointer
-- method type : OrdinaryMethod

foreign import ccall "g_task_return_pointer" g_task_return_pointer :: 
    Ptr Task ->                             -- task : TInterface (Name {namespace = "Gio", name = "Task"})
    Ptr () ->                               -- result : TBasicType TPtr
    FunPtr Gio.Callbacks.C_DestroyNotify -> -- result_destroy : TInterface (Name {namespace = "Gio", name = "DestroyNotify"})
    IO ()

-- | /No description available in the introspection data./
taskReturnPointer ::
    (B.CallStack.HasCallStack, MonadIO m, IsTask a) =>
    a
    -> Ptr ()
    -> Maybe (Gio.Callbacks.DestroyNotify)
    -- ^ /@resultDestroy@/: C keeps this function in /@task@/ and calls it at most once, no later than when /@task@/ is finalized: it is released then.
    -> m ()
taskReturnPointer task result_ resultDestroy = liftIO $ do
    task' <- unsafeManagedPtrCastPtr task
    maybeResultDestroy <- case resultDestroy of
        Nothing -> return FP.nullFunPtr
        Just jResultDestroy -> do
            jResultDestroy' <- Gio.Callbacks.mk_DestroyNotify (Gio.Callbacks.wrap_DestroyNotify Nothing jResultDestroy)
            return jResultDestroy'
    g_task_return_pointer task' result_ maybeResultDestroy
    gi'keepFunPtrAsObjectData task' "g_task_return_pointer result_destroy" (castFunPtrToPtr maybeResultDestroy)
    touchManagedPtr task
    return ()


gi'keepFunPtrAsObjectData holder key f =
    if f P.== FP.nullPtr then P.return () else
    if holder P.== FP.nullPtr then safeFreeFunPtr f else do
        k <- textToCString key
        held <- gi'g_object_get_data holder k
        if held P.== FP.nullPtr
            then gi'g_object_set_data_full holder k f SP.safeFreeFunPtrPtr
            else safeFreeFunPtr f
        freeMem k
