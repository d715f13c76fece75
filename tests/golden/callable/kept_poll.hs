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
    -- ^ /@fd@/: C keeps this value, without a copy, for as long as /@source@/ lives: it is kept alive as long.
    -> m ()
sourceAddPoll source fd = liftIO $ do
    source' <- unsafeManagedPtrGetPtr source
    fd' <- unsafeManagedPtrGetPtr fd
    g_source_add_poll source' fd'
    gi'keepWithSource 96 48 source' (touchManagedPtr fd)
    touchManagedPtr source
    touchManagedPtr fd
    return ()


gi'keepWithSource size funcsSize holder action = do
    kept <- gi'keeper action
    gone <- if holder P.== FP.nullPtr then P.return 1 else gi'g_source_is_destroyed holder
    if gone P./= 0 then P.return () else do
        first <- callocBytes funcsSize
        carrier <- gi'g_source_new first (P.fromIntegral (size P.+ funcsSize))
        gi'g_source_set_funcs carrier (carrier `FP.plusPtr` size)
        freeMem first
        gi'g_source_set_callback carrier FP.nullFunPtr kept gi'freeStablePtr
        gi'g_source_add_child_source holder carrier
        gi'g_source_unref carrier
