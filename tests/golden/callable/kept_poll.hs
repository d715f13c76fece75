-- method Source::add_poll
-- method type : OrdinaryMethod

foreign import ccall "g_source_add_poll" g_source_add_poll :: 
    Ptr Source ->                           -- source : TInterface (Name {namespace = "Gio", name = "Source"})
    Ptr Gio.PollFD.PollFD ->                -- fd : TInterface (Name {namespace = "Gio", name = "PollFD"})
    IO ()

-- | /No description available in the introspection data./
sourceAddPoll ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Source
    -> Gio.PollFD.PollFD
    -- ^ /@fd@/: C keeps this value, without a copy, for the life of the program: it is never freed.
    -> m ()
sourceAddPoll source fd = liftIO $ do
    source' <- unsafeManagedPtrGetPtr source
    fd' <- unsafeManagedPtrGetPtr fd
    gi'keepForGood (touchManagedPtr fd)
    g_source_add_poll source' fd'
    touchManagedPtr source
    touchManagedPtr fd
    return ()


gi'keepForGood action = gi'keeper action P.>> P.return ()
