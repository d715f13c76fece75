# How build/ is configured: the same by scripts/build, scripts/generate and
# scripts/test, which source this (it is no command of its own), so that
# what one of them built the next reuses. A cache setting one gave and
# another did not would change every compile command, and the next run
# would build the whole library again.
#
# Warnings are errors (CORVANE_WERROR): the library, the command and every
# test program build without one with Debian 12's compilers, which
# scripts/install-deps installs. A newer compiler may warn of its own: give
# -DCORVANE_WERROR=OFF to scripts/build, or configure a build folder of
# your own. Nothing reads the debug information of build/, so it is
# compiled without (the same code, a fifth less compile time); the test
# programs' own sources are compiled with -O1 (CORVANE_TEST_FLAGS: they
# are the tests, not what they test), which takes about 40 % less
# processor time. The sanitizer build of scripts/test (build-asan/) keeps
# the line tables its reports are symbolized from.
# shellcheck disable=SC2034 # read by the scripts that source this
build_flags=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_WERROR=ON
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" "-DCORVANE_TEST_FLAGS=-O1;-g0")
