#!/bin/sh
# The game's folders include one another one way only, from the top down:
# scenes/ builds the game from game/, which drives vehicle/, player/ and
# input/; extras/ stands beside them. A folder lower down reaches a higher
# one only through a host interface of its own, so an include that runs
# back up is a fault even when it builds (every library sees the whole
# source tree). Each rule names a folder and what it must not include; an
# include is read as the path it names from the source root, or from the
# including file's own folder when it starts with ./ or ../.
#
#   layers_stay_one_way.sh SOURCE_DIR
set -u
cd "${1:?usage: layers_stay_one_way.sh SOURCE_DIR}" || exit 2

# FOLDER  FORBIDDEN...   (a forbidden entry ending in / is a whole folder,
# anything else one file)
rules='
vehicle  game/ scenes/
player   game/ scenes/
input    game/ scenes/ player/ vehicle/
extras   game/ scenes/
game     scenes/
'

# ---- Waiting to be switched on -----------------------------------------------------------------
# The folders inside game/ that reach the controller only through the small
# interfaces in game/hooks/, never through its header.
hub_clients='game/car game/hud game/world game/interaction game/ads'
hub_header='game/flow/GameController.h'
# -------------------------------------------------------------------------------------------------

for folder in $hub_clients; do
  rules="$rules
$folder  $hub_header"
done

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'

# Every include of the folder's sources, as FILE:LINE:PATH, the path as
# seen from the source root.
includes_of() {
  find "$1" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) -print |
    sort | while read -r file; do
      grep -nE "$include" "$file" | sed -E 's/^([0-9]+):[^<"]*[<"]([^>"]*)[>"].*/\1 \2/' |
        while read -r line path; do
          case $path in
            ./* | ../*) path=$(realpath -m --relative-to=. "$(dirname "$file")/$path") ;;
          esac
          echo "$file:$line:$path"
        done
    done
}

found=$(
  echo "$rules" | while read -r folder forbidden; do
    [ -n "$folder" ] && [ -d "$folder" ] || continue
    includes_of "$folder" | while IFS=: read -r file line path; do
      for f in $forbidden; do
        case $f in
          */) case $path in "$f"*) echo "$file:$line: $folder/ includes $path" ;; esac ;;
          *) [ "$path" = "$f" ] && echo "$file:$line: $folder/ includes $path" ;;
        esac
      done
    done
  done
)
if [ -n "$found" ]; then
  echo "includes that run back up the layers:"
  echo "$found"
  exit 1
fi
echo "every include runs down the layers"
