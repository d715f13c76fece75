-- function atom_intern_static_string

foreign import ccall "gdk_atom_intern_static_string" gdk_atom_intern_static_string :: 
    CString ->                              -- atom_name : TBasicType TUTF8
    IO (Ptr Gtk.Atom.Atom)

-- | /No description available in the introspection data./
atomInternStaticString ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    T.Text
    -- ^ /@atomName@/: C keeps GLib\'s interned copy of this text, one for each distinct text, for the life of the program.
    -> m Gtk.Atom.Atom
    -- ^ __Returns:__ The value is C\'s own memory, not a copy: an atom is the index of a name GDK interns for good, held in the pointer itself. The value never frees it; do not use it once C no longer keeps it.
atomInternStaticString atomName = liftIO $ do
    atomName' <- textToCString atomName
    atomName'' <- gi'g_intern_string atomName'
    freeMem atomName'
    result <- gdk_atom_intern_static_string atomName''
    checkUnexpectedReturnNULL "atomInternStaticString" result
    result' <- (gi'wrapUnowned Gtk.Atom.Atom) result
    return result'



foreign import ccall "g_intern_string" gi'g_intern_string ::
    CString -> IO CString

gi'wrapUnowned constructor p =
    P.fmap constructor (B.ManagedPtr.newManagedPtr p (P.return ()))
