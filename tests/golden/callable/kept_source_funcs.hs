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
    -- ^ /@sourceFuncs@/: C keeps this table, without a copy, for as long as the source it returns lives, and reads it up to the source\'s last release, after any hook C gives: it is kept alive for good, once for each table. C reads the functions as they are when it calls them, and a search by table finds the source.
    -> Word32
    -> m Source
sourceNew sourceFuncs structSize = liftIO $ do
    sourceFuncs' <- unsafeManagedPtrGetPtr sourceFuncs
    result <- g_source_new sourceFuncs' structSize
    checkUnexpectedReturnNULL "sourceNew" result
    result' <- (wrapBoxed Source) result
    gi'funcsIntoSource result sourceFuncs' (touchManagedPtr sourceFuncs)
    touchManagedPtr sourceFuncs
    return result'


gi'funcsIntoSource holder table action =
    if holder P.== FP.nullPtr then P.return () else do
        taken <- peek (holder `FP.plusPtr` 16) :: P.IO (Ptr ())
        q <- gi'quarkOfText (T.pack "gi'sourceFuncs")
        held <- gi'g_dataset_id_get_data table q
        when (taken P.== FP.castPtr table P.&& held P.== FP.nullPtr) $ do
            gi'keepForGood action
            gi'g_dataset_id_set_data_full table q (FP.castPtr table) FP.nullFunPtr
