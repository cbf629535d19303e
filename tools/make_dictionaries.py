#!/usr/bin/env python3
"""Builds the five extra-word dictionaries from Debian's word lists.

    python3 tools/make_dictionaries.py [--dict-dir DIR] [--out DIR]

Reads the lists that the packages wamerican, wspanish, wportuguese, wngerman and wfrench install in
/usr/share/dict and writes assets/DataFile/ExtraWord/<n>_<Language>_Extra_Word.txt: one upper-case
word per line, newline-separated (no carriage returns, no final newline, so every piece the game
splits off is a word), sorted by code point, no duplicates.

What is kept (assets/DataFile/ExtraWord/README.md explains each rule):
  * letters of the language's alphabet only, 3 to 12 of them (code points after composing to NFC);
    so no apostrophes, possessives, hyphens, periods, digits or spaces;
  * no abbreviations: nothing written all in capitals or with a capital after the first letter,
    and no word without a vowel ("blvd", "mgr");
  * no names: in English, Spanish, Portuguese and French a capitalised entry is a name; the Spanish
    and French lists spell names in lower case too, so there a word is also dropped when the English
    and the Portuguese lists both know it only as a capitalised name and its own list has no plural
    or other-gender form of it; Portuguese drops a lower-case twin of one of its capitalised names
    under the same plural test; German keeps its capitalised nouns and drops a capitalised entry
    that the English or Portuguese list knows only as a name when the German list has no plural or
    dative form of it, and the genitive (name + s) of every name it drops.

Upper-casing maps each code point on its own (Unicode's simple case mapping, as the game does), so a
word keeps its number of letters; ß stays ß (Python's full mapping would give "SS").

The build runs this (tools/Dictionaries.cmake) whenever the tool or an installed list changes. The
output depends only on the lists' bytes: the same packages give the same files. Each file is written
to a temporary name and renamed, so a reader never sees half a file.
"""
import argparse
import os
import sys
import unicodedata

MIN_LETTERS = 3
MAX_LETTERS = 12

# Language index order of the game: 0 English, 1 Spanish, 2 Portuguese, 3 German, 4 French.
LANGUAGES = [
    {
        'code': 'en', 'resource': '1_English_Extra_Word', 'source': 'american-english',
        'package': 'wamerican',
        'letters': 'abcdefghijklmnopqrstuvwxyz',
        'vowels': 'aeiouy',
    },
    {
        'code': 'es', 'resource': '2_Spain_Extra_Word', 'source': 'spanish', 'package': 'wspanish',
        'letters': 'abcdefghijklmnopqrstuvwxyzáéíóúüñ',
        'vowels': 'aeiouyáéíóúü',
    },
    {
        'code': 'pt', 'resource': '3_Portugal_Extra_Word', 'source': 'portuguese',
        'package': 'wportuguese',
        'letters': 'abcdefghijklmnopqrstuvwxyzáàâãçéêíóôõúü',
        'vowels': 'aeiouyáàâãéêíóôõúü',
    },
    {
        'code': 'de', 'resource': '4_Germany_Extra_Word', 'source': 'ngerman', 'package': 'wngerman',
        'letters': 'abcdefghijklmnopqrstuvwxyzäöüß',
        'vowels': 'aeiouyäöü',
    },
    {
        'code': 'fr', 'resource': '5_France_Extra_Word', 'source': 'french', 'package': 'wfrench',
        'letters': 'abcdefghijklmnopqrstuvwxyzàâæçéèêëîïôœùûüÿ',
        'vowels': 'aeiouyàâæéèêëîïôœùûüÿ',
    },
]

# Given names that a list also carries in lower case for a rare common sense, which no rule above
# can tell from an ordinary word ("john": slang for a toilet); their plurals go too.
NAMES_IN_LOWER_CASE = {'en': {'john'}}


def read_list(path):
    """The entries of a word list, composed to NFC. UTF-8, or ISO-8859-1 when it is not UTF-8."""
    with open(path, 'rb') as f:
        data = f.read()
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError:
        text = data.decode('iso-8859-1')
    entries = []
    for line in text.split('\n'):
        line = line.strip()
        if line:
            entries.append(unicodedata.normalize('NFC', line))
    return entries


def upper(word):
    """Simple (one code point to one code point) upper-casing; ß has no single capital and stays ß."""
    full = word.upper()
    if len(full) == len(word):
        return full  # no code point grew (no case mapping shrinks one)
    out = []
    for c in word:
        u = c.upper()
        out.append(u if len(u) == 1 else c)
    return ''.join(out)


def fold(word):
    """Without accents ("garcía" -> "garcia"), for matching names across languages."""
    return ''.join(c for c in unicodedata.normalize('NFD', word) if not unicodedata.combining(c))


def is_capitalised(entry):
    return entry[:1].isupper() and (len(entry) == 1 or entry[1:].islower())


def pure_names(entries):
    """Lower-cased entries that appear capitalised and never in lower case: names."""
    present = set(entries)
    return {e.lower() for e in entries if e.isalpha() and is_capitalised(e) and e.lower() not in present}


def has_common_form(word, words, code):
    """True when the list holds a plural or another gender of a lower-case word: a common word."""
    forms = [word + 's', word + 'es']
    if word.endswith('s'):
        forms.append(word[:-1])
    if code == 'fr':
        forms += [word + 'x', word + 'e']
        if word.endswith('e'):
            forms.append(word[:-1])
    if code in ('es', 'pt'):
        if word.endswith('a'):
            forms.append(word[:-1] + 'o')
        if word.endswith('o'):
            forms.append(word[:-1] + 'a')
    return any(f in words for f in forms)


UMLAUT = {'a': 'ä', 'o': 'ö', 'u': 'ü'}


def umlauted(word):
    """The word with its last a, o, u or au umlauted (Wolf -> Wölf, Baum -> Bäum), or None."""
    i = max(word.rfind(c) for c in 'aou')
    if i < 0:
        return None
    if word[i] == 'u' and i > 0 and word[i - 1] == 'a':
        i -= 1
    return word[:i] + UMLAUT[word[i]] + word[i + 1:]


def german_names(entries, foreign_names):
    """German capitalised entries that are names: known only as names in the English or Portuguese
    list, and without a plural, dative or genitive -es form in the German list (which also counts its
    lower-case spellings: Berg has "berge"), nor an inflected form of a German noun (Taschen, plural
    of Tasche); plus the genitives (name + s) of those."""
    capitalised = set(entries)
    present = capitalised | {e.lower() for e in entries}
    names = set()
    for e in entries:
        if not (e.isalpha() and is_capitalised(e)) or e.lower() not in foreign_names:
            continue
        forms = [e + s for s in ('e', 'en', 'n', 'se', 'es')]
        u = umlauted(e)
        if u:
            forms += [u + 'e', u + 'er', u + 'en']  # Wölfe, Männer, Bäumen
        if any(f in present or f.lower() in present for f in forms):
            continue
        stem_is_noun = False
        for s in ('e', 'en', 'n', 'er', 'ern', 'es', 's'):
            stem = e[:-len(s)]
            if e.endswith(s) and len(stem) >= 2 and stem in capitalised and stem.lower() not in foreign_names:
                stem_is_noun = True
                break
        if not stem_is_noun:
            names.add(e)
    names |= {n + 's' for n in names if n + 's' in capitalised}
    return names


def build(lists):
    """lists: language code -> entries. Returns (code -> sorted upper-case words, code -> drop counts)."""
    en_names = pure_names(lists['en'])
    pt_names = pure_names(lists['pt'])
    international = {fold(n) for n in en_names} & {fold(n) for n in pt_names}
    foreign_for_german = en_names | pt_names

    results = {}
    stats = {}
    for lang in LANGUAGES:
        code = lang['code']
        entries = lists[code]
        present = set(entries)
        letters = set(lang['letters'])
        vowels = set(lang['vowels'])
        extra_names = NAMES_IN_LOWER_CASE.get(code, set())
        names_de = german_names(entries, foreign_for_german) if code == 'de' else set()
        counts = {'entries': len(entries), 'not letters': 0, 'length': 0, 'abbreviation': 0, 'name': 0}
        kept = set()
        for e in entries:
            low = e.lower()
            if not letters.issuperset(low):
                counts['not letters'] += 1
                continue
            if not MIN_LETTERS <= len(e) <= MAX_LETTERS:
                counts['length'] += 1
                continue
            if not (e.islower() or is_capitalised(e)) or not any(c in vowels for c in low):
                counts['abbreviation'] += 1
                continue
            if code == 'de':
                name = e in names_de
            elif is_capitalised(e):
                name = True
            elif low in extra_names or (low.endswith('s') and low[:-1] in extra_names):
                name = True
            elif code in ('es', 'fr'):
                name = fold(low) in international and not has_common_form(low, present, code)
            elif code == 'pt':
                name = (low[:1].upper() + low[1:]) in present and not has_common_form(low, present, code)
            else:
                name = False
            if name:
                counts['name'] += 1
                continue
            kept.add(upper(e))
        results[code] = sorted(kept)
        counts['kept'] = len(kept)
        stats[code] = counts
    return results, stats


def encode(words):
    return '\n'.join(words).encode('utf-8')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--dict-dir', default='/usr/share/dict', help='folder of the installed word lists')
    parser.add_argument('--out', default=os.path.join(here, '..', 'assets', 'DataFile', 'ExtraWord'))
    args = parser.parse_args()

    lists = {}
    for lang in LANGUAGES:
        path = os.path.join(args.dict_dir, lang['source'])
        if not os.path.isfile(path):
            print(f"make_dictionaries: {path} is missing (install the Debian package {lang['package']})",
                  file=sys.stderr)
            return 1
        lists[lang['code']] = read_list(path)

    results, stats = build(lists)

    os.makedirs(args.out, exist_ok=True)
    total = 0
    for lang in LANGUAGES:
        code = lang['code']
        data = encode(results[code])
        total += len(data)
        path = os.path.join(args.out, lang['resource'] + '.txt')
        s = stats[code]
        print(f"{lang['resource']}.txt: {s['kept']} words, {len(data)} bytes "
              f"(from {s['entries']} entries of {lang['source']}: dropped {s['not letters']} not letters, "
              f"{s['length']} by length, {s['abbreviation']} abbreviations or mixed case, {s['name']} names, "
              f"{s['entries'] - s['not letters'] - s['length'] - s['abbreviation'] - s['name'] - s['kept']} "
              f"duplicates)")
        tmp = f'{path}.{os.getpid()}.tmp'
        with open(tmp, 'wb') as f:
            f.write(data)
        os.replace(tmp, path)
    print(f"total: {sum(len(r) for r in results.values())} words, {total} bytes")
    return 0


if __name__ == '__main__':
    sys.exit(main())
