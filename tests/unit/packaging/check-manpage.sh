#!/usr/bin/env bash
# check-manpage.sh <page.1.gz>: the manual page formats without a single
# groff warning (every warning category on), in UTF-8.
set -euo pipefail
page=${1:?manual page}
warnings=$(zcat -f "$page" | groff -k -man -ww -z -Tutf8 2>&1 >/dev/null)
if [[ -n "$warnings" ]]; then
  echo "$page: groff warns:" >&2
  echo "$warnings" >&2
  exit 1
fi
# The page has the sections a manual page is read for.
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS"; do
  zcat -f "$page" | grep -qx "\.SH \"\?$section\"\?" || { echo "$page: no $section section" >&2; exit 1; }
done
