#!/usr/bin/env bash
# scripts/check-layers on small made-up trees: one that keeps the layers passes; each include
# that reaches up, quoted or in angle brackets, fails and is named.
#   check_layers_test.sh CHECK_LAYERS
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# tree <name>: a tree that keeps the layers, with system and Qt headers in angle brackets.
tree() {
    local t=$work/$1
    mkdir -p "$t"/src/core/base "$t"/src/core/growth "$t"/src/gui/platform "$t"/src/gui/growth \
        "$t"/src/gui/app "$t"/tests/core/growth
    printf '#pragma once\n#include <string>\n' >"$t"/src/core/base/cell.h
    printf '#include "core/base/cell.h"\n#include <core/base/cell.h>\n#include <vector>\n' \
        >"$t"/src/core/growth/sheet.h
    printf '#include <QWidget>\n#include <core/base/cell.h>\n' >"$t"/src/gui/platform/grid.h
    printf '#include <gui/platform/grid.h>\n#include "core/growth/sheet.h"\n' >"$t"/src/gui/growth/window.cpp
    printf '#include <gtest/gtest.h>\n#include <core/growth/sheet.h>\n' >"$t"/tests/core/growth/sheet_test.cpp
    printf '#include "gui/growth/window.h"\nw.Register(WindowId::Growth, "CalcInpt", Make);\n' \
        >"$t"/src/gui/app/program.cpp
    printf '#pragma once\n' >"$t"/src/gui/growth/window.h
    echo "$t"
}

# expect <status> <tree> [text]: check-layers on the tree exits with status (0 or not 0), and
# what it says holds the text.
expect() {
    local want=$1 t=$2 text=${3:-} said status=0
    said=$("$check" "$t" 2>&1) || status=$?
    if { [ "$want" = 0 ] && [ "$status" != 0 ]; } || { [ "$want" != 0 ] && [ "$status" = 0 ]; }; then
        echo "FAIL: ${t##*/}: check-layers exited $status; it said: $said"
        failures=$((failures + 1))
    elif [ -n "$text" ] && [[ "$said" != *"$text"* ]]; then
        echo "FAIL: ${t##*/}: \"$text\" not in: $said"
        failures=$((failures + 1))
    fi
}

expect 0 "$(tree good)" "every include keeps to its layer"

t=$(tree window-name)
printf 'void Open() { w.Show("CalcInpt"); }\n' >>"$t"/src/gui/growth/window.cpp
expect 1 "$t" 'the window name "CalcInpt" outside its registration'

t=$(tree angle-up)
printf '#include <gui/platform/grid.h>\n' >>"$t"/src/core/growth/sheet.h
expect 1 "$t" 'core/growth may not include "gui/platform/grid.h"'

t=$(tree angle-sibling)
mkdir -p "$t"/src/core/capital
printf '#include <core/growth/sheet.h>\n' >"$t"/src/core/capital/need.cpp
expect 1 "$t" 'core/capital may not include "core/growth/sheet.h"'

t=$(tree angle-base)
printf '  #  include <core/growth/sheet.h> // spaced\n' >>"$t"/src/core/base/cell.h
expect 1 "$t" 'core/base may not include "core/growth/sheet.h"'

t=$(tree angle-core-test)
printf '#include <gui/growth/window.h>\n' >>"$t"/tests/core/growth/sheet_test.cpp
expect 1 "$t" 'a core test includes "gui/growth/window.h"'

t=$(tree quoted-up)
printf '#include "gui/platform/grid.h"\n' >>"$t"/src/core/base/cell.h
expect 1 "$t" 'core/base may not include "gui/platform/grid.h"'

t=$(tree qt-in-core)
printf '#include <QString>\n' >>"$t"/src/core/growth/sheet.h
expect 1 "$t" "the core includes Qt"

[ "$failures" -eq 0 ] && echo "check-layers: every made-up tree judged right"
exit $((failures > 0))
