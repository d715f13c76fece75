-- Args: [ Arg
--           { argCName = "names"
--           , argType = TCArray False (-1) 1 (TBasicType TUTF8)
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
--           { argCName = "n_names"
--           , argType = TBasicType TSize
--           , argCType = Just "gsize"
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
--       , Arg
--           { argCName = "things"
--           , argType = TCArray
--                         False
--                         (-1)
--                         3
--                         (TInterface (Name {namespace = "Cal", name = "Thing"}))
--           , argCType = Just "CalThing**"
--           , direction = DirectionInout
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
--           { argCName = "n_things"
--           , argType = TBasicType TSize
--           , argCType = Just "gsize"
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
-- Lengths: [ Arg
--              { argCName = "n_things"
--              , argType = TBasicType TSize
--              , argCType = Just "gsize"
--              , direction = DirectionIn
--              , mayBeNull = False
--              , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--              , argScope = ScopeTypeInvalid
--              , argClosure = -1
--              , argDestroy = -1
--              , argCallerAllocates = False
--              , argCallbackUserData = False
--              , transfer = TransferNothing
--              }
--          , Arg
--              { argCName = "n_names"
--              , argType = TBasicType TSize
--              , argCType = Just "gsize"
--              , direction = DirectionIn
--              , mayBeNull = False
--              , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--              , argScope = ScopeTypeInvalid
--              , argClosure = -1
--              , argDestroy = -1
--              , argCallerAllocates = False
--              , argCallbackUserData = False
--              , transfer = TransferNothing
--              }
--          ]
-- returnType: Just (TBasicType TBoolean)
-- throws : True
-- Skip return : False

foreign import ccall "cal_rewrite_names" cal_rewrite_names :: 
    Ptr CString ->                          -- names : TCArray False (-1) 1 (TBasicType TUTF8)
    FCT.CSize ->                            -- n_names : TBasicType TSize
    Ptr (Ptr Cal.Thing.Thing) ->            -- things : TCArray False (-1) 3 (TInterface (Name {namespace = "Cal", name = "Thing"}))
    FCT.CSize ->                            -- n_things : TBasicType TSize
    Ptr (Ptr GError) ->                     -- error
    IO CInt

-- | /No description available in the introspection data./
rewriteNames ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [T.Text]
    -> [Cal.Thing.Thing]
    -> m (([T.Text], [Cal.Thing.Thing]))
    -- ^ /(Can throw 'Data.GI.Base.GError.GError')/
rewriteNames names things = liftIO $ do
    let nThings = fromIntegral $ P.length things
    let nNames = fromIntegral $ P.length names
    names' <- mapM textToCString names
    names'' <- packPtrArray names'
    things' <- mapM B.ManagedPtr.disownObject things
    things'' <- packPtrArray things'
    onException (do
        _ <- propagateGError $ cal_rewrite_names names'' nNames things'' nThings
        names''' <- (unpackUTF8CArrayWithLength nNames) names''
        freeMem names''
        things''' <- (unpackPtrArrayWithLength nThings) things''
        things'''' <- mapM (wrapObject Cal.Thing.Thing) things'''
        freeMem things''
        mapM_ touchManagedPtr things
        mapM_ freeMem names'
        return (names''', things'''')
     ) (do
        mapM_ freeMem names'
        freeMem names''
        freeMem things''
     )

