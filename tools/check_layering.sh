#!/usr/bin/env bash
# Keeps the layering honest: SDL only in src/platform (and src/app, which wires it), the wall clock
# only in src/platform, the engine free of game code, and folders including only from the folders below
# them.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/src" || exit 2
fail=0

sdl=$(grep -rlE '#include[[:space:]]*[<"]SDL' --include='*.h' --include='*.cpp' . | grep -vE '^\./(platform|app)/' || true)
if [ -n "$sdl" ]; then echo "SDL included outside src/platform and src/app:"; echo "$sdl"; fail=1; fi

clock=$(grep -rnE 'system_clock::now|steady_clock::now|high_resolution_clock::now|[^_a-zA-Z]time\(nullptr\)|[^_a-zA-Z]time\(NULL\)|gettimeofday|clock_gettime' \
        --include='*.h' --include='*.cpp' . | grep -vE '^\./(platform|app)/' || true)
if [ -n "$clock" ]; then echo "Wall clock read outside src/platform:"; echo "$clock"; fail=1; fi

game=$(grep -rlE '#include[[:space:]]*"(base|ui|data|board|wordlist|game|economy|progression|calendar|quests|localization|ads|tutorial|scene|generator|platform|app)/' \
       --include='*.h' --include='*.cpp' engine || true)
if [ -n "$game" ]; then echo "The engine includes game code:"; echo "$game"; fail=1; fi

# The include graph between folders. Each folder has a level; a folder may include only from the
# folders listed for it, and every listed edge must point to a lower level. The few edges that still
# point upward are listed as known exceptions, to be removed as the controller learns to reach the
# subsystems through hooks; any other new edge fails until it is added to the table (downward only).
declare -A level=(
  [engine]=0 [base]=1 [platform]=1 [generator]=1 [data]=2 [ui]=2 [localization]=3 [ads]=4
  [board]=5 [wordlist]=5 [economy]=6 [progression]=7 [quests]=8 [calendar]=8
  [game]=9 [tutorial]=10 [menu]=11 [scene]=12 [app]=13
)
declare -A allowed=(
  [engine]=""
  [base]="engine"
  [platform]="engine"
  [generator]="engine"
  [data]="base engine"
  [ui]="base engine"
  [localization]="base engine ui"
  [ads]="base engine localization ui"
  [board]="base data engine ui"
  [wordlist]="base data engine ui"
  [economy]="base board data engine localization ui wordlist"
  [progression]="ads base data economy engine localization ui wordlist"
  [quests]="base data engine localization progression ui"
  [calendar]="base data engine localization ui"
  [game]="ads base board calendar data engine localization progression quests ui wordlist"
  [tutorial]="base board data engine game localization ui"
  [menu]="ads base board calendar data economy engine game localization ui"
  [scene]="ads base board calendar data economy engine game localization menu progression quests tutorial ui wordlist"
  [app]="ads calendar data economy engine game generator menu platform progression quests scene ui"
)
# Upward edges that exist today: the subsystems read the controller back.
known_upward="board>game wordlist>game calendar>game quests>game progression>game economy>game"

for from in "${!allowed[@]}"; do
  for to in ${allowed[$from]}; do
    if [ "${level[$to]}" -ge "${level[$from]}" ]; then
      echo "The layering table lets $from include $to, which is not below it"; fail=1
    fi
  done
done
for edge in $known_upward; do
  from=${edge%>*} to=${edge#*>}
  if [ "${level[$to]}" -lt "${level[$from]}" ]; then
    echo "Known exception $from -> $to points downward: move it into the table"; fail=1
  fi
done

edges=$(grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' --include='*.h' --include='*.cpp' . |
        sed -E 's#^\./([^/]+)/[^:]*:.*"([a-z_]+)/$#\1>\2#' | sort -u)
for edge in $edges; do
  from=${edge%>*} to=${edge#*>}
  [ "$from" = "$to" ] && continue
  [ -d "$to" ] || continue
  if [ -z "${level[$from]+x}" ]; then echo "Folder src/$from has no place in the layering table"; fail=1; continue; fi
  if [ -z "${level[$to]+x}" ]; then echo "Folder src/$to has no place in the layering table"; fail=1; continue; fi
  case " ${allowed[$from]} " in *" $to "*) continue ;; esac
  case " $known_upward " in *" $edge "*) continue ;; esac
  echo "src/$from includes src/$to, an edge the layering table does not allow:"
  grep -rlE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$to/" --include='*.h' --include='*.cpp' "$from" | sed 's/^/  /'
  fail=1
done
for edge in $known_upward; do
  case " $(echo $edges) " in *" $edge "*) ;; *) echo "note: the known exception ${edge/>/ -> } is gone; drop it from the list" ;; esac
done

[ "$fail" -eq 0 ] && echo "layering: ok"
exit "$fail"
