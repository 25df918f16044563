#!/usr/bin/env bash
# How soon a key's sound is heard from the page in headless Chromium: SHOTS shots (15 unless
# given) on level 1, median over them, measured two ways in one run:
#  - black box: Chromium plays into the null sink of a sound server this script starts for
#    itself (PulseAudio, in a folder of its own), whose monitor is captured with the time each
#    block arrives; from just before the key is sent to the first loud sample captured;
#  - from the page's own clocks: the keydown's time stamp to the output time of the shot's first
#    loud sample, from the audio frame the worklet mixed it at (a tap after the worklet says)
#    and AudioContext.getOutputTimestamp; with the part before the browser's output latency.
# The sound server runs at 48 kHz, the game's rate, as a desktop sound server often does
# (PulseAudio's own default is 44.1 kHz, whereupon Chromium and the server each resample;
# QOR_SOUND_SERVER_RATE=44100 measures that). Also, in the same run, the least page that sounds
# on a key (the floor of any page here), and each path's dropouts. LATENCY_HINT replaces the
# latency hint every context of the page asks for (0 asks for the browser's smallest callback).
# Prints the load average beside them: on a shared machine the times stretch with it.
# bash scripts/measure-page-sound.sh [SHOTS [LATENCY_HINT]]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh browser measure
bash scripts/build-web.sh >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

scratch="$(mktemp -d)"
server=""
stop() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap stop EXIT
# A private sound server: its socket, state, cookie and settings live in the scratch folder, and
# it loads only its protocol and one null sink at the game's rate.
export PULSE_RUNTIME_PATH="$scratch/pulse" PULSE_STATE_PATH="$scratch/pulse" HOME="$scratch"
export PULSE_SERVER="unix:$scratch/pulse/native"
mkdir -p "$scratch/pulse" "$scratch/.config/pulse"
echo "default-sample-rate = ${QOR_SOUND_SERVER_RATE:-48000}" >"$scratch/.config/pulse/daemon.conf"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$scratch/pulse/native" \
  -L "module-null-sink sink_name=qor_capture rate=48000 channels=2" \
  >"$scratch/pulse.log" 2>&1 &
server=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink qor_capture

echo "sound server: $(pactl info | sed -n 's/^Default Sample [^:]*: //p')"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
node tests/web/measure_page_sound.mjs build/web "${1:-15}" qor_capture.monitor ${2:+"$2"}
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
