#!/usr/bin/env bash
# Takes the documentation's screenshots: `morvek --demo --screenshot` under Xvfb, the settings
# window included, with a local update service (tests/support/update_server.py) that offers a
# new keyboard firmware and a new version of the program; the keyboard's page in its custom key
# colours ("keyboard-custom-colours.png"); and the settings window once more without a service
# ("settings-not-reached.png"); and the window with no device ("no-device.png": the demo's
# keyboard vanishes at once). The user's own folders are not used.
# Usage: scripts/screenshots.sh [FOLDER]   (default docs/screenshots; build first)
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs/screenshots}")"
work="$(mktemp -d)"
server=""
# Ends with the script's own status: the stopped service's (143) is not the script's.
cleanup() {
  local status=$?
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
mkdir -p "$work/certs" "$work/files" "$work/data" "$work/cache" "$work/config/MorvekGamingKeyboard"
[ -n "${SCREENSHOT_LANGUAGE:-}" ] && printf "[General]\nLANGUAGE=%s\n" "$SCREENSHOT_LANGUAGE" >"$work/config/MorvekGamingKeyboard/MorvekGamingKeyboard.ini"
printf '!<arch>\ndebian-binary\n' >"$work/files/morvek_0.2.0_amd64.deb"
head -c 65536 /dev/zero >"$work/files/keyboard_0300.bin"
echo '{}' >"$work/config.json"

python3 tests/support/update_server.py --certs "$work/certs" --files "$work/files" \
  --config "$work/config.json" --log "$work/requests.log" >"$work/port" &
server=$!
for _ in $(seq 100); do grep -q '^PORT ' "$work/port" 2>/dev/null && break; sleep 0.1; done
port="$(sed -n 's/^PORT //p' "$work/port")"
[ -n "$port" ] || { echo "screenshots: the local update service did not start" >&2; exit 1; }
files="https://127.0.0.1:$port/files"
cat >"$work/config.json" <<JSON
{"answers": {
  "MORVEK_1_MVKKB_K764E_1": {"version": "300", "version_name": "3.00", "device_id": 2,
                             "path": "$files/keyboard_0300.bin"},
  "MORVEK_0_ALL_APP_1": {"version": "20", "version_name": "0.2.0", "device_id": 1,
                         "path": "$files/morvek_0.2.0_amd64.deb"}
}}
JSON

MORVEK_UPDATE_ENDPOINT="https://127.0.0.1:$port/" MORVEK_UPDATE_CA_FILE="$work/certs/ca.pem" \
  MORVEK_DATA_DIR="$work/data" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
  xvfb-run -a ./build/bin/morvek --demo --screenshot="$out"
# The keyboard's own key colours (mode 38): its page once more, over a copy of the data whose
# keyboard profile paints WASD, the number row and the function keys.
cp -r "$work/data" "$work/custom-data"
ctl() { ./build/bin/morvekctl --data-dir "$work/custom-data" --emulate keyboard "$@" >/dev/null; }
ctl light keyboard --mode 38
ctl custom-light keyboard --colour FF2020 --paint 44,64,65,66
ctl custom-light keyboard --colour 20A0FF --paint 22,23,24,25,26,27,28,29,30,31
ctl custom-light keyboard --colour 30FF60 --paint 1,2,3,4,5,6,7,8,9,10,11,12
mkdir -p "$work/custom"
MORVEK_UPDATE_ENDPOINT="https://127.0.0.1:1/" \
  MORVEK_DATA_DIR="$work/custom-data" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
  xvfb-run -a ./build/bin/morvek --demo=keyboard --screenshot="$work/custom"
cp "$work/custom/keyboard.png" "$out/keyboard-custom-colours.png"
# The settings window when the update service cannot be reached (nothing listens on port 1).
mkdir -p "$work/unreached"
MORVEK_UPDATE_ENDPOINT="https://127.0.0.1:1/" \
  MORVEK_DATA_DIR="$work/data" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
  xvfb-run -a ./build/bin/morvek --demo --screenshot="$work/unreached"
cp "$work/unreached/settings.png" "$out/settings-not-reached.png"
# No device: the demo's only device vanishes before the window shows it.
mkdir -p "$work/nodevice"
MORVEK_UPDATE_ENDPOINT="https://127.0.0.1:1/" \
  MORVEK_DATA_DIR="$work/data" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
  xvfb-run -a ./build/bin/morvek --demo=keyboard --emulator-fault=vanish:0 --screenshot="$work/nodevice"
cp "$work/nodevice/no-device.png" "$out/no-device.png"
echo "screenshots in $out"
