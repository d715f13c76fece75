-- method Pixbuf::new_from_inline
-- method type : Constructor

foreign import ccall "gdk_pixbuf_new_from_inline" gdk_pixbuf_new_from_inline :: 
    Int32 ->                                -- data_length : TBasicType TInt
    Ptr Word8 ->                            -- data : TCArray False (-1) 0 (TBasicType TUInt8)
    CInt ->                                 -- copy_pixels : TBasicType TBoolean
    Ptr (Ptr GError) ->                     -- error
    IO (Ptr Pixbuf)

-- | /No description available in the introspection data./
pixbufNewFromInline ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    ByteString
    -- ^ /@data@/: C keeps this value, without a copy, for as long as the value it returns lives: it is freed with that value.
    -> Bool
    -> m Pixbuf
    -- ^ /(Can throw 'Data.GI.Base.GError.GError')/
pixbufNewFromInline data_ copyPixels = liftIO $ do
    let dataLength = fromIntegral $ B.length data_
    data_' <- packByteString data_
    let copyPixels' = (P.fromIntegral . P.fromEnum) copyPixels
    onException (do
        result <- propagateGError $ gdk_pixbuf_new_from_inline dataLength data_' copyPixels'
        checkUnexpectedReturnNULL "pixbufNewFromInline" result
        result' <- (wrapObject Pixbuf) result
        gi'keepAsObjectData result "gdk_pixbuf_new_from_inline data" data_'
        return result'
     ) (do
        freeMem data_'
     )


gi'keepAsObjectData holder key block =
    if holder P.== FP.nullPtr then freeMem block else do
        k <- textToCString key
        gi'g_object_set_data_full holder k block gi'g_freeAddress
        freeMem k
