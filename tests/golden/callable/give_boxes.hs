-- Args: [ Arg
--           { argCName = "boxes"
--           , argType = TCArray
--                         False
--                         (-1)
--                         1
--                         (TInterface (Name {namespace = "Cal", name = "Boxed"}))
--           , argCType = Just "CalBoxed*"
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
--       , Arg
--           { argCName = "more"
--           , argType = TGArray (TInterface (Name {namespace = "Cal", name = "Boxed"}))
--           , argCType = Just "GArray*"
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
--           { argCName = "filled"
--           , argType = TCArray
--                         False
--                         (-1)
--                         4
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
--           , transfer = TransferNothing
--           }
--       , Arg
--           { argCName = "n_filled"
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
--              { argCName = "n_filled"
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

foreign import ccall "cal_give_boxes" cal_give_boxes :: 
    Ptr Cal.Boxed.Boxed ->                  -- boxes : TCArray False (-1) 1 (TInterface (Name {namespace = "Cal", name = "Boxed"}))
    FCT.CSize ->                            -- n_boxes : TBasicType TSize
    Ptr (GArray Cal.Boxed.Boxed) ->         -- more : TGArray (TInterface (Name {namespace = "Cal", name = "Boxed"}))
    Ptr Cal.Boxed.Boxed ->                  -- filled : TCArray False (-1) 4 (TInterface (Name {namespace = "Cal", name = "Boxed"}))
    FCT.CSize ->                            -- n_filled : TBasicType TSize
    IO ()

-- | /No description available in the introspection data./
giveBoxes ::
    (B.CallStack.HasCallStack, MonadIO m) =>
    [Cal.Boxed.Boxed]
    -> [Cal.Boxed.Boxed]
    -> [Cal.Boxed.Boxed]
    -> m ([Cal.Boxed.Boxed])
giveBoxes boxes more filled = liftIO $ do
    let nFilled = fromIntegral $ P.length filled
    let nBoxes = fromIntegral $ P.length boxes
    boxes' <- mapM (unsafeManagedPtrGetPtr >=> newBoxed Cal.Boxed.Boxed >=> B.ManagedPtr.disownBoxed) boxes
    boxes'' <- packBlockArray 16 boxes'
    more' <- mapM (unsafeManagedPtrGetPtr >=> newBoxed Cal.Boxed.Boxed >=> B.ManagedPtr.disownBoxed) more
    more'' <- gi'packGArrayWith (packBlockArray 16) 16 more'
    filled' <- SP.callocBytes (P.length filled P.* 16)
    cal_give_boxes boxes'' nBoxes more'' filled' nFilled
    filled'' <- (unpackBoxedArrayWithLength 16 nFilled) filled'
    filled''' <- mapM (wrapBoxed Cal.Boxed.Boxed) filled''
    freeMem filled'
    mapM_ touchManagedPtr boxes
    mapM_ touchManagedPtr more
    mapM_ touchManagedPtr filled
    return filled'''


foreign import ccall "g_array_append_vals" gi'g_array_append_vals ::
    Ptr (GArray a) -> Ptr b -> CUInt -> IO (Ptr (GArray a))

gi'packGArrayWith pack size elements = do
    block <- pack elements
    array <- B.GArray.allocGArray (P.fromIntegral size)
    _ <- gi'g_array_append_vals array block (P.fromIntegral (P.length elements))
    freeMem block
    P.return array
