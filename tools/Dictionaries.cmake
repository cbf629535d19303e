# The five extra-word dictionaries, made at build time from Debian's word lists (packages wamerican,
# wspanish, wportuguese, wngerman, wfrench; scripts/install-deps.sh installs them) by
# tools/make_dictionaries.py. They land in the assets folder of the source tree, where the game reads
# its resources, and are not committed. They are made again whenever the tool or a list changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(WS_DICTIONARY_DIR ${WS_ASSETS_DIR}/DataFile/ExtraWord)
set(WS_DICTIONARY_FILES
  ${WS_DICTIONARY_DIR}/1_English_Extra_Word.txt
  ${WS_DICTIONARY_DIR}/2_Spain_Extra_Word.txt
  ${WS_DICTIONARY_DIR}/3_Portugal_Extra_Word.txt
  ${WS_DICTIONARY_DIR}/4_Germany_Extra_Word.txt
  ${WS_DICTIONARY_DIR}/5_France_Extra_Word.txt)
set(WS_WORD_LISTS
  /usr/share/dict/american-english /usr/share/dict/spanish /usr/share/dict/portuguese
  /usr/share/dict/ngerman /usr/share/dict/french)

foreach(list IN LISTS WS_WORD_LISTS)
  if(NOT EXISTS ${list})
    message(FATAL_ERROR "${list} is missing: run scripts/install-deps.sh (it installs the word lists "
                        "wamerican wspanish wportuguese wngerman wfrench)")
  endif()
endforeach()

add_custom_command(
  OUTPUT ${WS_DICTIONARY_FILES}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_dictionaries.py
          --dict-dir /usr/share/dict --out ${WS_DICTIONARY_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_dictionaries.py ${WS_WORD_LISTS}
  COMMENT "Making the extra-word dictionaries from /usr/share/dict"
  VERBATIM)
add_custom_target(ws_dictionaries ALL DEPENDS ${WS_DICTIONARY_FILES})
