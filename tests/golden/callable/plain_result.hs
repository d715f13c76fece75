-- function signal_get_invocation_hint

foreign import ccall "g_signal_get_invocation_hint" g_signal_get_invocation_hint :: 
    Ptr () ->                               -- instance : TBasicType TPtr
    IO (Ptr Gio.BindingSet.BindingSet)

-- | /No description available in the introspection data./
signalGetInvocationHint ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Ptr ()
    -> m Gio.BindingSet.BindingSet
signalGetInvocationHint instance_ = liftIO $ do
    result <- g_signal_get_invocation_hint instance_
    checkUnexpectedReturnNULL "signalGetInvocationHint" result
    result' <- (newPtr Gio.BindingSet.BindingSet) result
    return result'


