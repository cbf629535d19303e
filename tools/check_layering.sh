#!/usr/bin/env bash
# Keeps the layering honest: SDL only in src/platform (and src/app, which wires it), the wall clock
# only in src/platform, and the engine free of game code.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/src" || exit 2
fail=0

sdl=$(grep -rlE '#include[[:space:]]*[<"]SDL' --include='*.h' --include='*.cpp' . | grep -vE '^\./(platform|app)/' || true)
if [ -n "$sdl" ]; then echo "SDL included outside src/platform and src/app:"; echo "$sdl"; fail=1; fi

clock=$(grep -rnE 'system_clock::now|steady_clock::now|high_resolution_clock::now|[^_a-zA-Z]time\(nullptr\)|[^_a-zA-Z]time\(NULL\)|gettimeofday|clock_gettime' \
        --include='*.h' --include='*.cpp' . | grep -vE '^\./(platform|app)/' || true)
if [ -n "$clock" ]; then echo "Wall clock read outside src/platform:"; echo "$clock"; fail=1; fi

game=$(grep -rlE '#include[[:space:]]*"(ui|data|board|wordlist|game|economy|progression|calendar|quests|localization|ads|tutorial|scene|generator|platform|app)/' \
       --include='*.h' --include='*.cpp' engine || true)
if [ -n "$game" ]; then echo "The engine includes game code:"; echo "$game"; fail=1; fi

[ "$fail" -eq 0 ] && echo "layering: ok"
exit "$fail"
