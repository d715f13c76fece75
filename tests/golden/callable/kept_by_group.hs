-- method SignalGroup::connect_swapped
-- method type : OrdinaryMethod

foreign import ccall "g_signal_group_connect_swapped" g_signal_group_connect_swapped :: 
    Ptr SignalGroup ->                      -- self : TInterface (Name {namespace = "Gio", name = "SignalGroup"})
    CString ->                              -- detailed_signal : TBasicType TUTF8
    FunPtr Gio.Callbacks.C_Callback ->      -- c_handler : TInterface (Name {namespace = "Gio", name = "Callback"})
    Ptr () ->                               -- data : TBasicType TPtr
    IO ()

-- | /No description available in the introspection data./
signalGroupConnectSwapped ::
    (B.CallStack.HasCallStack, MonadIO m, IsSignalGroup a) =>
    a
    -> T.Text
    -> Gio.Callbacks.Callback
    -- ^ /@cHandler@/: C keeps this function in /@self@/ and calls it for as long as /@self@/ lives: it is released with /@self@/.
    -> m ()
signalGroupConnectSwapped self detailedSignal cHandler = liftIO $ do
    self' <- unsafeManagedPtrCastPtr self
    detailedSignal' <- textToCString detailedSignal
    cHandler' <- Gio.Callbacks.mk_Callback (Gio.Callbacks.wrap_Callback Nothing cHandler)
    let data_ = nullPtr
    g_signal_group_connect_swapped self' detailedSignal' cHandler' data_
    gi'keepFunPtrWithObject self' "g_signal_group_connect_swapped c_handler" (castFunPtrToPtr cHandler')
    touchManagedPtr self
    freeMem detailedSignal'
    return ()


gi'keepFunPtrWithObject holder key f =
    if f P.== FP.nullPtr then P.return () else
    if holder P.== FP.nullPtr then safeFreeFunPtr f else do
        k <- textToCString key
        gi'addToFunPtrArray (gi'g_object_get_data holder k)
            (gi'g_object_set_data_full holder k) f
        freeMem k
