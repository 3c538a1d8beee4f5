#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's .ts files are as lupdate makes them from the sources, and every message in them
# is translated: a string added to the window without its translations fails here.
# Usage: translations_current.sh LUPDATE SOURCE_DIR
set -eu
lupdate=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/ui" "$work/ui"
# The same command that updates them: lupdate -no-obsolete -locations none ui -ts ui/translations/*.ts
(cd "$work" && "$lupdate" -silent -no-obsolete -locations none ui -ts ui/translations/*.ts)
status=0
for ts in "$source"/ui/translations/*.ts; do
    name=$(basename "$ts")
    if ! cmp -s "$ts" "$work/ui/translations/$name"; then
        echo "lupdate changes $name:"
        diff -u "$ts" "$work/ui/translations/$name" | head -40
        status=1
    fi
    if grep -n -e 'type="unfinished"' -e 'type="vanished"' -e 'type="obsolete"' "$ts"; then
        echo "$name has messages left to translate"
        status=1
    fi
done
exit $status
