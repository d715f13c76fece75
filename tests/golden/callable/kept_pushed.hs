-- method MarkupParseContext::push
-- method type : OrdinaryMethod

foreign import ccall "g_markup_parse_context_push" g_markup_parse_context_push :: 
    Ptr MarkupParseContext ->               -- context : TInterface (Name {namespace = "Gio", name = "MarkupParseContext"})
    Ptr Gio.MarkupParser.MarkupParser ->    -- parser : TInterface (Name {namespace = "Gio", name = "MarkupParser"})
    Ptr () ->                               -- user_data : TBasicType TPtr
    IO ()

-- | /No description available in the introspection data./
markupParseContextPush ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    MarkupParseContext
    -> Gio.MarkupParser.MarkupParser
    -- ^ /@parser@/: C keeps this value, without a copy, for as long as it is pushed on /@context@/, until it pops it or /@context@/ is freed: it is kept alive as long.
    -> Ptr ()
    -> m ()
markupParseContextPush context parser userData = liftIO $ do
    context' <- unsafeManagedPtrGetPtr context
    parser' <- unsafeManagedPtrGetPtr parser
    gi'keepPushed context' (touchManagedPtr parser)
    g_markup_parse_context_push context' parser' userData
    touchManagedPtr context
    touchManagedPtr parser
    return ()


gi'keepPushed holder action = do
    kept <- gi'keeper action
    q <- gi'pushedKey
    stack <- gi'g_dataset_id_get_data holder q
    stack' <- if stack P./= FP.nullPtr then P.return stack else do
        made <- gi'g_ptr_array_new_with_free_func gi'freeFunPtr
        gi'g_dataset_id_set_data_full holder q made gi'ptrArrayUnref
        P.return made
    gi'g_ptr_array_add stack' (FP.castFunPtrToPtr kept)
