-- Args: [ Arg
--           { argCName = "names"
--           , argType = TCArray True (-1) 1 (TBasicType TUTF8)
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
--       ]
-- Lengths: []
-- returnType: Nothing
-- throws : False
-- Skip return : False

foreign import ccall "cal_fill_terminated" cal_fill_terminated :: 
    Ptr CString ->                          -- names : TCArray True (-1) 1 (TBasicType TUTF8)
    FCT.CSize ->                            -- n_names : TBasicType TSize
    IO ()

-- | /No description available in the introspection data./
fillTerminated ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [T.Text]
    -> FCT.CSize
    -> m ([T.Text])
fillTerminated names nNames = liftIO $ do
    names' <- SP.callocBytes ((P.length names P.+ 1) P.* 8)
    cal_fill_terminated names' nNames
    names'' <- unpackZeroTerminatedUTF8CArray names'
    freeMem names'
    return names''

