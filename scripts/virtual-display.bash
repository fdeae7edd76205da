# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/run, scripts/docs and scripts/test: a virtual X display with a window
# manager, and the closing of the viewer as a user closes it. The caller keeps the ids of the processes started
# here in its array `pids` and stops them when it exits.

# Whether process `$1` runs: one that has ended stays a zombie, which `kill -0` still finds, until
# its parent waits for it.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# Starts Xvfb on a free display (screen $1, default 1024x768) and openbox on it, exports
# DISPLAY, and waits until the window manager runs: a window starts up when it is first
# activated, which takes one.
start_virtual_display() {
  local screen=${1:-1024x768} fifo display
  # Xvfb picks a free display itself and writes its number once it accepts connections, so
  # two scripts started side by side never race for one display.
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  pids+=($!)
  if ! read -r -t 60 display <"$fifo" || [[ -z $display ]]; then
    rm -f "$fifo"
    echo "virtual display: Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$display"
  # A loaded machine can take seconds for either to come up; openbox started before the
  # display answers gives up at once, so it is started again until it runs.
  for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  local wm=0
  for _ in $(seq 300); do
    if ((wm == 0)) || ! running "$wm"; then
      openbox >/dev/null 2>&1 &
      wm=$!
      pids+=("$wm")
    fi
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "virtual display: no window manager on $DISPLAY" >&2
  return 1
}

# Closes the viewer's window as a user would, so that it writes its settings, and waits up to
# ten seconds for its process $1 to end. $2 names the calling script in the message if it stays.
close_viewer() {
  local pid=$1 caller=$2
  wmctrl -c 'Merrowin : '
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "$caller: the viewer did not close" >&2
    return 1
  fi
  wait "$pid" || true
}
