-- Args: [ Arg
--           { argCName = "label"
--           , argType = TBasicType TUTF8
--           , argCType = Just "gchar**"
--           , direction = DirectionInout
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferNothing
--           }
--       , Arg
--           { argCName = "words"
--           , argType = TCArray True (-1) (-1) (TBasicType TUTF8)
--           , argCType = Just "gchar***"
--           , direction = DirectionInout
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferNothing
--           }
--       , Arg
--           { argCName = "names"
--           , argType = TGList (TBasicType TUTF8)
--           , argCType = Just "GList**"
--           , direction = DirectionInout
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

foreign import ccall "cal_inout_none" cal_inout_none :: 
    Ptr CString ->                          -- label : TBasicType TUTF8
    Ptr (Ptr CString) ->                    -- words : TCArray True (-1) (-1) (TBasicType TUTF8)
    Ptr (Ptr (GList CString)) ->            -- names : TGList (TBasicType TUTF8)
    Ptr (Ptr GError) ->                     -- error
    IO CInt

-- | /No description available in the introspection data./
inoutNone ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    T.Text
    -> [T.Text]
    -> [T.Text]
    -> m ((T.Text, [T.Text], [T.Text]))
    -- ^ /(Can throw 'Data.GI.Base.GError.GError')/
inoutNone label words names = liftIO $ do
    label' <- textToCString label
    label'' <- allocMem :: IO (Ptr CString)
    poke label'' label'
    words' <- packZeroTerminatedUTF8CArray words
    words'' <- allocMem :: IO (Ptr (Ptr CString))
    poke words'' words'
    names' <- mapM textToCString names
    names'' <- packGList names'
    names''' <- allocMem :: IO (Ptr (Ptr (GList CString)))
    poke names''' names''
    gi'values <- onException (do
        _ <- propagateGError $ cal_inout_none label'' words'' names'''
        label''' <- peek label''
        maybeLabel''' <- convertIfNonNull label''' $ \label'''' -> do
            label''''' <- cstringToText label''''
            return label'''''
        words''' <- peek words''
        maybeWords''' <- convertIfNonNull words''' $ \words'''' -> do
            words''''' <- unpackZeroTerminatedUTF8CArray words''''
            return words'''''
        let words'''' = P.maybe [] P.id maybeWords'''
        names'''' <- peek names'''
        names''''' <- unpackGList names''''
        names'''''' <- mapM cstringToText names'''''
        freeMem label'
        freeMem label''
        mapZeroTerminatedCArray freeMem words'
        freeMem words'
        freeMem words''
        mapGList freeMem names''
        g_list_free names''
        freeMem names'''
        return (maybeLabel''', words'''', names'''''')
     ) (do
        freeMem label'
        freeMem label''
        mapZeroTerminatedCArray freeMem words'
        freeMem words'
        freeMem words''
        mapGList freeMem names''
        g_list_free names''
        freeMem names'''
     )
    let (maybeLabel''', words'''', names'''''') = gi'values
    label'''' <- checkUnexpectedNothing "inoutNone" $ return maybeLabel'''
    return (label'''', words'''', names'''''')

