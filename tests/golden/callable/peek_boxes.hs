-- Args: [ Arg
--           { argCName = "n_boxes"
--           , argType = TBasicType TSize
--           , argCType = Just "gsize*"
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
--           { argCName = "corners"
--           , argType = TCArray
--                         False
--                         4
--                         (-1)
--                         (TInterface (Name {namespace = "Cal", name = "Boxed"}))
--           , argCType = Just "CalBoxed**"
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
-- Lengths: [ Arg
--              { argCName = "n_boxes"
--              , argType = TBasicType TSize
--              , argCType = Just "gsize*"
--              , direction = DirectionOut
--              , mayBeNull = False
--              , argDoc = Documentation {rawDocText = Nothing, sinceVersion = Nothing}
--              , argScope = ScopeTypeInvalid
--              , argClosure = -1
--              , argDestroy = -1
--              , argCallerAllocates = False
--              , argCallbackUserData = False
--              , transfer = TransferEverything
--              }
--          ]
-- returnType: Just
--               (TCArray False (-1) 0 (TInterface (Name {namespace = "Cal", name = "Boxed"})))
-- throws : False
-- Skip return : False

foreign import ccall "cal_peek_boxes" cal_peek_boxes :: 
    Ptr FCT.CSize ->                        -- n_boxes : TBasicType TSize
    Ptr (Ptr Cal.Boxed.Boxed) ->            -- corners : TCArray False 4 (-1) (TInterface (Name {namespace = "Cal", name = "Boxed"}))
    IO (Ptr Cal.Boxed.Boxed)

-- | /No description available in the introspection data./
peekBoxes ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    m (([Cal.Boxed.Boxed], [Cal.Boxed.Boxed]))
peekBoxes  = liftIO $ do
    nBoxes <- callocMem :: IO (Ptr FCT.CSize)
    corners <- callocMem :: IO (Ptr (Ptr Cal.Boxed.Boxed))
    result <- cal_peek_boxes nBoxes corners
    nBoxes' <- peek nBoxes
    maybeResult <- convertIfNonNull result $ \result' -> do
        result'' <- (unpackBoxedArrayWithLength 16 nBoxes') result'
        result''' <- mapM (wrapBoxed Cal.Boxed.Boxed) result''
        return result'''
    corners' <- peek corners
    corners'' <- (unpackBoxedArrayWithLength 16 4) corners'
    corners''' <- mapM (wrapBoxed Cal.Boxed.Boxed) corners''
    freeMem nBoxes
    freeMem corners
    result' <- checkUnexpectedNothing "peekBoxes" $ return maybeResult
    return (result', corners''')

