-- method DBusConnection::call_later
-- method type : OrdinaryMethod

foreign import ccall "g_dbus_connection_call_later" g_dbus_connection_call_later :: 
    Ptr DBusConnection ->                   -- connection : TInterface (Name {namespace = "Gio", name = "DBusConnection"})
    CString ->                              -- method_name : TBasicType TUTF8
    FunPtr Gio.Callbacks.C_AsyncReadyCallback -> -- callback : TInterface (Name {namespace = "Gio", name = "AsyncReadyCallback"})
    Ptr () ->                               -- user_data : TBasicType TPtr
    IO ()

-- | /No description available in the introspection data./
dBusConnectionCallLater ::
    (B.CallStack.HasCallStack, MonadIO m, IsDBusConnection a) =>
    a
    -> T.Text
    -> Maybe (Gio.Callbacks.AsyncReadyCallback)
    -> m ()
dBusConnectionCallLater connection methodName callback = liftIO $ do
    connection' <- unsafeManagedPtrCastPtr connection
    methodName' <- textToCString methodName
    let gi'release = do
            touchManagedPtr connection
            freeMem methodName'
    ptrcallback <- callocMem :: IO (Ptr (FunPtr Gio.Callbacks.C_AsyncReadyCallback))
    callback' <- Gio.Callbacks.mk_AsyncReadyCallback (Gio.Callbacks.wrap_AsyncReadyCallback (Just ptrcallback) (\gi'arg gi'arg' gi'arg'' -> whenJust callback (\jCallback -> Gio.Callbacks.drop_closures_AsyncReadyCallback jCallback gi'arg gi'arg' gi'arg'') >> gi'release))
    poke ptrcallback callback'
    let userData = nullPtr
    g_dbus_connection_call_later connection' methodName' callback' userData
    return ()

