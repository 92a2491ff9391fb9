#!/bin/sh
# The engine's folders form layers: a file may include its own folder and the folders of
# lower layers, never a higher or a sibling one; engine/core includes neither SDL nor
# Box2D. Layers, bottom up (the shell runs the platform's window):
#   core | physics gfx audio | anim ads ui | platform | shell
set -eu
cd "$1"
find engine -name '*.h' -o -name '*.cpp' | sort | xargs awk '
BEGIN {
    split("core:0 physics:1 gfx:1 audio:1 anim:2 ads:2 ui:2 platform:3 shell:4", pairs, " ")
    for (i in pairs) { split(pairs[i], kv, ":"); layer[kv[1]] = kv[2] }
    bad = 0
}
FNR == 1 {
    split(FILENAME, parts, "/")
    from = parts[2]
    if (!(from in layer) && !(from in told)) {
        print "engine/" from " has no layer in tests/tools/check_layers.sh"
        told[from] = 1
        bad = 1
    }
}
/^[ \t]*#[ \t]*include[ \t]*"engine\/[a-z_]+\// {
    to = $0
    sub(/^[^"]*"engine\//, "", to)
    sub(/\/.*/, "", to)
    if (to != from && (!(to in layer) || !(from in layer) || layer[to] >= layer[from])) {
        print FILENAME ":" FNR ": engine/" from " may not include engine/" to
        bad = 1
    }
}
from == "core" && /^[ \t]*#[ \t]*include[ \t]*[<"](SDL|box2d\/)/ {
    print FILENAME ":" FNR ": engine/core may not include SDL or Box2D"
    bad = 1
}
END { exit bad }
'
