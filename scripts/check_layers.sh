#!/usr/bin/env bash
# Checks that every source includes only what its layer may see, and that the layer table
# of ARCHITECTURE.md tells the truth:
#  - the layer order is read from that table (its rows "| N | `folder/` | ... |");
#  - every listed layer exists as a folder of src/, unless its row is marked "(planned)",
#    and a planned layer that exists has lost its mark too late: both fail;
#  - a folder includes only its own files and those of the folders below it;
#  - widget-free code (everything but app/, keyboard/ and the dialogs/, editor/, ui/
#    subfolders) includes no Qt Widgets or Print Support header and nothing of the
#    widget folders.
# Prints each offending include as FILE:LINE: reason and fails when there is one.
set -euo pipefail

SRC=${1:-$(dirname "$0")/../src}
ARCH=${2:-$SRC/../ARCHITECTURE.md}

LAYERS=()
PLANNED=()
while IFS= read -r row; do
    if [[ $row =~ ^\|[[:space:]]*[0-9]+[[:space:]]*\|[[:space:]]*\`([a-z_]+)/\` ]]; then
        LAYERS+=("${BASH_REMATCH[1]}")
        if [[ $row == *"(planned)"* ]]; then PLANNED+=("${BASH_REMATCH[1]}"); fi
    fi
done <"$ARCH"
if [ ${#LAYERS[@]} -eq 0 ]; then
    echo "check_layers: no layer table found in $ARCH" >&2
    exit 2
fi

rank_of() {
    local i
    for i in "${!LAYERS[@]}"; do
        if [ "${LAYERS[$i]}" = "$1" ]; then
            echo "$i"
            return
        fi
    done
    echo -1
}

is_widget_path() {
    case "$1" in
    app/* | keyboard/* | */dialogs/* | */editor/* | */ui/*) return 0 ;;
    *) return 1 ;;
    esac
}

# The class headers of the Qt modules that need a widget application.
declare -A WIDGET_HEADERS=()
for dir in /usr/include/qt6 /usr/include/*/qt6; do
    for module in QtWidgets QtPrintSupport; do
        [ -d "$dir/$module" ] || continue
        for header in "$dir/$module"/*; do
            WIDGET_HEADERS[$(basename "$header")]=1
        done
    done
done
if [ ${#WIDGET_HEADERS[@]} -eq 0 ]; then
    echo "check_layers: the Qt Widgets headers were not found" >&2
    exit 2
fi

violations=0
report() {
    echo "$1: $2"
    violations=$((violations + 1))
}

cd "$SRC"
for layer in "${LAYERS[@]}"; do
    planned=false
    for p in "${PLANNED[@]}"; do [ "$p" = "$layer" ] && planned=true; done
    if ! $planned && [ ! -d "$layer" ]; then
        report "ARCHITECTURE.md" "lists the layer $layer/, which does not exist (mark it \"(planned)\")"
    elif $planned && [ -d "$layer" ]; then
        report "ARCHITECTURE.md" "marks the layer $layer/ as planned, but it exists"
    fi
done

while IFS= read -r -d '' file; do
    file=${file#./}
    [ "$file" = main.cpp ] && continue
    folder=${file%%/*}
    rank=$(rank_of "$folder")
    if [ "$rank" -lt 0 ]; then
        report "$file" "lies in a folder that has no place in the layer order"
        continue
    fi
    widget_free=true
    is_widget_path "$file" && widget_free=false
    while IFS=: read -r line text; do
        if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            target=${BASH_REMATCH[1]}
            [[ $target == */* ]] || continue
            target_rank=$(rank_of "${target%%/*}")
            [ "$target_rank" -ge 0 ] || continue
            if [ "$target_rank" -gt "$rank" ]; then
                report "$file:$line" "includes $target from ${target%%/*}/, which sits above $folder/"
            elif $widget_free && is_widget_path "$target"; then
                report "$file:$line" "widget-free code includes the widget header $target"
            fi
        elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
            header=${BASH_REMATCH[1]}
            header=${header#QtWidgets/}
            header=${header#QtPrintSupport/}
            if $widget_free && [ -n "${WIDGET_HEADERS[$header]:-}" ]; then
                report "$file:$line" "widget-free code includes the Qt widget header <${BASH_REMATCH[1]}>"
            fi
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find . -name '*.cpp' -print0 -o -name '*.h' -print0)

if [ "$violations" -gt 0 ]; then
    echo "check_layers: $violations place(s) break the layer order or its description" >&2
    exit 1
fi
echo "check_layers: every include keeps to the layer order"
