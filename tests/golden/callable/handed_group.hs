-- method RadioButton::set_group
-- method type : OrdinaryMethod

foreign import ccall "gtk_radio_button_set_group" gtk_radio_button_set_group :: 
    Ptr RadioButton ->                      -- radio_button : TInterface (Name {namespace = "Gtk", name = "RadioButton"})
    Ptr (GSList (Ptr RadioButton)) ->       -- group : TGSList (TInterface (Name {namespace = "Gtk", name = "RadioButton"}))
    IO ()

-- | /No description available in the introspection data./
radioButtonSetGroup ::
    (B.CallStack.HasCallStack, MonadIO m, IsRadioButton a, IsRadioButton b) =>
    a
    -> [b]
    -- ^ /@group@/: C joins the group of the first member given: it is passed that group\'s own list, as a C caller passes it, which C makes its own and shares among the members for as long as the group lives.
    -> m ()
radioButtonSetGroup radioButton group = liftIO $ do
    radioButton' <- unsafeManagedPtrCastPtr radioButton
    group' <- mapM unsafeManagedPtrCastPtr group
    group'' <- packGSList group'
    group''' <- gi'groupOfMember gi'gtk_radio_button_get_group group''
    gtk_radio_button_set_group radioButton' group'''
    touchManagedPtr radioButton
    mapM_ touchManagedPtr group
    return ()


gi'groupOfMember getGroup list =
    if list P.== FP.nullPtr then P.return list else do
        member <- peek (FP.castPtr list) :: P.IO (Ptr ())
        gi'g_slist_free list
        group <- getGroup member
        P.return (group `P.asTypeOf` list)

foreign import ccall "gtk_radio_button_get_group" gi'gtk_radio_button_get_group ::
    Ptr a -> IO (Ptr b)
