-- function buildable_custom_tag_start

foreign import ccall "gtk_buildable_custom_tag_start" gtk_buildable_custom_tag_start :: 
    Ptr GObject.Object.Object ->            -- buildable : TInterface (Name {namespace = "GObject", name = "Object"})
    Ptr GObject.Object.Object ->            -- builder : TInterface (Name {namespace = "GObject", name = "Object"})
    Ptr GObject.Object.Object ->            -- child : TInterface (Name {namespace = "GObject", name = "Object"})
    CString ->                              -- tagname : TBasicType TUTF8
    IO CInt

-- | /No description available in the introspection data./
buildableCustomTagStart ::
    (B.CallStack.HasCallStack, MonadIO m, GObject.Object.IsObject a, GObject.Object.IsObject b, GObject.Object.IsObject c) =>
    a
    -- ^ /@buildable@/: When the call returns 'P.True', C keeps this object after it, without a reference of its own, until a later call lets go of it, once for each such call: it is kept alive until as many calls have let go of it, for the life of the program if none comes.
    -> b
    -- ^ /@builder@/: When the call returns 'P.True', C keeps this object after it, without a reference of its own, until a later call lets go of it, once for each such call: it is kept alive until as many calls have let go of it, for the life of the program if none comes.
    -> Maybe (c)
    -- ^ /@child@/: When the call returns 'P.True', C keeps this object after it, without a reference of its own, until a later call lets go of it, once for each such call: it is kept alive until as many calls have let go of it, for the life of the program if none comes.
    -> T.Text
    -> m Bool
buildableCustomTagStart buildable builder child tagname = liftIO $ do
    buildable' <- unsafeManagedPtrCastPtr buildable
    builder' <- unsafeManagedPtrCastPtr builder
    maybeChild <- case child of
        Nothing -> return FP.nullPtr
        Just jChild -> do
            jChild' <- unsafeManagedPtrCastPtr jChild
            return jChild'
    tagname' <- textToCString tagname
    result <- gtk_buildable_custom_tag_start buildable' builder' maybeChild tagname'
    let result' = (/= 0) result
    when (result P./= 0) $ gi'keepWithObject buildable' "gtk_buildable_custom_tag_start buildable" (touchManagedPtr buildable)
    when (result P./= 0) $ gi'keepWithObject builder' "gtk_buildable_custom_tag_start builder" (touchManagedPtr builder)
    when (result P./= 0) $ gi'keepWithObject maybeChild "gtk_buildable_custom_tag_start child" (whenJust child touchManagedPtr)
    touchManagedPtr buildable
    touchManagedPtr builder
    whenJust child touchManagedPtr
    freeMem tagname'
    return result'



gi'keepWithObject holder key action =
    when (holder P./= FP.nullPtr) $ do
        kept <- gi'keeper action
        k <- textToCString key
        gi'addToKeptArray (gi'g_object_get_data holder k)
            (gi'g_object_set_data_full holder k) kept
        freeMem k
