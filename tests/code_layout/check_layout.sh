#!/bin/sh
# Checks layout rules of the sources under <root>/src and prints a hint per hit:
#   - SQL text built by concatenation: a string literal that starts with SELECT, DELETE, UPDATE or
#     INSERT with a '+' right after or before it; a variable named ...sql... assigned with a '+' or
#     appended with something that is not a literal; a criteria text ending in "= '" joined with '+';
#     an SQL literal with a {} or %s hole.
#   - the subsystem layout: a subsystem folder src/<subsystem>/ holds engine/ (plain C++), windows/
#     (Qt) and tools/ (build-time programs) besides its CMakeLists.txt and README.md, nothing else.
#   - a Qt include in engine code (platform/jet, platform/vb, every engine/ and tools/ folder), Qt
#     linked by a pz_engine(...) call or in platform/jet or platform/vb, and an engine that includes
#     a Qt platform layer (only platform/jet and platform/vb).
#   - an include that runs back up the layers: subsystems stand in the order of $ORDER below; an
#     engine includes engines of its own subsystem or of one before it, never windows; windows include
#     any engine and the windows of their own subsystem or of one before it; the platform layers
#     include each other and the palette engine only.
#   - qDebug() anywhere in src.
#   - findChildren, findChild or qobject_cast of a class of src whose declaration lacks Q_OBJECT.
# Comments and the inside of other literals are not looked at. A line that must stay as it is (an
# identifier quoted by the database layer, say) carries the comment "layout-check: allow <reason>".
# Usage: check_layout.sh <root>   (exit 0 when clean, 1 when there are hits, 2 on bad usage)
set -u

root=${1:-}
if [ -z "$root" ] || [ ! -d "$root/src" ]; then
    echo "usage: $0 <folder holding src/>" >&2
    exit 2
fi
cd "$root" || exit 2

hits=$(mktemp)
trap 'rm -f "$hits"' EXIT

# Prints "<file>\t<line>\t<code>" for every line of the given files: comments removed, inside string
# and character literals every character other than letters, digits, blank and ' = % { } ? * , . : < >
# replaced by '_' (so a '+' or '(' inside a literal never counts), raw strings included.
mask() {
    awk '
    function keep(s) { gsub(/[^A-Za-z0-9 '\''=%{}?*,.:<>]/, "_", s); return s }
    FNR == 1 { block = 0; raw = 0 }
    {
        line = $0; n = length(line); out = ""; i = 1
        if (index(line, "layout-check: allow") > 0) { allowed = 1 } else { allowed = 0 }
        while (i <= n) {
            if (raw) {
                close_at = index(substr(line, i), ")" delim "\"")
                if (close_at == 0) { lit = lit keep(substr(line, i)) " "; i = n + 1; continue }
                lit = lit keep(substr(line, i, close_at - 1))
                out = out "\"" lit "\""; raw = 0
                i += close_at + length(delim) + 1
                continue
            }
            if (block) {
                if (substr(line, i, 2) == "*/") { block = 0; out = out " "; i += 2 } else i++
                continue
            }
            c = substr(line, i, 1); two = substr(line, i, 2)
            if (two == "//") break
            if (two == "/*") { block = 1; i += 2; continue }
            if (c == "\"") {
                prev = substr(out, length(out), 1)
                if (prev == "R") {
                    open_at = index(substr(line, i + 1), "(")
                    if (open_at > 0) {
                        delim = substr(line, i + 1, open_at - 1)
                        raw = 1; lit = ""; i = i + open_at + 1
                        continue
                    }
                }
                j = i + 1; lit = ""
                while (j <= n) {
                    d = substr(line, j, 1)
                    if (d == "\\") { lit = lit "_"; j += 2; continue }
                    if (d == "\"") break
                    lit = lit d; j++
                }
                out = out "\"" keep(lit) "\""; i = j + 1
                continue
            }
            if (c == "'\''") {
                prev = substr(out, length(out), 1)
                if (prev ~ /[0-9]/) { i++; continue }          # digit separator 1'\''000
                j = i + 1
                while (j <= n) {
                    d = substr(line, j, 1)
                    if (d == "\\") { j += 2; continue }
                    if (d == "'\''") break
                    j++
                }
                out = out "'\''c'\''"; i = j + 1
                continue
            }
            out = out c; i++
        }
        if (!allowed) printf "%s\t%d\t%s\n", FILENAME, FNR, out
    }' "$@"
}

# hint <file> <line> <text>
hint() {
    printf '%s:%s: %s\n' "$1" "$2" "$3" >> "$hits"
    printf '    %s\n' "$(sed -n "$2p" "$1" | sed 's/^[[:space:]]*//')" >> "$hits"
}

# report <masked stream> <regex> <text>
report() {
    printf '%s\n' "$1" | grep -E -- "$2" | while IFS="$(printf '\t')" read -r file line code; do
        hint "$file" "$line" "$3"
    done
}

# The subsystems from the bottom layer up (src/CMakeLists.txt adds them in this order).
ORDER="palette database shell hydraulics pipe_sizing flowline_cost diagram editor diagram_events systems renumber import export app"

is_engine_file() {
    case "$1" in
        src/platform/jet/*|src/platform/vb/*) return 0 ;;
        src/platform/*) return 1 ;;
        src/*/engine/*|src/*/tools/*) return 0 ;;
    esac
    return 1
}

files=$(find src -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.h' -o -name '*.hpp' \) | sort)
[ -n "$files" ] || exit 0
# shellcheck disable=SC2086
masked=$(mask $files)
# The database layer is the one place that composes SQL: from identifiers it checks against the table
# definition and quotes, with every value bound. The SQL checks read every other file.
sql_files=$(printf '%s\n' $files | grep -v '^src/platform/jet/' || true)
# shellcheck disable=SC2086
masked_sql=$( [ -n "$sql_files" ] && mask $sql_files )

SQL='"[ ]*(SELECT|DELETE|UPDATE|INSERT)( [^"]*)?"'
report "$masked_sql" "$SQL[ )]*\+" "SQL text joined with '+': bind the values as parameters (criteria, sources)"
report "$masked_sql" "\+[ (]*$SQL" "SQL text joined with '+': bind the values as parameters (criteria, sources)"
report "$masked_sql" "\"[ ]*(SELECT|DELETE|UPDATE|INSERT) [^\"]*(\{[0-9]*\}|%s)" "SQL text with a hole filled by formatting: bind the values as parameters"
report "$masked_sql" "	[^	]*\b[A-Za-z0-9_]*([Ss][Qq][Ll])[A-Za-z0-9_]*[ ]*(=[^=][^;]*\+|\+=[ ]*[^\" ])" "SQL text built by concatenation in a variable: bind the values as parameters"
report "$masked_sql" "([=<>]|LIKE)[ ]*'\"[ )]*\+" "criteria text with a value joined in: use eq(...) and the other criteria with bound values"
report "$masked" "	[^	]*\bqDebug[ ]*\(" "qDebug() is no error handling: raise the error or report it to the user"

# Qt in engine files.
printf '%s\n' "$masked" | grep -E "	[ ]*#[ ]*include[ ]*[<\"]Q" | while IFS="$(printf '\t')" read -r file line code; do
    if is_engine_file "$file"; then
        hint "$file" "$line" "Qt include in engine code: engines use the standard library, platform/jet, platform/vb and the engines below them"
    fi
done
for f in src/platform/jet/CMakeLists.txt src/platform/vb/CMakeLists.txt; do
    [ -f "$f" ] || continue
    sed 's/#.*//' "$f" | grep -n -E 'Qt6?::|find_package[ ]*\([ ]*Qt' | while IFS=: read -r line rest; do
        hint "$f" "$line" "engine folder linked with Qt: engines must not link Qt"
    done
done
for f in src/*/CMakeLists.txt; do
    [ -f "$f" ] || continue
    sed 's/#.*//' "$f" | awk '/pz_engine[ ]*\(/ { on = 1 } on && /Qt6?::/ { print NR } on && /\)[ ]*$/ { on = 0 }' | while read -r line; do
        hint "$f" "$line" "engine linked with Qt: engines must not link Qt"
    done
done

# The shape of every subsystem folder.
for dir in src/*/; do
    sub=${dir#src/}; sub=${sub%/}
    [ "$sub" = platform ] && continue
    case " $ORDER " in
        *" $sub "*) ;;
        *) printf 'src/%s:1: %s\n' "$sub" "a folder that is no subsystem: add it to the layers (ORDER in this check, src/CMakeLists.txt) or move its files into one" >> "$hits"
           printf '    %s\n' "$sub/" >> "$hits" ;;
    esac
    for entry in "$dir"*; do
        [ -e "$entry" ] || continue
        name=${entry##*/}
        case "$name" in
            engine|windows|tools|CMakeLists.txt|README.md) ;;
            *) [ "$sub" = app ] && continue
               printf 'src/%s/%s:1: %s\n' "$sub" "$name" "outside engine/ and windows/: a subsystem keeps its code in engine/ (plain C++) and windows/ (Qt)" >> "$hits"
               printf '    %s\n' "$name" >> "$hits" ;;
        esac
    done
done

# Includes that run back up the layers: one awk pass over every quoted include with a folder.
# shellcheck disable=SC2086
grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' $files /dev/null | grep -v 'layout-check: allow' |
awk -v order="$ORDER" '
    BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
    {
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
        target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
        split(file, f, "/"); from_sub = f[2]; from_half = f[3]
        if (split(target, t, "/") < 2) next
        to_sub = t[1]; to_half = t[2]
        if (to_sub != "platform" && !(to_sub in rank)) next
        why = ""
        if (from_sub == "platform") {
            if (to_sub != "platform" && to_sub "/" to_half != "palette/engine")
                why = "the platform layers include each other and the palette engine only"
        } else if (from_sub == "app") {
        } else if (to_sub == "platform") {
            if ((from_half == "engine" || from_half == "tools") && to_half != "jet" && to_half != "vb")
                why = "engine code includes a Qt platform layer: engines use platform/jet and platform/vb only"
        } else if (from_half == "engine" || from_half == "tools") {
            if (to_half != "engine") why = "engine code includes a window: engines include engines only"
            else if (rank[to_sub] > rank[from_sub]) why = "include runs back up: " to_sub " stands above " from_sub " (order: " order ")"
        } else if (from_half == "windows") {
            if (to_half == "windows" && rank[to_sub] > rank[from_sub])
                why = "include runs back up: " to_sub " stands above " from_sub " (order: " order ")"
        }
        if (why != "") printf "%s\t%s\t%s\n", file, line, why
    }' | while IFS="$(printf '\t')" read -r file line why; do
    hint "$file" "$line" "$why"
done

# Meta-object look-ups (findChildren, findChild, qobject_cast) of a class declared under src whose
# declaration has no Q_OBJECT: without a meta-object of its own the look-up takes every object of
# its base class for one of it.
TAB="$(printf '\t')"
printf '%s\n' "$masked" | grep -E "	[^	]*\b(findChildren|findChild|qobject_cast)[ ]*<" | while IFS="$TAB" read -r file line code; do
    printf '%s\n' "$code" | sed 's/"[^"]*"//g' | grep -oE "\b(findChildren|findChild|qobject_cast)[ ]*<[ ]*(const[ ]+)?[A-Za-z0-9_:]+" |
        sed -E 's/.*<[ ]*(const[ ]+)?//; s/.*:://' | sort -u | while read -r cls; do
        decl=$(printf '%s\n' "$masked" | grep -E "	[ ]*(class|struct)[ ]+$cls([ ]+final)?[ ]*(:([^:;][^;]*)?|\{[^;]*)?$" | head -n 1)
        [ -n "$decl" ] || continue
        decl_file=$(printf '%s\n' "$decl" | cut -f1)
        decl_line=$(printf '%s\n' "$decl" | cut -f2)
        if ! printf '%s\n' "$masked" | awk -F "$TAB" -v f="$decl_file" -v a="$decl_line" \
                '$1 == f && $2 >= a && $2 <= a + 3 { print $3 }' | grep -q '\bQ_OBJECT\b'; then
            hint "$file" "$line" "look-up by meta-object of $cls, which has no Q_OBJECT: it would match every object of its base class"
        fi
    done
done

if [ -s "$hits" ]; then
    cat "$hits"
    echo "code layout: $(grep -c '^src/' "$hits") problem(s)"
    exit 1
fi
echo "code layout: clean"
exit 0
