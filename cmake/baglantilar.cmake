# The credential store's integration tests: the real Secret Service in a private D-Bus session with an unlocked
# gnome-keyring (cmake/anahtarlik-oturumu.sh). Included after tests/ (it names the test targets).
# Where the tools are missing the test still runs and reports itself skipped.
find_program(TALBR_DBUS_RUN_SESSION dbus-run-session)
find_program(TALBR_GNOME_KEYRING gnome-keyring-daemon)

# One such test per binary: its name, target, test filter and label.
function(talbr_anahtarlik_testi ad hedef filtre etiket)
  if(TALBR_DBUS_RUN_SESSION AND TALBR_GNOME_KEYRING)
    add_test(NAME ${ad}
             COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/anahtarlik-oturumu.sh ${TALBR_DBUS_RUN_SESSION} ${TALBR_GNOME_KEYRING}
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
