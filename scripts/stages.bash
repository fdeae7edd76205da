# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test (and scripts/check-packaging-safety): runs groups of stages side by
# side, each in a process group of its own, and ends them all on SIGINT or SIGTERM.
#
# Every process of the run carries MERROWIN_RUN in its environment, so that one that leaves its
# stage's process group (the Wine server, `timeout` and its command) is still found and ended.
# Mounts are made in mount namespaces of their own (scripts/debian-roots.bash): they end with
# the processes. The run then exits with 130 (SIGINT) or 143 (SIGTERM).

export MERROWIN_RUN=${MERROWIN_RUN:-run-$$-$EPOCHSECONDS}
failed=()
timings=()
# The stages that run now by process group id: their titles and logs.
declare -gA stage_groups=() stage_titles=()
stage_logs=

# Whether process group $1 still has a process that has not ended (zombies do not count).
group_alive() {
  ps -e -o pgid=,stat= | awk -v group="$1" '$1 == group && $2 !~ /^Z/ { found = 1 } END { exit !found }'
}

# Sends SIGTERM to the process groups given, waits up to 60 seconds for them to end (a stage
# removes its roots as it ends), then sends SIGKILL to what is left.
end_process_groups() {
  local group left
  (($#)) || return 0
  for group in "$@"; do kill -TERM -- "-$group" 2>/dev/null || true; done
  for _ in $(seq 600); do
    left=0
    for group in "$@"; do group_alive "$group" && left=1; done
    ((left)) || return 0
    sleep 0.1
  done
  for group in "$@"; do kill -KILL -- "-$group" 2>/dev/null || true; done
}

# The ids of the processes other than this shell that carry this run's MERROWIN_RUN; read with
# builtins only, so that the search starts no process that it would find.
tagged_processes() {
  local proc variable
  for proc in /proc/[0-9]*; do
    [[ ${proc#/proc/} == "$$" || ${proc#/proc/} == "$BASHPID" ]] && continue
    while IFS= read -r -d '' variable; do
      if [[ $variable == "MERROWIN_RUN=$MERROWIN_RUN" ]]; then
        printf '%s\n' "${proc#/proc/}"
        break
      fi
    done 2>/dev/null <"$proc/environ" || true
  done
}

# Ends every process of this run that is still there: SIGTERM, then SIGKILL after 5 seconds.
end_tagged_processes() {
  local pids
  mapfile -t pids < <(tagged_processes)
  ((${#pids[@]})) || return 0
  kill -TERM "${pids[@]}" 2>/dev/null || true
  for _ in $(seq 50); do
    mapfile -t pids < <(tagged_processes)
    ((${#pids[@]})) || return 0
    sleep 0.1
  done
  kill -KILL "${pids[@]}" 2>/dev/null || true
}

# The SIGINT and SIGTERM handler: signal $1, exit status $2.
stop_stages() {
  trap '' INT TERM
  echo >&2
  echo "stages: SIG$1: ending every stage" >&2
  end_process_groups "${!stage_groups[@]}"
  end_tagged_processes
  local group
  for group in "${!stage_groups[@]}"; do
    echo "---- ${stage_titles[$group]}: stopped; its last lines:" >&2
    tail -n 20 "${stage_groups[$group]}" >&2
  done
  [[ -z $stage_logs ]] || rm -rf "$stage_logs"
  exit "$2"
}
trap 'stop_stages INT 130' INT
trap 'stop_stages TERM 143' TERM

# Runs the stages given as pairs of title and function side by side, each with its output in
# its own log, printed whole under its heading when the stage ends.
stages() {
  local dir titles=() pids=() i pid status wall cpu
  dir=$(mktemp -d)
  stage_logs=$dir
  local begin=$SECONDS
  for ((i = 0; $# >= 2; i++)); do
    titles[i]=$1
    # Job control gives the stage a process group of its own, and leaves SIGINT and SIGTERM
    # to their defaults in it.
    set -m
    (
      start=$SECONDS
      set +e
      (set -e; "$2")
      status=$?
      # The CPU time of the stage: its processes' user and system time, as this shell's
      # `times` (not in a pipe, which would be a shell of its own) gives it on its second line.
      times >"$dir/$i.times"
      echo "$status $((SECONDS - start)) $(tail -n 1 "$dir/$i.times" | awk '{
        split($1, u, "m"); split($2, s, "m")
        printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }')" >"$dir/$i.result"
    ) </dev/null >"$dir/$i.log" 2>&1 &
    pids[i]=$!
    set +m
    stage_groups[${pids[i]}]=$dir/$i.log
    stage_titles[${pids[i]}]=$1
    shift 2
  done
  while ((${#pids[@]})); do
    wait -n -p pid "${pids[@]}" || true
    for i in "${!pids[@]}"; do
      [[ ${pids[i]} == "$pid" ]] || continue
      unset 'pids[i]'
      # What the stage left in its group (a server it started) ends with it.
      end_process_groups "$pid"
      unset 'stage_groups[$pid]' 'stage_titles[$pid]'
      echo
      echo "==================== ${titles[i]} ===================="
      cat "$dir/$i.log"
      read -r status wall cpu <"$dir/$i.result" 2>/dev/null || { status=1 wall=? cpu=?; }
      if ((status != 0)); then
        echo "---- ${titles[i]}: FAILED (${wall}s, CPU ${cpu}s)"
        failed+=("${titles[i]}")
      else
        echo "---- ${titles[i]}: passed (${wall}s, CPU ${cpu}s)"
      fi
      timings+=("$(printf '%6ss %6ss  %s' "$wall" "$cpu" "${titles[i]}")")
    done
  done
  timings+=("$(printf '%6ss %7s  the group above, side by side' $((SECONDS - begin)) '')")
  rm -rf "$dir"
  stage_logs=
}
