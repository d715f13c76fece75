-- function quark_from_static_string

foreign import ccall "g_quark_from_static_string" g_quark_from_static_string :: 
    CString ->                              -- string : TBasicType TUTF8
    IO Word32

-- | /No description available in the introspection data./
quarkFromStaticString ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Maybe (T.Text)
    -- ^ /@string@/: C keeps this value, without a copy, for the life of the program: it is never freed.
    -> m Word32
quarkFromStaticString string = liftIO $ do
    maybeString <- case string of
        Nothing -> return FP.nullPtr
        Just jString -> do
            jString' <- textToCString jString
            return jString'
    result <- g_quark_from_static_string maybeString
    return result


