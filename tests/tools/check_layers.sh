#!/bin/sh
# Include layers, as docs/engine.md writes them down.
#
# The engine's folders: a file may include its own folder and the folders of lower layers,
# never a higher or a sibling one; engine/core includes neither SDL nor Box2D. Layers,
# bottom up (the shell runs the platform's window):
#   core | physics gfx audio | anim ads buttons | platform | shell
#
# The game's folders sit on the engine, bottom up:
#   services | rules | player ape enemies | ui
# with the ties the game's singletons need listed below as named exceptions (a folder and
# the one header of another folder it may include); any other include of a higher or
# sibling game folder fails.
set -eu
cd "$1"
bad=0

find engine -name '*.h' -o -name '*.cpp' | sort | xargs awk '
BEGIN {
    split("core:0 physics:1 gfx:1 audio:1 anim:2 ads:2 buttons:2 platform:3 shell:4", pairs, " ")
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
' || bad=1

find services rules player ape enemies ui -name '*.h' -o -name '*.cpp' | sort | xargs awk '
BEGIN {
    split("services:0 rules:1 player:2 ape:2 enemies:2 ui:3", pairs, " ")
    for (i in pairs) { split(pairs[i], kv, ":"); layer[kv[1]] = kv[2] }
    # The named exceptions: FOLDER>HEADER.
    #   the ads gate goes on with the level flow after an ad, over the HUD black panel;
    #   the sound registry follows the settings volumes and the scene type music;
    #   the HUD refreshes when the score or the countdown changes;
    #   the board reset and the win are named actions over the ape, the hives and the player;
    #   the level flow asks the player for its death by the countdown;
    #   the power-up reads the ape, the ape falls on the player;
    #   a hit enemy shows its points, the clean-up zone removes coconuts.
    n = split("services>rules/ScoreManager.h services>ui/CanvasController.h " \
              "services>rules/GameManagerController.h services>ui/Setting.h " \
              "rules>ui/CanvasController.h rules>ape/Hive3Controller.h " \
              "rules>ape/HiveSwing1.h rules>ape/HiveSwing2.h rules>ape/KingGrumboController.h " \
              "rules>player/PlayerController.h player>ape/KingGrumboController.h " \
              "ape>player/PlayerController.h enemies>ui/HitFeedback.h enemies>ape/Coconut.h",
              allowed, " ")
    for (i = 1; i <= n; ++i) exception[allowed[i]] = 1
    bad = 0
}
FNR == 1 {
    split(FILENAME, parts, "/")
    from = parts[1]
}
/^[ \t]*#[ \t]*include[ \t]*"(services|rules|player|ape|enemies|ui)\// {
    header = $0
    sub(/^[^"]*"/, "", header)
    sub(/".*/, "", header)
    to = header
    sub(/\/.*/, "", to)
    if (to != from && layer[to] >= layer[from] && !((from ">" header) in exception)) {
        print FILENAME ":" FNR ": " from "/ may not include " header
        bad = 1
    }
}
END { exit bad }
' || bad=1

exit "$bad"
