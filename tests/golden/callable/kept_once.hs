-- function binding_entry_add_signal_from_string

foreign import ccall "gtk_binding_entry_add_signal_from_string" gtk_binding_entry_add_signal_from_string :: 
    Ptr Gtk.BindingSet.BindingSet ->        -- binding_set : TInterface (Name {namespace = "Gtk", name = "BindingSet"})
    CString ->                              -- signal_desc : TBasicType TUTF8
    IO Word32

-- | /No description available in the introspection data./
bindingEntryAddSignalFromString ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Gtk.BindingSet.BindingSet
    -- ^ /@bindingSet@/: C keeps this value, without a copy, for the life of the program: it is kept alive for good, once for each address.
    -> T.Text
    -> m Word32
bindingEntryAddSignalFromString bindingSet signalDesc = liftIO $ do
    bindingSet' <- unsafeManagedPtrGetPtr bindingSet
    signalDesc' <- textToCString signalDesc
    gi'keepForGoodOnce bindingSet' (touchManagedPtr bindingSet)
    result <- gtk_binding_entry_add_signal_from_string bindingSet' signalDesc'
    touchManagedPtr bindingSet
    freeMem signalDesc'
    return result



gi'keepForGoodOnce holder action = do
    q <- gi'quarkOfText (T.pack "gi'keptForGood")
    held <- gi'g_dataset_id_get_data holder q
    when (held P.== FP.nullPtr) $ do
        kept <- gi'keeper action
        gi'g_dataset_id_set_data_full holder q kept FP.nullFunPtr
