# Sourced by the start-up benchmarks inside their private session: the
# settings stores they start tovixlanch with, one per folder below $HOME
# (XDG_CONFIG_HOME=$HOME/<kind>):
#   empty    as the first start leaves it
#   large    200 slots, the large style
#   compact  the same slots, the compact style
# The slots' targets are programs by path and by name, a launcher, a
# document, a folder and a file that is gone, ten kinds on every page.
seed_store() {
  local folder=$HOME/$1/TovixLanch style=$2
  mkdir -p "$folder"
  {
    printf "[Password]\nVersion=1.10\n"
    if [[ -n $style ]]; then
      printf "[VIEWMODE]\nLanchMode=%s\n" "$style"
      local targets=(/usr/bin/xterm xdotool /usr/bin/openbox "$HOME/terminal.desktop"
                     /etc/hostname /usr/bin /missing/tool /usr/bin/tint2 wmctrl /usr/bin/xprop)
      for section in 1 2 3 4; do
        printf "[USERCOMMAND_%d]\n" "$section"
        for ((n = section * 50 - 49; n <= section * 50; n++)); do
          printf "NAME_%d=アプリケーション %d\nCMD_%d=APP%d\nRUN_%d=%s\n" \
            "$n" "$n" "$n" "$n" "$n" "${targets[(n - 1) % 10]}"
        done
      done
    fi
  } >"$folder/TovixLanch.ini"
}

seed_stores() {
  printf "[Desktop Entry]\nType=Application\nName=Terminal\nExec=xterm\nIcon=utilities-terminal\n" \
    >"$HOME/terminal.desktop"
  seed_store empty ""
  seed_store large 0
  seed_store compact 1
}

# The icon store a start finds in its cache folder ($XDG_CACHE_HOME/TovixLanch):
#   cold_cache               none that can be made: every start looks its
#                            icons up and draws them, as a first start does
#   stored_cache <program> <kind>
#                            one filled by an untimed start of the program
#                            with that settings store, which is ended once
#                            its pictures are written; prints the folder
cold_cache() {
  local cache=$HOME/cache-cold
  mkdir -p "$cache"
  # A file where the program's folder would be made.
  [[ -e $cache/TovixLanch ]] || : >"$cache/TovixLanch"
  printf "%s\n" "$cache"
}

stored_cache() {
  local cache=$HOME/cache-$2 i count last=-1
  rm -rf "$cache"
  mkdir -p "$cache"
  XDG_CONFIG_HOME=$HOME/$2 XDG_CACHE_HOME=$cache "$1" >/dev/null 2>&1 &
  local pid=$!
  # The pictures are written together, on one tick of the window's timer.
  for ((i = 0; i < 100; i++)); do
    count=$(find "$cache/TovixLanch" -type f 2>/dev/null | wc -l)
    ((count > 0 && count == last)) && break
    last=$count
    sleep 0.2
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  printf "%s\n" "$cache"
}
