-- function binding_set_find

foreign import ccall "gtk_binding_set_find" gtk_binding_set_find :: 
    CString ->                              -- set_name : TBasicType TUTF8
    IO (Ptr Gtk.BindingSet.BindingSet)

-- | /No description available in the introspection data./
bindingSetFind ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    T.Text
    -> m (Maybe Gtk.BindingSet.BindingSet)
    -- ^ __Returns:__ The value is C\'s own memory, not a copy: C gives back the binding set of its global list, and fires an entry only for the set it was added to, by address. The value never frees it; do not use it once C no longer keeps it.
bindingSetFind setName = liftIO $ do
    setName' <- textToCString setName
    result <- gtk_binding_set_find setName'
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (gi'wrapUnowned Gtk.BindingSet.BindingSet) result'
        return result''
    freeMem setName'
    return maybeResult



gi'wrapUnowned constructor p =
    P.fmap constructor (B.ManagedPtr.newManagedPtr p (P.return ()))
