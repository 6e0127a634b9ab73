#!/usr/bin/env bash
# Regenerates docs/screenshots/: every screen and dialog at a 4:3 tablet frame (1024x768), a wide phone
# frame (1792x768) and a tall phone frame (768x1366), as <name>_<w>x<h>.png at half size.
#
#   bash tools/sceneshot/shoot-all.sh [--build DIR] [--builds-to DIR]
#
# The screens the game already has (home and its two prompts, picture selection, coloring and its two
# dialogs, a build step with the helping hand, the completion dialog) are taken through the real
# game's scripted runner; the others are scene files laid out by sceneshot as the game lays them.
# --builds-to also shoots every build's preview and steps into DIR.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$ROOT/build"
BUILDS_TO=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD="$2"; shift 2 ;;
    --builds-to) BUILDS_TO="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--builds-to DIR]" >&2; exit 2 ;;
  esac
done

if [ -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DGC_TOOLS=ON >/dev/null
else
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DGC_TOOLS=ON >/dev/null
fi
cmake --build "$BUILD" --target gearcolors sceneshot >/dev/null

OUT="$ROOT/docs/screenshots"
FRAMES=(1024x768 1792x768 768x1366)
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$OUT"

# Half size in 256 colors keeps each picture near 100 KB in the repository and still readable.
shrink() {
  convert "$1" -resize 50% -strip -dither FloydSteinberg -colors 256 "PNG8:$2"
}

# game NAME SCRIPT [SETTING...]: the real game from a fresh data folder, one shot at the script's end.
game() {
  local name="$1" script="$2"
  shift 2
  local settings=()
  for s in "$@"; do settings+=(--setting "$s"); done
  for frame in "${FRAMES[@]}"; do
    local data="$WORK/data-$name-$frame"
    printf '%s\nshot %s\n' "$script" "$WORK/frame.png" >"$WORK/script.txt"
    "$BUILD/gearcolors" --headless --frame-size "$frame" --data-dir "$data" "${settings[@]}" \
      --script "$WORK/script.txt" >/dev/null
    shrink "$WORK/frame.png" "$OUT/${name}_${frame}.png"
  done
}

# shot DIR NAME ARGS...: sceneshot at each frame.
shot() {
  local dir="$1" name="$2"
  shift 2
  for frame in "${FRAMES[@]}"; do
    "$BUILD/tools/sceneshot/sceneshot" --frame "$frame" --out "$WORK/frame.png" "$@"
    shrink "$WORK/frame.png" "$dir/${name}_${frame}.png"
  done
}


# The home screen on a first start, and once all three machines are built (coloring entry and portal).
game home "wait 3"
game home_complete "wait 3" bool:is_assemble_completed=true int:assemble_completed_index=3
# The rating and more-games prompts, opened from the home menu.
game dialog_comment "wait 3
tap button_rate
wait 1"
game dialog_moregame "wait 3
tap button_more_game
wait 1"
# Picture selection after the first build: pictures 2 and 3 darkened.
game scene_choose_game "wait 1
tap menu_battle
wait 2" bool:is_assemble_completed=true int:assemble_completed_index=1
# Coloring the robot, the area under the middle of the picture filled with the first pencil's red;
# then its two dialogs.
COLORING="wait 1
tap menu_battle
wait 2
tap button_2
wait 2
tap canvas
wait 0.5"
game coloring "$COLORING" bool:is_assemble_completed=true int:assemble_completed_index=3
game dialog_top_clean_all "$COLORING
tap menu_clear
wait 1" bool:is_assemble_completed=true int:assemble_completed_index=3
game dialog_top_clean_last "$COLORING
tap menu_cancel
wait 1" bool:is_assemble_completed=true int:assemble_completed_index=3

# The dinosaur from the build selection through its preview, on a fresh start.
DINO="wait 0.5
tap menu_start
wait 1.5
tap button_dino
wait 0.6
wait 6"
# A child who does nothing on the first step: after two quiet seconds (counted from a tap on the
# empty board) the hand glides from a loose part to its outline; the shot is half way.
game build_hint "$DINO
tap 512 700
wait 2.9"
# The whole dinosaur built, part by part, and the completion dialog beside it.
game dialog_confirm "$DINO
wait 0.8
drag part_legback part_legback_dest 0.4
wait 0.1
drag part_legfront part_legfront_dest 0.4
wait 2.8
drag part_body part_body_dest 0.4
wait 0.1
drag part_tail part_tail_dest 0.4
wait 2.8
drag part_head part_head_dest 0.4
wait 0.1
drag part_arm part_arm_dest 0.4
wait 0.1
drag part_spikes part_spikes_dest 0.4
wait 3.3"

# build_shot DIR NAME: a build's preview or step over the workshop wall, as the assembly scene shows it.
build_shot() {
  local corner=(--corner-buttons) step=()
  # The five-in-one build has no five-in-one button.
  case "$2" in *five2one*) corner=(--back-button) ;; esac
  # A step plays its entry, and the game shows its outlines faint until their parts are placed.
  case "$2" in step_*) step=(--animation entering --opacity "node_dest/*" 85) ;; esac
  shot "$1" "$2" --background bg_equipments.jpg "${corner[@]}" --scene "$2.csb" "${step[@]}"
}

# The second step of the dinosaur: the machine so far, two faint outlines, two loose parts on the tray.
build_shot "$OUT" step_sjl_2

# The build selection on a first start: the robot and the fighter are closed.
CHOOSE_BUILD=(--background bg_equipments1.jpg --scene scene_choose_build.csb --animation entering
              --darken button_robot --darken button_fighter --corner-buttons)
shot "$OUT" scene_choose_build "${CHOOSE_BUILD[@]}"
shot "$OUT" dialog_prompt "${CHOOSE_BUILD[@]}" --dialog dialog_prompt.csb
shot "$OUT" dialog_game_pause --background background.jpg --dialog dialog_game_pause.csb
shot "$OUT" dialog_game_over --background background.jpg --dialog dialog_game_over.csb

if [ -n "$BUILDS_TO" ]; then
  mkdir -p "$BUILDS_TO"
  for file in "$ROOT"/assets/equipments/preview_*.csb "$ROOT"/assets/equipments/step_*.csb; do
    name="$(basename "$file" .csb)"
    build_shot "$BUILDS_TO" "$name"
  done
fi
