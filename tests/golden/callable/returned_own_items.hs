-- function reorder_items

foreign import ccall "pango_reorder_items" pango_reorder_items :: 
    Ptr (GList (Ptr Pango.Item.Item)) ->    -- items : TGList (TInterface (Name {namespace = "Pango", name = "Item"}))
    IO (Ptr (GList (Ptr Pango.Item.Item)))

-- | /No description available in the introspection data./
reorderItems ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Pango.Item.Item]
    -> m [Pango.Item.Item]
reorderItems items = liftIO $ do
    items' <- mapM unsafeManagedPtrGetPtr items
    items'' <- packGList items'
    result <- pango_reorder_items items''
    result' <- unpackGList result
    result'' <- mapM (newBoxed Pango.Item.Item) result'
    g_list_free result
    mapM_ touchManagedPtr items
    g_list_free items''
    return result''


