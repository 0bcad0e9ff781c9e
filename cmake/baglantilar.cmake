# The credential store's integration test: the real Secret Service in a private D-Bus session with an unlocked
# gnome-keyring, in a throw-away HOME so that no keyring of the user is touched. Included after tests/ (it names
# the anahtarlik_test target). Where the tools are missing the test still runs and reports itself skipped.
find_program(TALBR_DBUS_RUN_SESSION dbus-run-session)
find_program(TALBR_GNOME_KEYRING gnome-keyring-daemon)

if(TALBR_DBUS_RUN_SESSION AND TALBR_GNOME_KEYRING)
  set(_talbr_anahtarlik_betik [=[
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
export HOME="$d" XDG_DATA_HOME="$d/data" XDG_CACHE_HOME="$d/cache" XDG_CONFIG_HOME="$d/config" XDG_RUNTIME_DIR="$d/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR" || exit 1
printf %s talbr-test | "$1" --unlock --components=secrets >/dev/null || exit 1
# The daemon answers before its login keyring is on the bus; a write before that would ask for a keyring to be
# made (a prompt, which fails here). Waits until the collection answers, 30 s at most.
n=0
until gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets/collection/login --method org.freedesktop.DBus.Properties.Get org.freedesktop.Secret.Collection Label >/dev/null 2>&1
do
  n=$((n + 1))
  if [ "$n" -gt 300 ]
  then
    echo "the login keyring did not appear on the session bus" >&2
    exit 1
  fi
  sleep 0.1
done
TALBR_ANAHTARLIK_ENTEGRASYON=1 "$2" "--gtest_filter=$3"
]=])
endif()
# One such test per binary: its name, target, test filter and label.
function(talbr_anahtarlik_testi ad hedef filtre etiket)
  if(TALBR_DBUS_RUN_SESSION AND TALBR_GNOME_KEYRING)
    add_test(NAME ${ad}
             COMMAND ${TALBR_DBUS_RUN_SESSION} -- sh -c "${_talbr_anahtarlik_betik}" sh ${TALBR_GNOME_KEYRING}
                     $<TARGET_FILE:${hedef}> "${filtre}")
  else()
    add_test(NAME ${ad} COMMAND ${hedef} "--gtest_filter=${filtre}")
    set_tests_properties(${ad} PROPERTIES ENVIRONMENT "TALBR_ANAHTARLIK_ENTEGRASYON=araclar-yok")
  endif()
  set_tests_properties(${ad} PROPERTIES
    LABELS ${etiket}
    TIMEOUT 120
    SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()
talbr_anahtarlik_testi(baglantilar_anahtarlik anahtarlik_test "baglantiAnahtarlik*" oracle)
talbr_anahtarlik_testi(git_anahtarlik git_dal_test "GitAnahtarlik*" git)

# SSH remotes against a real sshd on a loopback port, in a throw-away HOME (the test writes its known_hosts there).
add_test(NAME git_ssh
         COMMAND sh -c [=[d=$(mktemp -d) || exit 1; trap 'rm -rf "$d"' EXIT; HOME="$d" TALBR_SSH_ENTEGRASYON=1 "$1" "--gtest_filter=GitSsh*"]=]
                 sh $<TARGET_FILE:git_dal_test>)
set_tests_properties(git_ssh PROPERTIES LABELS git TIMEOUT 120 SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
