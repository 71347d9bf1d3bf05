#!/usr/bin/env bash
# Runs one test program in a real X session of its own: an Xvfb server on a display it picks
# itself (-displayfd, so parallel tests never race for one) and the openbox window manager.
# The program runs on Qt's xcb platform, so stacking, activation, focus and modality are the
# window manager's, as on a user's desktop. Every process is ended by its PID; the whole run is
# bounded by DESKTOP_TIMEOUT seconds (default 240).
#   desktop_session.sh PROGRAM [ARG ...]
set -u
for tool in Xvfb openbox xprop xdotool; do
  command -v "$tool" >/dev/null || { echo "desktop_session: $tool is missing (xvfb openbox x11-utils xdotool)"; exit 1; }
done
work=$(mktemp -d)
xpid=""; wpid=""
cleanup() {
  [ -n "$wpid" ] && kill "$wpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  [ -n "$wpid" ] && wait "$wpid" 2>/dev/null
  [ -n "$xpid" ] && wait "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes the display number it chose to the pipe once it accepts connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
number=""
read -r -t 20 number <"$work/display" || true
if [ -z "$number" ]; then
  echo "desktop_session: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$number"
# The display takes clients once the root window can be read.
for _ in $(seq 1 100); do
  xprop -root >/dev/null 2>&1 && break
  sleep 0.1
done

# openbox with a configuration of its own (no user files, no session manager). It is running
# once it names itself on the root window; a start that failed is tried again.
mkdir -p "$work/config/openbox"
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for attempt in 1 2 3; do
  XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wpid=$!
  for _ in $(seq 1 100); do
    wm_running && break
    kill -0 "$wpid" 2>/dev/null || break
    sleep 0.1
  done
  wm_running && break
  kill "$wpid" 2>/dev/null; wait "$wpid" 2>/dev/null; wpid=""
  sleep 0.5
done
if ! wm_running; then
  echo "desktop_session: openbox did not start"; cat "$work/openbox.log"; exit 1
fi

export QT_QPA_PLATFORM=xcb
# Under LeakSanitizer: the system libraries of a real display keep some memory to the end.
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/desktop/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset WAYLAND_DISPLAY
timeout --kill-after=10 "${DESKTOP_TIMEOUT:-240}" "$@"
status=$?
[ $status -eq 124 ] && echo "desktop_session: $1 did not end within ${DESKTOP_TIMEOUT:-240} s"
exit $status
