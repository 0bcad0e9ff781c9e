#!/usr/bin/env bash
# File drops: another process drags a file onto a window that takes drops in the core (talbr_gtk_birakma,
# built beside the program); the core gets the path, the page sees nothing.
# Usage: birakma.sh path/to/tallowbracken
set -uo pipefail
. "$(dirname "$0")/ortak.bash"
duman_hazirla "$@"

duman_programi_kos talbr_gtk_birakma "drop test"
