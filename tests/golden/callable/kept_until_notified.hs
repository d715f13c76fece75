-- method MarkupParseContext::new
-- method type : Constructor

foreign import ccall "g_markup_parse_context_new" g_markup_parse_context_new :: 
    Ptr Gio.MarkupParser.MarkupParser ->    -- parser : TInterface (Name {namespace = "Gio", name = "MarkupParser"})
    Ptr () ->                               -- user_data : TBasicType TPtr
    FunPtr Gio.Callbacks.C_DestroyNotify -> -- user_data_dnotify : TInterface (Name {namespace = "Gio", name = "DestroyNotify"})
    IO (Ptr MarkupParseContext)

-- | /No description available in the introspection data./
markupParseContextNew ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Gio.MarkupParser.MarkupParser
    -- ^ /@parser@/: C keeps this value, without a copy, until it calls /@userDataDnotify@/: it is freed then.
    -> Ptr ()
    -> Gio.Callbacks.DestroyNotify
    -> m MarkupParseContext
markupParseContextNew parser userData userDataDnotify = liftIO $ do
    parser' <- unsafeManagedPtrGetPtr parser
    gi'holder <- callocMem :: IO (Ptr (Ptr ()))
    let gi'release = do
            touchManagedPtr parser
            gi'releasePushed gi'holder
    ptruserDataDnotify <- callocMem :: IO (Ptr (FunPtr Gio.Callbacks.C_DestroyNotify))
    userDataDnotify' <- Gio.Callbacks.mk_DestroyNotify (Gio.Callbacks.wrap_DestroyNotify (Just ptruserDataDnotify) (\gi'arg -> userDataDnotify gi'arg >> gi'release))
    poke ptruserDataDnotify userDataDnotify'
    result <- g_markup_parse_context_new parser' userData userDataDnotify'
    checkUnexpectedReturnNULL "markupParseContextNew" result
    result' <- (wrapBoxed MarkupParseContext) result
    poke gi'holder (FP.castPtr result)
    gi'openPushed result
    touchManagedPtr parser
    return result'


gi'openPushed holder = when (holder P./= FP.nullPtr) $ do
    q <- gi'pushedKey
    stack <- gi'g_ptr_array_new_with_free_func gi'freeStablePtr
    gi'g_dataset_id_set_data_full holder q stack gi'ptrArrayUnref

gi'releasePushed cell = do
    holder <- peek cell
    freeMem cell
    when (holder P./= FP.nullPtr) $ do
        q <- gi'pushedKey
        gi'g_dataset_id_set_data_full holder q FP.nullPtr FP.nullFunPtr
