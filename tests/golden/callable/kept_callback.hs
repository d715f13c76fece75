-- function add_callback_symbol

foreign import ccall "gtk_builder_add_callback_symbol" gtk_builder_add_callback_symbol :: 
    CString ->                              -- callback_name : TBasicType TUTF8
    FunPtr Gtk.Callbacks.C_Callback ->      -- callback_symbol : TInterface (Name {namespace = "Gtk", name = "Callback"})
    IO ()

-- | /No description available in the introspection data./
addCallbackSymbol ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    T.Text
    -> Gtk.Callbacks.Callback
    -- ^ /@callbackSymbol@/: C keeps this function for the life of the program: it is never released.
    -> m ()
addCallbackSymbol callbackName callbackSymbol = liftIO $ do
    callbackName' <- textToCString callbackName
    callbackSymbol' <- Gtk.Callbacks.mk_Callback (Gtk.Callbacks.wrap_Callback Nothing callbackSymbol)
    gtk_builder_add_callback_symbol callbackName' callbackSymbol'
    freeMem callbackName'
    return ()


