#!/usr/bin/env bash
# scripts/setup on a machine whose Node.js is too old for the build (Debian 12's own is 18.20): it stops before it
# installs anything, with one line naming the version needed. Stand-ins on PATH play node, apt-cache, apt-get, npm
# and sudo; the last three only leave a mark, which must never appear.
# Usage: kurulum_node.sh [ignored: the program path the smoke run passes]
set -uo pipefail
KOK="$(cd "$(dirname "$0")/../.." && pwd)"
GECICI="$(mktemp -d /tmp/talbr-kurulum-node.XXXXXX)"
trap 'rm -rf "$GECICI"' EXIT
BASARISIZ=0
gec() { echo "PASS $*"; }
kal() {
  echo "FAIL $*"
  BASARISIZ=1
}

IZ="$GECICI/iz"
# A folder of stand-ins: node reports $NODE_SURUMU, apt-cache offers $APT_ADAYI, the installers leave a mark.
yedek_dizin() {
  local d="$GECICI/$1"
  mkdir -p "$d"
  printf '#!/bin/sh\necho "$NODE_SURUMU"\n' >"$d/node"
  printf '#!/bin/sh\nprintf "nodejs:\\n  Installed: (none)\\n  Candidate: %%s\\n" "$APT_ADAYI"\n' >"$d/apt-cache"
  for k in apt-get npm sudo; do printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$k" "$IZ" >"$d/$k"; done
  chmod +x "$d"/*
  echo "$d"
}
YOL="$(yedek_dizin tam):$PATH"

# Which versions the check lets through.
while read -r surum beklenen; do
  NODE_SURUMU="$surum" PATH="$YOL" "$KOK/scripts/node-surumu" 2>/dev/null
  rc=$?
  if { [ "$beklenen" = yeter ] && [ "$rc" -eq 0 ]; } || { [ "$beklenen" = eski ] && [ "$rc" -eq 1 ]; }; then
    gec "node $surum: $beklenen"
  else
    kal "node $surum: expected $beklenen, status $rc"
  fi
done <<'TABLO'
v18.20.4 eski
v20.18.3 eski
v20.19.0 yeter
v20.20.2 yeter
v21.7.3 eski
v22.11.0 eski
v22.12.0 yeter
v24.1.0 yeter
garbage eski
TABLO

# Debian 12's Node: setup stops at once, one line, nothing installed.
rm -f "$IZ"
cikti="$(NODE_SURUMU=v18.20.4 PATH="$YOL" "$KOK/scripts/setup" 2>"$GECICI/hata")"
rc=$?
hata="$(cat "$GECICI/hata")"
if [ "$rc" -ne 0 ] && [ -z "$cikti" ] && [ "$(wc -l <<<"$hata")" -eq 1 ] &&
  grep -q 'is v18.20.4 .*Node.js 20.19 or later .* is needed: the front end.s build (vite 8) needs it' <<<"$hata" &&
  [ ! -e "$IZ" ]; then
  gec "setup with Node 18.20.4 stops at once: $hata"
else
  kal "setup with Node 18.20.4: status $rc, said: $cikti / $hata; installers called: $(cat "$IZ" 2>/dev/null)"
fi

# No Node at all: setup would take Debian's, so the candidate apt offers is checked first. The PATH holds the
# stand-ins and the few tools the scripts use, but no node.
ARAC="$GECICI/arac"
mkdir -p "$ARAC"
cp "$GECICI/tam/apt-cache" "$GECICI/tam/apt-get" "$GECICI/tam/npm" "$GECICI/tam/sudo" "$ARAC/"
for a in bash sh sed head dirname cat; do ln -s "$(command -v "$a")" "$ARAC/$a"; done
rm -f "$IZ"
hata="$(APT_ADAYI=18.20.4+dfsg-1~deb12u2 PATH="$ARAC" "$KOK/scripts/setup" 2>&1 >/dev/null)"
rc=$?
if [ "$rc" -ne 0 ] && [ "$(wc -l <<<"$hata")" -eq 1 ] && grep -q 'apt would install Node.js 18.20.4+dfsg-1~deb12u2' <<<"$hata" &&
  [ ! -e "$IZ" ]; then
  gec "setup without Node, apt offering 18.20.4: stops at once"
else
  kal "setup without Node: status $rc, said: $hata; installers called: $(cat "$IZ" 2>/dev/null)"
fi
APT_ADAYI=22.12.0-1nodesource1 PATH="$ARAC" "$KOK/scripts/node-surumu" && gec "apt offering 22.12: no objection" ||
  kal "apt offering 22.12 was refused"

exit "$BASARISIZ"
