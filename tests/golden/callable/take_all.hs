-- Args: [ Arg
--           { argCName = "names"
--           , argType = TGList (TBasicType TUTF8)
--           , argCType = Just "GList*"
--           , direction = DirectionIn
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
--           { argCName = "thing"
--           , argType = TInterface (Name {namespace = "Cal", name = "Thing"})
--           , argCType = Just "CalThing*"
--           , direction = DirectionIn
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
--           { argCName = "label"
--           , argType = TBasicType TUTF8
--           , argCType = Just "const gchar*"
--           , direction = DirectionIn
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
-- returnType: Nothing
-- throws : True
-- Skip return : False

foreign import ccall "cal_take_all" cal_take_all :: 
    Ptr (GList CString) ->                  -- names : TGList (TBasicType TUTF8)
    Ptr Cal.Thing.Thing ->                  -- thing : TInterface (Name {namespace = "Cal", name = "Thing"})
    CString ->                              -- label : TBasicType TUTF8
    Ptr (Ptr GError) ->                     -- error
    IO ()

-- | /No description available in the introspection data./
takeAll ::
    (B.CallStack.HasCallStack, MonadIO m, Cal.Thing.IsThing a) =>
    [T.Text]
    -> a
    -> T.Text
    -> m ()
    -- ^ /(Can throw 'Data.GI.Base.GError.GError')/
takeAll names thing label = liftIO $ do
    names' <- mapM textToCString names
    names'' <- packGList names'
    thing' <- B.ManagedPtr.disownObject thing
    label' <- textToCString label
    onException (do
        propagateGError $ cal_take_all names'' thing' label'
        touchManagedPtr thing
        freeMem label'
        return ()
     ) (do
        freeMem label'
     )

