

-- | Copyright  : corvane authors
-- License    : LGPL-2.1
-- Maintainer : corvane maintainers

#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))
#define ENABLE_OVERLOADING
#endif

module GI.Gtk.Bare () where


-- Workaround for https://gitlab.haskell.org/ghc/ghc/-/issues/23239
#if MIN_VERSION_base(4,18,0)

#else

#endif


