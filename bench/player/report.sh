# Sourced by the player benchmarks: collecting measurements and printing the
# result table. Measurements are lines "LABEL KEY VALUE" in $results.

# record LABEL: reads the probe's key=value lines and files them under LABEL.
record() {
  local label=$1 line
  while IFS= read -r line; do echo "$label ${line%%=*} ${line#*=}" >>"$results"; done
}

# median LABEL KEY: the median of the values filed, or "n/a" when none.
median() {
  awk -v label="$1" -v key="$2" '$1 == label && $2 == key { print $3 }' "$results" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# spread LABEL KEY: "min-max" of the values filed, or "n/a" when none.
spread() {
  awk -v label="$1" -v key="$2" '$1 == label && $2 == key { print $3 }' "$results" | sort -n |
    awk 'NR == 1 { lo = $1 } { hi = $1 } END { if (NR == 0) print "n/a"; else print lo "-" hi }'
}

# count LABEL KEY: how many values were filed.
count() { awk -v label="$1" -v key="$2" '$1 == label && $2 == key' "$results" | wc -l; }

# verdict CONDITION: "ok" or "MISSED" by an awk condition over numbers, "n/a"
# when a value is missing.
verdict() {
  case $1 in *n/a*) echo "n/a"; return ;; esac
  awk "BEGIN { print ($1) ? \"ok\" : \"MISSED\" }"
}

# calc EXPRESSION: an awk expression over numbers, one decimal; "n/a" when
# a value in it is missing.
calc() {
  case $1 in *n/a*) echo "n/a"; return ;; esac
  awk "BEGIN { printf \"%.1f\", $1 }"
}

# shown LABEL KEY: "median [min-max]" of the values filed, for a table cell.
shown() { echo "$(median "$1" "$2") [$(spread "$1" "$2")]"; }

# ratio A B: A / B to two decimals, so a figure at its target is not rounded onto it.
ratio() {
  case "$1 $2" in *n/a*) echo "n/a"; return ;; esac
  awk "BEGIN { printf \"%.2f\", $1 / $2 }"
}

table_header() {
  echo
  echo "== $1   (median [min-max] of runs; $(uptime | sed 's/.*load average/load average/'))"
  printf '%-46s %22s %22s  %-22s %s\n' what Tavio Audacious target verdict
}
table_row() { printf '%-46s %22s %22s  %-22s %s\n' "$@"; }
