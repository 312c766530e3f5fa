# A Wine prefix of the test's own, and its server stopped at the end.
#
# Wine runs one server per prefix, and that server's first program decides
# which display its windows go to: tests that shared a prefix could neither
# run side by side nor stop their server without stopping another's (a
# bare `wineserver -k` ends whichever server WINEPREFIX names, the user's
# default one when it is unset). So every Wine test runs in a prefix of its
# own and stops only that prefix's server.
#
# Making a prefix takes Wine several seconds; one made once per test run
# (TAVRELLE_WINE_TEMPLATE, tests/win32/make_wine_template.sh) is linked
# into place instead, file by file, in a moment. Wine replaces the registry
# files rather than writing into them, but they are copied all the same so
# that nothing a test does can reach the template. Without a template, or
# where it cannot be linked (on another file system than the test's
# folder), Wine makes the prefix on first use.
OWN_WINE_PREFIX=""

# Makes the prefix in the folder given and points WINEPREFIX at it.
use_own_wine_prefix() {
  OWN_WINE_PREFIX="$1/wine"
  local template=${TAVRELLE_WINE_TEMPLATE:-} registry
  if [ -n "$template" ] && [ -f "$template/system.reg" ]; then
    if cp -al "$template" "$OWN_WINE_PREFIX" 2>/dev/null; then
      for registry in "$template"/*.reg; do
        cp --remove-destination "$registry" "$OWN_WINE_PREFIX/"
      done
    else
      rm -rf "$OWN_WINE_PREFIX"
    fi
  fi
  export WINEPREFIX="$OWN_WINE_PREFIX"
}

# Stops the server of the prefix use_own_wine_prefix made, if one runs, and
# waits until it has gone, so that its folder can be removed.
stop_own_wine() {
  [ -n "$OWN_WINE_PREFIX" ] || return 0
  WINEPREFIX="$OWN_WINE_PREFIX" wineserver -k 2>/dev/null || true
  WINEPREFIX="$OWN_WINE_PREFIX" wineserver -w 2>/dev/null || true
}
