#!/bin/sh
# Runs one test binary against a real Secret Service of its own: a private D-Bus session with an unlocked
# gnome-keyring, in a throw-away HOME so that no keyring of the user is touched.
#   anahtarlik-oturumu.sh DBUS_RUN_SESSION GNOME_KEYRING_DAEMON TEST_BINARY GTEST_FILTER
# The throw-away HOME and runtime folder are set before the bus starts: the bus hands them to whatever it starts
# on demand (the keyring's own service file), which must find the unlocked daemon's control socket there and not
# start a second, empty daemon under the caller's HOME.
if [ "${1:-}" != ic ]; then
  d=$(mktemp -d) || exit 1
  trap 'rm -rf "$d"' EXIT
  export HOME="$d" XDG_DATA_HOME="$d/data" XDG_CACHE_HOME="$d/cache" XDG_CONFIG_HOME="$d/config" XDG_RUNTIME_DIR="$d/run"
  unset DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL
  mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR" || exit 1
  bus="$1"
  shift
  "$bus" -- sh "$0" ic "$@"
  exit $?
fi
shift
printf %s talbr-test | "$1" --unlock --components=secrets >/dev/null || exit 1
# The login keyring's label, asked of the daemon on the bus.
koleksiyon() {
  gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets/collection/login \
    --method org.freedesktop.DBus.Properties.Get org.freedesktop.Secret.Collection Label
}
# The daemon takes its name on the bus a moment after it answers, and a write before its login keyring is there
# would ask for a keyring to be made (a prompt, which fails here). Waits for both, 30 s at most; asking the bus
# whether the name has an owner starts nothing.
n=0
until gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null | grep -q true &&
      koleksiyon >/dev/null 2>&1
do
  n=$((n + 1))
  if [ "$n" -gt 300 ]; then
    echo "the login keyring did not appear on the session bus" >&2
    koleksiyon >&2
    exit 1
  fi
  sleep 0.1
done
TALBR_ANAHTARLIK_ENTEGRASYON=1 "$2" "--gtest_filter=$3"
