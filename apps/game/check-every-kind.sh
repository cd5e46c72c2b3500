#!/bin/sh
# Reads the coverage files of the play fixture's runs (<run>/coverage: `family kind count` lines,
# every registered kind of each family listed, the ones never met with 0) and checks that every
# kind of every family was met at least once in one of the runs, except the kinds of the list of
# kinds no bundled play can reach (`family kind  reason` lines; # starts a comment).
#   check-every-kind.sh <play fixture folder> <unreachable list>
set -eu
work=$1; list=$2
files=$(ls "$work"/*/coverage 2>/dev/null || true)
[ -n "$files" ] || { echo "check-every-kind: no coverage file in $work (the play fixture did not run)"; exit 1; }
[ -f "$list" ] || { echo "check-every-kind: no list $list"; exit 1; }
# shellcheck disable=SC2086
awk '
  FNR == 1 { file++ }
  file == 1 { sub(/\r$/, ""); if ($0 ~ /^[ \t]*(#|$)/) next
              if (NF < 3) { print "check-every-kind: " FILENAME ":" FNR ": no reason given: " $0; bad = 1; next }
              listed[$1 " " $2] = 1; next }
  NF == 3 && $3 ~ /^[0-9]+$/ { key = $1 " " $2; count[key] += $3; if (!(key in seen)) { seen[key] = 1; order[++n] = key } }
  END {
    for (i = 1; i <= n; i++) {
      key = order[i]; split(key, part, " "); fam = part[1]
      total[fam]++; if (count[key] > 0) met[fam]++
      if (count[key] == 0 && !(key in listed)) { missing[fam] = missing[fam] " " part[2]; fail = 1 }
      if (count[key] > 0 && (key in listed)) print "check-every-kind: listed as unreachable but met: " key
    }
    for (fam in total) printf "check-every-kind: %s %d of %d met\n", fam, met[fam], total[fam]
    for (fam in missing) print "check-every-kind: " fam " never met:" missing[fam]
    if (bad || fail) exit 1
  }
' "$list" $files
