-- function atom_intern_static_string

foreign import ccall "gdk_atom_intern_static_string" gdk_atom_intern_static_string :: 
    CString ->                              -- atom_name : TBasicType TUTF8
    IO (Ptr ())

-- | /No description available in the introspection data./
atomInternStaticString ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    T.Text
    -> m (Ptr ())
atomInternStaticString atomName = liftIO $ do
    atomName' <- textToCString atomName
    atomName'' <- gi'g_intern_string atomName'
    freeMem atomName'
    result <- gdk_atom_intern_static_string atomName''
    return result



foreign import ccall "g_intern_string" gi'g_intern_string ::
    CString -> IO CString
