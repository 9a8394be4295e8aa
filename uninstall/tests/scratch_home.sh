# Shared by the install tests: a work folder ($work), removed at exit, that holds the prefix to install
# into ($prefix) and the user's folders, and fail(), which ends the test with its reason.
#
# Sourced by a test script with a word for its work folder's name as the argument.
work=$(mktemp -d "${TMPDIR:-/tmp}/cutrix-$1-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The user's folders lie in the work folder, so that nothing of this machine's user is touched.
export HOME=$work/home
export XDG_RUNTIME_DIR=$work/run
export CUTRIX_SERIAL_DIR=$work/no-serial-ports
unset XDG_DATA_HOME XDG_CONFIG_HOME DESTDIR
mkdir -p "$HOME" "$CUTRIX_SERIAL_DIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
