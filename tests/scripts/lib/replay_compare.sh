# shellcheck shell=bash disable=SC2034,SC2154  # the callers own these variables, read these arrays
# Recorded runs as the headless machine replays them, and the same runs replayed by the game on
# a real display and compared with them: sourced, never run; not a test (CTest takes only the
# scripts directly in tests/scripts/). It uses the caller's work, game, game_pid, wid,
# replay_tool (dropline-replay) and failures, and x11_common.sh.
#
#   replay_and_compare NAME PACE CLOSE
#                        the run replayed on the display (PACE fast: with --fast; own: on the
#                        real clock) to its held end, checked against the headless replay, then
#                        closed by CLOSE; through
#                          replay_start NAME FILE [--fast]   the game started, game_pid set
#                          shows_headless NAME               the window shows NAME-headless.png
#                          close_held CLOSE                  the window closed, status set
#                        which are here for an X11 window (CLOSE Ctrl+Q or SIGTERM; the sound
#                        through SDL's replay_audio driver, dummy by default); a script
#                        on another display defines its own after sourcing this. A grab that
#                        differs is kept as NAME-window.png for KEEP_SHOTS.
#   load_runs FILE...    each run (NAME.run) replayed by dropline-replay --check (a check each:
#                        it matches): run_names (in order), and by name run_file, run_status,
#                        run_score ("draws yours mine"), run_ms (the run time), run_verdict (the
#                        verdict line) and the last frame in $work/NAME-headless.png; false when
#                        no FILE is there
#   shortest_game        the name of the shortest run that plays a game to a result (a score
#                        other than 0 0 0), else of the shortest run
#   wait_held SECONDS NAME  the game (game_pid) has said in NAME.err that its replay has ended
#                        and it holds the window (false if not by then, or if it has ended)
#   replay_ms FILE       run time in ms from dropline-replay's output in FILE
#   elapsed_ms START     ms since START (an $EPOCHREALTIME); seconds MS: "S.mmm"

run_names=()
declare -A run_file run_status run_score run_ms run_verdict

load_runs() {  # load_runs FILE...
  local file name out rc
  for file in "$@"; do
    [ -f "$file" ] || continue
    name=$(basename "$file" .run)
    out=$work/$name-headless.txt
    rc=0
    "$replay_tool" --check --frame "$work/$name-headless.png" "$file" >"$out" || rc=$?
    check "$name: dropline-replay --check matches the recording (status $rc)" test "$rc" = 0
    run_names+=("$name")
    run_file[$name]=$file
    run_status[$name]=$(sed -n 's/^status \([0-9]*\), score .*/\1/p' "$out")
    run_score[$name]=$(sed -n 's/^status [0-9]*, score \([0-9]* [0-9]* [0-9]*\) .*/\1/p' "$out")
    run_ms[$name]=$(replay_ms "$out")
    run_verdict[$name]=$(tail -n 1 "$out")
  done
  [ "${#run_names[@]}" -gt 0 ]
}

replay_and_compare() {  # replay_and_compare NAME PACE CLOSE
  local name=$1 pace=$2 fast=--fast limit=60 start took
  [ "$pace" = own ] && fast="" limit=$((60 + ${run_ms[$1]} / 1000))
  rm -f "$work/$name.out" "$work/$name.err"  # a run replayed before: none of its output is read
  start=$EPOCHREALTIME
  replay_start "$name" "${run_file[$name]}" $fast
  if ! wait_held "$limit" "$name"; then
    check "$name: the replay ends within $limit s and holds its window" false
    tail -n 5 "$work/$name.err"
    wait_exit 1 kill
    return
  fi
  took=$(elapsed_ms "$start")
  echo "$name ($pace pace): the held end $(seconds "$took") s after the start" \
    "(a run of $(seconds "${run_ms[$name]}") s)"
  if grep -qxF "dropline: ${run_verdict[$name]}" "$work/$name.err"; then
    check "$name: the verdict on standard error is the headless one" true
  else
    check "$name: the verdict on standard error is the headless one" false
    grep '^dropline: the replay' "$work/$name.err" | head -n 2
  fi
  local shown=false
  eventually 30 shows_headless "$name" && shown=true
  check "$name: the held window shows the headless last frame, pixel for pixel" $shown
  $shown || frame_difference "$name"
  check "$name: the window stays open until it is closed" process_alive "$game_pid"
  # Polls run up to a second ahead of the clock they stand for, so a replay on the real clock
  # may reach its end that much before its run time.
  [ "$pace" = fast ] || check "$name: at its own pace it takes its run time, less at most 1 s" \
    test "$took" -ge $((${run_ms[$name]} - 1000))
  close_held "$3"
  check "$name: closed by $3, the headless status ${run_status[$name]} (got $status)" \
    test "$status" = "${run_status[$name]}"
  [ "${run_status[$name]}" != 0 ] || check "$name: the closing text" closing_text_written "$name"
}

# ---- on X11 ---------------------------------------------------------------------------------
replay_start() {  # replay_start NAME FILE [--fast]
  run_game -n "$1" SDL_AUDIODRIVER="${replay_audio:-dummy}" -- --replay "$2" ${3:+"$3"}
  wid=""
}
# The window's content, grabbed from the X server, equals the headless last frame (and so the
# window is 640 x 350).
shows_headless() {  # shows_headless NAME
  [ -n "$wid" ] || wid=$(find_window 10)
  [ -n "$wid" ] && shoot "$1-window" &&
    [ "$(compare -metric AE "$work/$1-window.png" "$work/$1-headless.png" null: 2>&1)" = 0 ]
}
close_held() {  # close_held Ctrl+Q|SIGTERM
  if [ "$1" = Ctrl+Q ]; then
    focus_window || echo "note: the keyboard focus did not come to the game's window"
    xdotool key ctrl+q
  else
    kill -TERM "$game_pid" 2>/dev/null || true
  fi
  wait_exit 60 kill
}

frame_difference() {  # frame_difference NAME: how the last grab, NAME-window.png, differs
  local grab=$work/$1-window.png
  [ -f "$grab" ] || { echo "--- no grab of the window was made" && return; }
  echo "--- the grab is $(identify -format '%wx%h' "$grab"), $(compare -metric AE "$grab" \
    "$work/$1-headless.png" null: 2>&1) pixels differ from the headless frame"
}

wait_held() {  # wait_held SECONDS NAME
  local deadline=$((SECONDS + $1))
  until grep -qs "the replay has ended; close the window to leave" "$work/$2.err"; do
    process_alive "$game_pid" && [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.01
  done
}

replay_ms() {  # replay_ms FILE
  sed -n 's/.*, run time \([0-9]*\)\.\([0-9]*\) s,.*/\1\2/p' "$1" | sed 's/^0*\(.\)/\1/'
}

shortest_game() {
  local name best="" any=""
  for name in "${run_names[@]}"; do
    if [ -z "$any" ] || [ "${run_ms[$name]}" -lt "${run_ms[$any]}" ]; then any=$name; fi
    [ "${run_score[$name]}" != "0 0 0" ] || continue
    if [ -z "$best" ] || [ "${run_ms[$name]}" -lt "${run_ms[$best]}" ]; then best=$name; fi
  done
  echo "${best:-$any}"
}

elapsed_ms() {  # elapsed_ms START
  local now=$EPOCHREALTIME
  echo $(((${now/[.,]/} - ${1/[.,]/}) / 1000))
}
seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }  # seconds MS
