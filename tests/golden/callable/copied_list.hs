-- function window_set_default_icon_list

foreign import ccall "gtk_window_set_default_icon_list" gtk_window_set_default_icon_list :: 
    Ptr (GList (Ptr GObject.Object.Object)) -> -- list : TGList (TInterface (Name {namespace = "GObject", name = "Object"}))
    IO ()

-- | /No description available in the introspection data./
windowSetDefaultIconList ::
    (B.CallStack.HasCallStack, MonadIO m, GObject.Object.IsObject a) =>
    [a]
    -- ^ /@list@/: C keeps a copy of this container for as long as it needs it, not the container given, which is freed after the call.
    -> m ()
windowSetDefaultIconList list = liftIO $ do
    list' <- mapM unsafeManagedPtrCastPtr list
    list'' <- packGList list'
    gtk_window_set_default_icon_list list''
    mapM_ touchManagedPtr list
    g_list_free list''
    return ()


