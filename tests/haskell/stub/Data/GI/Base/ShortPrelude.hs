-- The names the tested modules use unqualified: the monad of the wrappers
-- and the types of their arguments and results.
module Data.GI.Base.ShortPrelude
  ( IO
  , Int32
  , MonadIO
  , liftIO
  , return
  , ($)
  ) where

import Control.Monad.IO.Class (MonadIO, liftIO)
import Data.Int (Int32)
import Prelude (IO, return, ($))
