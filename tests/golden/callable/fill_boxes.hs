-- Args: [ Arg
--           { argCName = "boxes"
--           , argType = TCArray
--                         False
--                         (-1)
--                         1
--                         (TInterface (Name {namespace = "Cal", name = "Boxed"}))
--           , argCType = Just "CalBoxed*"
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
--           { argCName = "n_boxes"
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
--              { argCName = "n_boxes"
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

foreign import ccall "cal_fill_boxes" cal_fill_boxes :: 
    Ptr Cal.Boxed.Boxed ->                  -- boxes : TCArray False (-1) 1 (TInterface (Name {namespace = "Cal", name = "Boxed"}))
    FCT.CSize ->                            -- n_boxes : TBasicType TSize
    IO ()

-- | /No description available in the introspection data./
fillBoxes ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Cal.Boxed.Boxed]
    -> m ([Cal.Boxed.Boxed])
fillBoxes boxes = liftIO $ do
    let nBoxes = fromIntegral $ P.length boxes
    boxes' <- SP.callocBytes (P.length boxes P.* 16)
    cal_fill_boxes boxes' nBoxes
    boxes'' <- (gi'wrapBoxedBlock 16 Cal.Boxed.Boxed nBoxes) boxes'
    freeMem boxes'
    mapM_ touchManagedPtr boxes
    return boxes''


gi'wrapBoxedBlock size constructor count block =
    P.mapM wrap [0 .. P.fromIntegral count P.- 1]
  where
    wrap i = do
        shell <- SP.callocBoxedBytes size
        P.mapM_ (\o -> (peek (block `FP.plusPtr` (i P.* size P.+ o)) :: P.IO DW.Word8) P.>>= poke (shell `FP.plusPtr` o)) [0 .. size P.- 1]
        wrapBoxed constructor shell
