# install_missing PACKAGE...: Debian's packages the Python scripts need.
# In CI, as root, they are installed; elsewhere the script says which and
# ends with status 2. Sourced by test.sh and test-venv.sh.
install_missing() {
  [ $# -gt 0 ] || return 0
  if [ "${CI:-}" = true ] && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "python: installing $*"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "$@"
  else
    echo "python: missing $*: apt-get install $*" >&2
    exit 2
  fi
}
