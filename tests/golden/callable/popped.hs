-- method MarkupParseContext::pop
-- method type : OrdinaryMethod

foreign import ccall "g_markup_parse_context_pop" g_markup_parse_context_pop :: 
    Ptr MarkupParseContext ->               -- context : TInterface (Name {namespace = "Gio", name = "MarkupParseContext"})
    IO (Ptr ())

-- | /No description available in the introspection data./
markupParseContextPop ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    MarkupParseContext
    -> m (Ptr ())
markupParseContextPop context = liftIO $ do
    context' <- unsafeManagedPtrGetPtr context
    result <- g_markup_parse_context_pop context'
    gi'popPushed context'
    touchManagedPtr context
    return result


gi'popPushed holder = do
    q <- gi'pushedKey
    stack <- gi'g_dataset_id_get_data holder q
    when (stack P./= FP.nullPtr) $ do
        count <- peek (stack `FP.plusPtr` 8) :: P.IO DW.Word32
        when (count P.> 0) $ gi'g_ptr_array_remove_index stack (count P.- 1) P.>> P.return ()
