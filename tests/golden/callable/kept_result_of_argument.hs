-- function attribute_as_int

foreign import ccall "pango_attribute_as_int" pango_attribute_as_int :: 
    Ptr Pango.Item.Item ->                  -- attr : TInterface (Name {namespace = "Pango", name = "Item"})
    IO (Ptr Pango.BindingSet.BindingSet)

-- | /No description available in the introspection data./
attributeAsInt ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    Pango.Item.Item
    -> m (Maybe Pango.BindingSet.BindingSet)
    -- ^ __Returns:__ The value is C\'s own memory, not a copy: C gives back the attribute itself, cast to its kind. The value keeps /@attr@/ alive for as long as it lives, and never frees it; do not use it once C no longer keeps it.
attributeAsInt attr = liftIO $ do
    attr' <- unsafeManagedPtrGetPtr attr
    result <- pango_attribute_as_int attr'
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (gi'wrapUnownedKeeping Pango.BindingSet.BindingSet (touchManagedPtr attr)) result'
        return result''
    touchManagedPtr attr
    return maybeResult



gi'wrapUnownedKeeping constructor keep p =
    P.fmap constructor (B.ManagedPtr.newManagedPtr p keep)
