-- method Scanner::input_text
-- method type : OrdinaryMethod

foreign import ccall "g_scanner_input_text" g_scanner_input_text :: 
    Ptr Scanner ->                          -- scanner : TInterface (Name {namespace = "Gio", name = "Scanner"})
    CString ->                              -- text : TBasicType TUTF8
    Word32 ->                               -- text_len : TBasicType TUInt
    IO ()

-- | /No description available in the introspection data./
scannerInputText ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Scanner
    -> T.Text
    -- ^ /@text@/: C keeps this value, without a copy, for as long as /@scanner@/ lives: it is freed with /@scanner@/.
    -> Word32
    -> m ()
scannerInputText scanner text textLen = liftIO $ do
    scanner' <- unsafeManagedPtrGetPtr scanner
    text' <- textToCString text
    g_scanner_input_text scanner' text' textLen
    gi'keepInDataList scanner' 8 "g_scanner_input_text text" text'
    touchManagedPtr scanner
    return ()


gi'keepInDataList holder offset key block =
    if holder P.== FP.nullPtr then freeMem block else do
        k <- textToCString key
        q <- gi'g_quark_from_string k
        freeMem k
        gi'g_datalist_id_set_data_full (holder `FP.plusPtr` offset) q block gi'g_freeAddress
