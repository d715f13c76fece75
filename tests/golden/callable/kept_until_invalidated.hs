-- function source_set_closure

foreign import ccall "g_source_set_closure" g_source_set_closure :: 
    Ptr Gio.Source.Source ->                -- source : TInterface (Name {namespace = "Gio", name = "Source"})
    Ptr (GClosure ()) ->                    -- closure : TGClosure Nothing
    IO ()

-- | /No description available in the introspection data./
sourceSetClosure ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Gio.Source.Source
    -- ^ /@source@/: C keeps this value, without a copy, for as long as /@closure@/ lives: it is kept alive as long. The source holds /@closure@/ until it is destroyed, and C gives no hook to release either sooner: a source never destroyed is kept, with /@closure@/, for the life of the program.
    -> GClosure a
    -> m ()
sourceSetClosure source closure = liftIO $ do
    source' <- unsafeManagedPtrGetPtr source
    closure' <- unsafeManagedPtrCastPtr closure
    gi'keepUntilInvalidated closure' (touchManagedPtr source)
    g_source_set_closure source' closure'
    touchManagedPtr source
    touchManagedPtr closure
    return ()



gi'keepUntilInvalidated holder action = do
    flags <- peek (FP.castPtr holder) :: P.IO DW.Word32
    when (flags P.< 2147483648) $ do
        q <- gi'quarkOfText (T.pack "gi'keptUntilInvalidated")
        let at = holder `FP.plusPtr` 1
        kept <- gi'keeper action
        gi'addToKeptArray (gi'g_dataset_id_get_data at q)
            (\list release -> gi'g_dataset_id_set_data_full at q list release P.>> gi'g_closure_add_invalidate_notifier holder at gi'datasetDestroy)
            kept
