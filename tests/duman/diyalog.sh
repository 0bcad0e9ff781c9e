#!/usr/bin/env bash
# Native file dialogs: the file commands wait on a worker while GTK's chooser is driven on the GUI thread
# (talbr_gtk_diyalog, built beside the program).
# Usage: diyalog.sh path/to/tallowbracken
set -uo pipefail
. "$(dirname "$0")/ortak.bash"
duman_hazirla "$@"

duman_programi_kos talbr_gtk_diyalog "dialog test"
