#!/usr/bin/env python3
"""Counts the letters of the five extra-word dictionaries for the level tool's filler letters.

    python3 tools/make_letter_frequencies.py [--dictionaries DIR] [--content DIR]

Reads assets/DataFile/ExtraWord/<n>_<Language>_Extra_Word.txt (made by the build, see
tools/make_dictionaries.py) and writes content/<code>/letters.txt: one line "LETTER COUNT" for each
letter of the language, most frequent first (ties in code-point order), counting every letter of
every word of the dictionary once. `wordsearch-levelgen build` draws the letters of the cells no word
covers in these proportions, so a board's filler reads like the language and no letter shows up only
as a decoy. The same dictionaries give the same files; run this again when they change.
"""
import argparse
import collections
import os
import sys

# Language index order of the game: 0 English, 1 Spanish, 2 Portuguese, 3 German, 4 French.
LANGUAGES = [
    ("en", "1_English_Extra_Word.txt"),
    ("es", "2_Spain_Extra_Word.txt"),
    ("pt", "3_Portugal_Extra_Word.txt"),
    ("de", "4_Germany_Extra_Word.txt"),
    ("fr", "5_France_Extra_Word.txt"),
]


def count_letters(text):
    counts = collections.Counter()
    for word in text.split("\n"):
        counts.update(word.strip())
    return counts


def render(code, source, counts):
    lines = [
        "# Letters of the %s extra-word dictionary (%s), each with its number of occurrences." % (code, source),
        "# Made by tools/make_letter_frequencies.py; the level tool draws filler letters in these proportions.",
    ]
    for letter, n in sorted(counts.items(), key=lambda item: (-item[1], item[0])):
        lines.append("%s %d" % (letter, n))
    return "\n".join(lines) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dictionaries", default=os.path.join(root, "assets", "DataFile", "ExtraWord"))
    parser.add_argument("--content", default=os.path.join(root, "content"))
    args = parser.parse_args()
    for code, name in LANGUAGES:
        path = os.path.join(args.dictionaries, name)
        try:
            with open(path, encoding="utf-8") as f:
                counts = count_letters(f.read())
        except OSError as e:
            sys.exit("make_letter_frequencies: %s: %s (build the game first: it makes the dictionaries)" % (path, e))
        out = os.path.join(args.content, code, "letters.txt")
        tmp = out + ".tmp"
        with open(tmp, "w", encoding="utf-8", newline="\n") as f:
            f.write(render(code, "DataFile/ExtraWord/" + name, counts))
        os.replace(tmp, out)
        print("%s: %d letters, %d in all -> %s" % (code, len(counts), sum(counts.values()), out))


if __name__ == "__main__":
    main()
