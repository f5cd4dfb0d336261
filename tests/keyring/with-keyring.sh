#!/usr/bin/env bash
# Runs a program against a real Secret Service: its own D-Bus session and a gnome-keyring-daemon
# whose login keyring is unlocked with an empty password, in a throw-away home folder. Exits 77
# (skipped), saying why, only when the daemon cannot be started here.
set -u

skip() {
  echo "SKIPPED: no real Secret Service for this test: $*" >&2
  exit 77
}

if [ "${1:-}" != "--inside-session" ]; then
  command -v dbus-run-session >/dev/null 2>&1 || skip "dbus-run-session is not installed (package dbus)"
  command -v gnome-keyring-daemon >/dev/null 2>&1 || skip "gnome-keyring-daemon is not installed"
  command -v secret-tool >/dev/null 2>&1 || skip "secret-tool is not installed (package libsecret-tools)"
  scratch=$(mktemp -d) || skip "cannot make a temporary folder"
  trap 'rm -rf "$scratch"' EXIT
  export HOME="$scratch/home"
  export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
  export XDG_RUNTIME_DIR="$scratch/run"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  # No prompt may reach a real desktop.
  unset DISPLAY WAYLAND_DISPLAY GNOME_KEYRING_CONTROL
  dbus-run-session -- "$0" --inside-session "$@"
  exit $?
fi
shift

# An empty line on stdin unlocks (and first creates) the login keyring with an empty password.
printf '\n' | gnome-keyring-daemon --unlock --components=secrets --foreground >"$XDG_RUNTIME_DIR/keyring.log" 2>&1 &
daemon=$!
trap 'kill "$daemon" 2>/dev/null; wait "$daemon" 2>/dev/null' EXIT

ready=
for _ in $(seq 1 100); do
  if printf probe | secret-tool store --label=probe vantu-probe ready >/dev/null 2>&1 &&
     [ "$(secret-tool lookup vantu-probe ready 2>/dev/null)" = probe ]; then
    ready=1
    break
  fi
  kill -0 "$daemon" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$ready" ]; then
  cat "$XDG_RUNTIME_DIR/keyring.log" >&2
  skip "gnome-keyring-daemon did not come up on the private session bus"
fi
secret-tool clear vantu-probe ready >/dev/null 2>&1

"$@"
