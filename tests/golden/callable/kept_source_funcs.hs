-- method Source::new
-- method type : Constructor

foreign import ccall "g_source_new" g_source_new :: 
    Ptr Gio.SourceFuncs.SourceFuncs ->      -- source_funcs : TInterface (Name {namespace = "Gio", name = "SourceFuncs"})
    Word32 ->                               -- struct_size : TBasicType TUInt
    IO (Ptr Source)

-- | /No description available in the introspection data./
sourceNew ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Gio.SourceFuncs.SourceFuncs
    -- ^ /@sourceFuncs@/: C keeps this value, without a copy, for the life of the program: it is never freed.
    -> Word32
    -> m Source
sourceNew sourceFuncs structSize = liftIO $ do
    sourceFuncs' <- unsafeManagedPtrGetPtr sourceFuncs
    gi'keepForGood (touchManagedPtr sourceFuncs)
    result <- g_source_new sourceFuncs' structSize
    checkUnexpectedReturnNULL "sourceNew" result
    result' <- (wrapBoxed Source) result
    touchManagedPtr sourceFuncs
    return result'


gi'keepForGood action = gi'keeper action P.>> P.return ()
