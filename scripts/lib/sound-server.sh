# A PulseAudio server of a script's own, for the tests and measurements that play the game's
# sound through a real sound server. Sourced.

# startSoundServer FOLDER SINK [PULSEAUDIO_OPTION...] starts a server whose runtime folder, home
# and socket are in FOLDER/pulse and FOLDER/home, so it neither meets nor disturbs any other, with
# one sink, SINK, that plays into nothing at 48 kHz, and logs to FOLDER/pulse.log. It exports what
# SDL, pactl and parec need to reach it, sets pulsePid, and returns once the server answers; false
# when it cannot start here (its log says why).
startSoundServer() {
  local folder=$1 sink=$2
  shift 2
  mkdir -p "$folder/pulse" "$folder/home"
  cat >"$folder/pulse/default.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$folder/pulse/native
load-module module-null-sink sink_name=$sink rate=48000 channels=2
set-default-sink $sink
PA
  printf 'autospawn = no\n' >"$folder/pulse/client.conf"
  export XDG_RUNTIME_DIR=$folder/pulse HOME=$folder/home PULSE_RUNTIME_PATH=$folder/pulse
  export PULSE_SERVER=unix:$folder/pulse/native PULSE_CLIENTCONFIG=$folder/pulse/client.conf
  export SDL_AUDIODRIVER=pulseaudio
  pulseaudio -n -F "$folder/pulse/default.pa" --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --log-target="file:$folder/pulse.log" "$@" >/dev/null 2>&1 &
  pulsePid=$!
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && return 0
    kill -0 "$pulsePid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}
