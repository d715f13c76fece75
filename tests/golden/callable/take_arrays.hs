-- Args: [ Arg
--           { argCName = "names"
--           , argType = TGArray (TBasicType TUTF8)
--           , argCType = Just "GArray**"
--           , direction = DirectionOut
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferEverything
--           }
--       , Arg
--           { argCName = "shared"
--           , argType = TPtrArray
--                         (TInterface (Name {namespace = "Cal", name = "Thing"}))
--           , argCType = Just "GPtrArray**"
--           , direction = DirectionOut
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = False
--           , argCallbackUserData = False
--           , transfer = TransferContainer
--           }
--       ]
-- Lengths: []
-- returnType: Just (TPtrArray (TInterface (Name {namespace = "Cal", name = "Thing"})))
-- throws : False
-- Skip return : False

foreign import ccall "cal_take_arrays" cal_take_arrays :: 
    Ptr (Ptr (GArray CString)) ->           -- names : TGArray (TBasicType TUTF8)
    Ptr (Ptr (GPtrArray (Ptr Cal.Thing.Thing))) -> -- shared : TPtrArray (TInterface (Name {namespace = "Cal", name = "Thing"}))
    IO (Ptr (GPtrArray (Ptr Cal.Thing.Thing)))

-- | /No description available in the introspection data./
takeArrays ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m (([Cal.Thing.Thing], [T.Text], [Cal.Thing.Thing]))
takeArrays  = liftIO $ do
    names <- callocMem :: IO (Ptr (Ptr (GArray CString)))
    shared <- callocMem :: IO (Ptr (Ptr (GPtrArray (Ptr Cal.Thing.Thing))))
    result <- cal_take_arrays names shared
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- unpackGPtrArray result'
        result''' <- mapM (wrapObject Cal.Thing.Thing) result''
        gi'g_ptr_array_free result' 0 >>= freeMem
        return result'''
    names' <- peek names
    maybeNames' <- convertIfNonNull names' $ \names'' -> do
        names''' <- unpackGArray names''
        names'''' <- mapM cstringToText names'''
        mapGArray freeMem names''
        gi'g_array_free names'' 0 >>= freeMem
        return names''''
    shared' <- peek shared
    maybeShared' <- convertIfNonNull shared' $ \shared'' -> do
        shared''' <- unpackGPtrArray shared''
        shared'''' <- mapM (newObject Cal.Thing.Thing) shared'''
        unrefPtrArray shared''
        return shared''''
    freeMem names
    freeMem shared
    result' <- checkUnexpectedNothing "takeArrays" $ return maybeResult
    names'' <- checkUnexpectedNothing "takeArrays" $ return maybeNames'
    shared'' <- checkUnexpectedNothing "takeArrays" $ return maybeShared'
    return (result', names'', shared'')


foreign import ccall "g_array_free" gi'g_array_free ::
    Ptr (GArray a) -> CInt -> IO (Ptr ())

foreign import ccall "g_ptr_array_free" gi'g_ptr_array_free ::
    Ptr (GPtrArray (Ptr a)) -> CInt -> IO (Ptr (Ptr a))
