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
    -- ^ /@parser@/: C keeps this value, without a copy, for as long as it is pushed on /@context@/, until it pops it or /@context@/ is freed: it is kept alive as long when the program made /@context@/. Of one C made, whose end and pops give no hook to release it with, it is kept for the life of the program.
    -> Ptr ()
    -> m ()
markupParseContextPush context parser userData = liftIO $ do
    context' <- unsafeManagedPtrGetPtr context
    parser' <- unsafeManagedPtrGetPtr parser
    gi'keepPushed context' parser' (touchManagedPtr parser)
    g_markup_parse_context_push context' parser' userData
    touchManagedPtr context
    touchManagedPtr parser
    return ()


gi'keepPushed holder value action = do
    q <- gi'pushedKey
    stack <- gi'g_dataset_id_get_data holder q
    if stack P./= FP.nullPtr then gi'keeper action P.>>= gi'g_ptr_array_add stack else
        if value P.== FP.nullPtr then gi'keepForGood action else gi'keepForGoodOnce value action
