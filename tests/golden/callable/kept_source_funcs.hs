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
    -- ^ /@sourceFuncs@/: C keeps this value, without a copy, for as long as the value it returns lives: it is kept alive as long.
    -> Word32
    -> m Source
sourceNew sourceFuncs structSize = liftIO $ do
    sourceFuncs' <- unsafeManagedPtrGetPtr sourceFuncs
    result <- g_source_new sourceFuncs' structSize
    checkUnexpectedReturnNULL "sourceNew" result
    result' <- (wrapBoxed Source) result
    gi'keepWithSource 96 48 result (touchManagedPtr sourceFuncs)
    touchManagedPtr sourceFuncs
    return result'


gi'keepWithSource size funcsSize holder action = do
    kept <- gi'keeper action
    gone <- if holder P.== FP.nullPtr then P.return 1 else gi'g_source_is_destroyed holder
    if gone P./= 0 then P.return () else do
        first <- callocBytes funcsSize
        carrier <- gi'g_source_new first (P.fromIntegral (size P.+ funcsSize))
        gi'g_source_set_funcs carrier (carrier `FP.plusPtr` size)
        freeMem first
        gi'g_source_set_callback carrier FP.nullFunPtr (FP.castFunPtrToPtr kept) gi'freeFunPtr
        gi'g_source_add_child_source holder carrier
        gi'g_source_unref carrier
