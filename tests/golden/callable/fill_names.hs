-- Args: [ Arg
--           { argCName = "names"
--           , argType = TCArray False (-1) 1 (TBasicType TUTF8)
--           , argCType = Just "const gchar**"
--           , direction = DirectionOut
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = True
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
--           , direction = DirectionOut
--           , mayBeNull = False
--           , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--           , argScope = ScopeTypeInvalid
--           , argClosure = -1
--           , argDestroy = -1
--           , argCallerAllocates = True
--           , argCallbackUserData = False
--           , transfer = TransferEverything
--           }
--       , Arg
--           { argCName = "n_things"
--           , argType = TBasicType TSize
--           , argCType = Just "gsize*"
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
--       ]
-- Lengths: [ Arg
--              { argCName = "n_things"
--              , argType = TBasicType TSize
--              , argCType = Just "gsize*"
--              , direction = DirectionInout
--              , mayBeNull = False
--              , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--              , argScope = ScopeTypeInvalid
--              , argClosure = -1
--              , argDestroy = -1
--              , argCallerAllocates = False
--              , argCallbackUserData = False
--              , transfer = TransferEverything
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
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_fill_names" cal_fill_names :: 
    Ptr CString ->                          -- names : TCArray False (-1) 1 (TBasicType TUTF8)
    FCT.CSize ->                            -- n_names : TBasicType TSize
    Ptr (Ptr Cal.Thing.Thing) ->            -- things : TCArray False (-1) 3 (TInterface (Name {namespace = "Cal", name = "Thing"}))
    Ptr FCT.CSize ->                        -- n_things : TBasicType TSize
    IO ()

-- | /No description available in the introspection data./
fillNames ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [T.Text]
    -> [Cal.Thing.Thing]
    -> m (([T.Text], [Cal.Thing.Thing]))
fillNames names things = liftIO $ do
    let nThings = fromIntegral $ P.length things
    let nNames = fromIntegral $ P.length names
    names' <- SP.callocBytes (P.length names P.* 8)
    things' <- SP.callocBytes (P.length things P.* 8)
    nThings' <- allocMem :: IO (Ptr FCT.CSize)
    poke nThings' nThings
    cal_fill_names names' nNames things' nThings'
    nThings'' <- peek nThings'
    names'' <- (unpackUTF8CArrayWithLength nNames) names'
    freeMem names'
    things'' <- (unpackPtrArrayWithLength (P.min nThings nThings'')) things'
    things''' <- mapM (wrapObject Cal.Thing.Thing) things''
    freeMem things'
    mapM_ touchManagedPtr things
    freeMem nThings'
    return (names'', things''')

