#!/usr/bin/env bash
# Compiles the sample copies that latex_copies writes with xelatex, and fails on
# any error or on a character the fonts lack (which xelatex drops with only a
# line in its log).
set -euo pipefail
# Usage: compile.sh LATEX_COPIES TRANSLATIONS.ts
tool=$1
translations=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$tool" "$folder" "$translations"
cd "$folder"
status=0
for tex in fragments document fragments-zh_Hant document-zh_Hant; do
  if ! timeout 120 xelatex -interaction=nonstopmode -halt-on-error -no-shell-escape "$tex.tex" >/dev/null 2>&1; then
    echo "xelatex failed on $tex.tex:"
    grep -A5 '^!' "$tex.log" || tail -20 "$tex.log"
    status=1
  elif grep -q 'Missing character' "$tex.log"; then
    echo "$tex.tex: characters the fonts lack:"
    grep 'Missing character' "$tex.log" | sort | uniq
    status=1
  fi
done
exit $status
