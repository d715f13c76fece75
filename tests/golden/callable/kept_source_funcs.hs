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
    -- ^ /@sourceFuncs@/: C keeps a copy of this table, made by the wrapper, for as long as the source it returns lives: the copy is freed after C calls the table\'s finalizer, when it frees the source. C reads the functions as they are at the call, and the source\'s table is the copy, not this value (a search by table does not find it).
    -> Word32
    -> m Source
sourceNew sourceFuncs structSize = liftIO $ do
    sourceFuncs' <- unsafeManagedPtrGetPtr sourceFuncs
    result <- g_source_new sourceFuncs' structSize
    checkUnexpectedReturnNULL "sourceNew" result
    result' <- (wrapBoxed Source) result
    gi'funcsIntoSource result sourceFuncs'
    touchManagedPtr sourceFuncs
    return result'


gi'funcsIntoSource holder table =
    if holder P.== FP.nullPtr then P.return () else do
        copy <- gi'g_memdup2 table 48
        finalize <- peek (copy `FP.plusPtr` 24) :: P.IO (FunPtr (Ptr () -> IO ()))
        poke (copy `FP.plusPtr` 24) gi'datasetDestroy
        gi'g_source_set_funcs (FP.castPtr holder) copy
        qf <- gi'quarkOfText (T.pack "gi'finalize")
        qt <- gi'quarkOfText (T.pack "gi'funcs")
        old <- gi'g_dataset_id_remove_no_notify holder qt
        _ <- gi'g_dataset_id_remove_no_notify holder qf
        when (finalize P./= FP.nullFunPtr) $
            gi'g_dataset_id_set_data_full holder qf (FP.castPtr holder) finalize
        gi'g_dataset_id_set_data_full holder qt copy gi'g_freeAddress
        freeMem old
