-- Args: [ Arg
--           { argCName = "data"
--           , argType = TByteArray
--           , argCType = Just "GByteArray*"
--           , direction = DirectionOut
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferNothing
--           }
--       ]
-- Lengths: []
-- returnType: Just (TBasicType TBoolean)
-- throws : True
-- Skip return : False

foreign import ccall "cal_binding_data" cal_binding_data :: 
    Ptr GByteArray ->                       -- data : TByteArray
    Ptr (Ptr GError) ->                     -- error
    IO CInt

-- | /No description available in the introspection data./
bindingData ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m (ByteString)
    -- ^ /(Can throw 'Data.GI.Base.GError.GError')/
bindingData  = liftIO $ do
    data_ <- gi'g_byte_array_new
    onException (do
        _ <- propagateGError $ cal_binding_data data_
        data_' <- unpackGByteArray data_
        unrefGByteArray data_
        return data_'
     ) (do
        unrefGByteArray data_
     )


foreign import ccall "g_byte_array_new" gi'g_byte_array_new ::
    IO (Ptr GByteArray)
