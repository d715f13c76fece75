-- function install_property_parser

foreign import ccall "gtk_settings_install_property_parser" gtk_settings_install_property_parser :: 
    FunPtr Gtk.Callbacks.C_RcPropertyParser -> -- parser : TInterface (Name {namespace = "Gtk", name = "RcPropertyParser"})
    IO ()

-- | /No description available in the introspection data./
installPropertyParser ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Gtk.Callbacks.RcPropertyParser
    -- ^ /@parser@/: C keeps this function for the life of the program: it is never released.
    -> m ()
installPropertyParser parser = liftIO $ do
    parser' <- Gtk.Callbacks.mk_RcPropertyParser (Gtk.Callbacks.wrap_RcPropertyParser Nothing parser)
    gtk_settings_install_property_parser parser'
    return ()


