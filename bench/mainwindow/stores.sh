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
