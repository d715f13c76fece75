-- method CustomLayout::new
-- method type : Constructor

foreign import ccall "gtk_custom_layout_new" gtk_custom_layout_new :: 
    FunPtr Gtk.Callbacks.C_RcPropertyParser -> -- request_mode : TInterface (Name {namespace = "Gtk", name = "RcPropertyParser"})
    FunPtr Gtk.Callbacks.C_RcPropertyParser -> -- measure : TInterface (Name {namespace = "Gtk", name = "RcPropertyParser"})
    FunPtr Gtk.Callbacks.C_RcPropertyParser -> -- allocate : TInterface (Name {namespace = "Gtk", name = "RcPropertyParser"})
    IO (Ptr CustomLayout)

-- | /No description available in the introspection data./
customLayoutNew ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Maybe (Gtk.Callbacks.RcPropertyParser)
    -- ^ /@requestMode@/: C keeps this function in the object it returns and calls it for as long as that object lives: it is released with the object.
    -> Gtk.Callbacks.RcPropertyParser
    -- ^ /@measure@/: C keeps this function in the object it returns and calls it for as long as that object lives: it is released with the object.
    -> Gtk.Callbacks.RcPropertyParser
    -- ^ /@allocate@/: C keeps this function in the object it returns and calls it for as long as that object lives: it is released with the object.
    -> m CustomLayout
customLayoutNew requestMode measure allocate = liftIO $ do
    maybeRequestMode <- case requestMode of
        Nothing -> return FP.nullFunPtr
        Just jRequestMode -> do
            jRequestMode' <- Gtk.Callbacks.mk_RcPropertyParser (Gtk.Callbacks.wrap_RcPropertyParser Nothing jRequestMode)
            return jRequestMode'
    measure' <- Gtk.Callbacks.mk_RcPropertyParser (Gtk.Callbacks.wrap_RcPropertyParser Nothing measure)
    allocate' <- Gtk.Callbacks.mk_RcPropertyParser (Gtk.Callbacks.wrap_RcPropertyParser Nothing allocate)
    result <- gtk_custom_layout_new maybeRequestMode measure' allocate'
    checkUnexpectedReturnNULL "customLayoutNew" result
    result' <- (wrapObject CustomLayout) result
    gi'keepFunPtrAsObjectData result "gtk_custom_layout_new request_mode" (castFunPtrToPtr maybeRequestMode)
    gi'keepFunPtrAsObjectData result "gtk_custom_layout_new measure" (castFunPtrToPtr measure')
    gi'keepFunPtrAsObjectData result "gtk_custom_layout_new allocate" (castFunPtrToPtr allocate')
    return result'


gi'keepFunPtrAsObjectData holder key f =
    if f P.== FP.nullPtr then P.return () else
    if holder P.== FP.nullPtr then safeFreeFunPtr f else do
        k <- textToCString key
        held <- gi'g_object_get_data holder k
        if held P.== FP.nullPtr
            then gi'g_object_set_data_full holder k f SP.safeFreeFunPtrPtr
            else safeFreeFunPtr f
        freeMem k
