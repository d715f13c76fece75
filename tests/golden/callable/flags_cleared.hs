-- function param_spec_int

foreign import ccall "g_param_spec_int" g_param_spec_int :: 
    CString ->                              -- name : TBasicType TUTF8
    CUInt ->                                -- flags : TInterface (Name {namespace = "Gio", name = "ParamFlags"})
    IO (Ptr GObject.Object.Object)

-- | /No description available in the introspection data./
paramSpecInt ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    T.Text
    -> [Gio.Flags.ParamFlags]
    -- ^ /@flags@/: The flags 'GI.Gio.Flags.ParamFlagsStaticName', 'GI.Gio.Flags.ParamFlagsStaticNick', 'GI.Gio.Flags.ParamFlagsStaticBlurb' are cleared before the call, so that C copies what they would have it keep without a copy.
    -> m GObject.Object.Object
paramSpecInt name flags = liftIO $ do
    name' <- textToCString name
    let flags' = gflagsToWord flags
    let flags'' = gi'withoutFlags [32, 64, 128] flags'
    result <- g_param_spec_int name' flags''
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (wrapObject GObject.Object.Object) result'
        return result''
    freeMem name'
    result' <- checkUnexpectedNothing "paramSpecInt" $ return maybeResult
    return result'



gi'withoutFlags bits flags =
    P.foldr (\b v -> if P.odd (v `P.div` b) then v P.- b else v) flags bits
