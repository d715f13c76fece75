-- function closure_expression_new

foreign import ccall "gtk_closure_expression_new" gtk_closure_expression_new :: 
    Word32 ->                               -- n_params : TBasicType TUInt
    Ptr (Ptr GObject.Object.Object) ->      -- params : TCArray False (-1) 0 (TInterface (Name {namespace = "GObject", name = "Object"}))
    IO (Ptr GObject.Object.Object)

-- | /No description available in the introspection data./
closureExpressionNew ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Maybe ([GObject.Object.Object])
    -- ^ /@params@/: C keeps a copy of this container for as long as it needs it, not the container given, which is freed after the call; it takes the elements over.
    -> m GObject.Object.Object
closureExpressionNew params = liftIO $ do
    let nParams = case params of
            Nothing -> 0
            Just jParams -> fromIntegral $ P.length jParams
    maybeParams <- case params of
        Nothing -> return FP.nullPtr
        Just jParams -> do
            jParams' <- mapM B.ManagedPtr.disownObject jParams
            jParams'' <- packPtrArray jParams'
            return jParams''
    result <- gtk_closure_expression_new nParams maybeParams
    checkUnexpectedReturnNULL "closureExpressionNew" result
    result' <- (wrapObject GObject.Object.Object) result
    whenJust params (mapM_ touchManagedPtr)
    freeMem maybeParams
    return result'


