-- function memory_input_stream_new_from_data

foreign import ccall "g_memory_input_stream_new_from_data" g_memory_input_stream_new_from_data :: 
    Ptr Word8 ->                            -- data : TCArray False (-1) 1 (TBasicType TUInt8)
    DI.Int64 ->                             -- len : TBasicType TSSize
    FunPtr Gio.Callbacks.C_DestroyNotify -> -- destroy : TInterface (Name {namespace = "Gio", name = "DestroyNotify"})
    IO (Ptr GObject.Object.Object)

-- | /No description available in the introspection data./
memoryInputStreamNewFromData ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    ByteString
    -- ^ /@data@/: C keeps a copy of this value until it calls /@destroy@/: the copy is freed then.
    -> Maybe (Gio.Callbacks.DestroyNotify)
    -- ^ /@destroy@/: called once C no longer uses /@data@/, or 'P.Nothing'. It is given no address: C was given a copy, which is freed after it.
    -> m GObject.Object.Object
memoryInputStreamNewFromData data_ destroy = liftIO $ do
    let len = fromIntegral $ B.length data_
    data_' <- packByteString data_
    destroy' <- case destroy of
        Nothing -> return (FP.castFunPtr gi'g_freeAddress)
        Just jDestroy -> do
            ptrdestroy <- callocMem :: IO (Ptr (FunPtr Gio.Callbacks.C_DestroyNotify))
            destroy'' <- Gio.Callbacks.mk_DestroyNotify (Gio.Callbacks.wrap_DestroyNotify (Just ptrdestroy) (\gi'data -> jDestroy FP.nullPtr >> freeMem gi'data))
            poke ptrdestroy destroy''
            return destroy''
    result <- g_memory_input_stream_new_from_data data_' len destroy'
    checkUnexpectedReturnNULL "memoryInputStreamNewFromData" result
    result' <- (wrapObject GObject.Object.Object) result
    return result'



foreign import ccall "&g_free" gi'g_freeAddress ::
    FunPtr (Ptr a -> IO ())
