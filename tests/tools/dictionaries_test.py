#!/usr/bin/env python3
"""Checks the extra-word dictionaries: the filter of tools/make_dictionaries.py on small made-up word
lists, and the five files the build made in assets/DataFile/ExtraWord from the installed lists.

    python3 tests/tools/dictionaries_test.py
"""
import os
import subprocess
import sys
import tempfile
import unicodedata
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
TOOL = os.path.join(ROOT, 'tools', 'make_dictionaries.py')
OUT = os.path.join(ROOT, 'assets', 'DataFile', 'ExtraWord')
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(ROOT, 'tools'))
import make_dictionaries  # noqa: E402

SOURCES = {'en': 'american-english', 'es': 'spanish', 'pt': 'portuguese', 'de': 'ngerman', 'fr': 'french'}
FILES = {
    'en': '1_English_Extra_Word.txt', 'es': '2_Spain_Extra_Word.txt', 'pt': '3_Portugal_Extra_Word.txt',
    'de': '4_Germany_Extra_Word.txt', 'fr': '5_France_Extra_Word.txt',
}

# Small lists in the shape of the real ones: names capitalised in English and Portuguese, lower-case
# names in Spanish and French, capitalised nouns in German.
FIXTURE = {
    'en': ['house', 'zebra', 'John', 'john', 'johns', 'Jacques', 'Juan', 'Garcia', 'Blanca', 'Berlin',
           'Wolf', 'Taschen', "dog's", 'co-op', 'etc.', 'NASA', 'McCoy', 'blvd', 'ox',
           'internationally', 'café', 'House'],
    'es': ['casa', 'niño', 'juan', 'garcía', 'blanca', 'blanco', 'canción'],
    'pt': ['casa', 'Lisboa', 'líbia', 'Líbia', 'branca', 'Branca', 'brancas', 'Juan', 'Jacques',
           'Garcia', 'Blanca', 'cora\u0063\u0327a\u0303o', 'Berlin', 'Wolf', 'Taschen'],
    'de': ['Haus', 'Straße', 'Berlin', 'Berlins', 'Berliner', 'Wolf', 'Wölfe', 'Tasche', 'Taschen',
           'morgen', 'Morgen', 'grün'],
    'fr': ['maison', 'jacques', 'pierre', 'pierres', 'garçon', "aujourd'hui", 'cœur', 'école'],
}

EXPECTED = {
    'en': ['HOUSE', 'ZEBRA'],
    'es': ['BLANCA', 'BLANCO', 'CANCIÓN', 'CASA', 'NIÑO'],
    'pt': ['BRANCA', 'BRANCAS', 'CASA', 'CORAÇÃO'],
    'de': ['BERLINER', 'GRÜN', 'HAUS', 'MORGEN', 'STRAßE', 'TASCHE', 'TASCHEN', 'WOLF', 'WÖLFE'],
    'fr': ['CŒUR', 'GARÇON', 'MAISON', 'PIERRE', 'PIERRES', 'ÉCOLE'],
}


def read_bytes(path):
    with open(path, 'rb') as f:
        return f.read()


def write_lists(folder, lists, encoding='utf-8'):
    for code, entries in lists.items():
        with open(os.path.join(folder, SOURCES[code]), 'wb') as f:
            f.write(('\n'.join(entries) + '\n').encode(encoding))


class FilterTest(unittest.TestCase):
    def test_fixture_lists_give_exactly_the_common_words(self):
        lists = {code: [unicodedata.normalize('NFC', e) for e in entries] for code, entries in FIXTURE.items()}
        results, _ = make_dictionaries.build(lists)
        for code, words in EXPECTED.items():
            with self.subTest(language=code):
                self.assertEqual(results[code], words)

    def test_upper_case_keeps_one_code_point_per_letter(self):
        for word, upper in [('straße', 'STRAßE'), ('ñandú', 'ÑANDÚ'), ('cœur', 'CŒUR'), ('ÿ', 'Ÿ'),
                            ('maßen', 'MAßEN'), ('çà', 'ÇÀ')]:
            with self.subTest(word=word):
                self.assertEqual(make_dictionaries.upper(word), upper)

    def test_reads_latin1_and_carriage_returns_and_composes(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, 'list')
            with open(path, 'wb') as f:
                f.write(b'ni\xf1o\r\ncasa\r\n\r\n')
            self.assertEqual(make_dictionaries.read_list(path), ['niño', 'casa'])
            with open(path, 'wb') as f:
                f.write('cora\u0063\u0327a\u0303o\n'.encode('utf-8'))
            self.assertEqual(make_dictionaries.read_list(path), ['coração'])

    def test_tool_output_is_reproducible_and_plain(self):
        with tempfile.TemporaryDirectory() as tmp:
            lists = os.path.join(tmp, 'dict')
            os.mkdir(lists)
            write_lists(lists, FIXTURE)
            outputs = []
            for run in ('a', 'b'):
                out = os.path.join(tmp, run)
                done = subprocess.run([sys.executable, TOOL, '--dict-dir', lists, '--out', out],
                                      capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn('2_Spain_Extra_Word.txt: 5 words', done.stdout)
                outputs.append({name: read_bytes(os.path.join(out, name)) for name in FILES.values()})
            self.assertEqual(outputs[0], outputs[1])
            german = outputs[0][FILES['de']]
            self.assertEqual(german, '\n'.join(EXPECTED['de']).encode('utf-8'))  # no final newline

    def test_missing_list_is_a_clear_error(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_lists(tmp, {k: v for k, v in FIXTURE.items() if k != 'fr'})
            done = subprocess.run([sys.executable, TOOL, '--dict-dir', tmp, '--out', os.path.join(tmp, 'o')],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 1)
            self.assertIn('wfrench', done.stderr)
            self.assertFalse(os.path.exists(os.path.join(tmp, 'o')))


# Letters beyond A-Z that each language's words may hold (upper case).
ACCENTS = {
    'en': '',
    'es': 'ÁÉÍÓÚÜÑ',
    'pt': 'ÁÀÂÃÇÉÊÍÓÔÕÚÜ',
    'de': 'ÄÖÜß',
    'fr': 'ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ',
}
COMMON = {
    'en': ['HOUSE', 'WATER', 'GARDEN', 'HAPPY', 'QUICKLY', 'CAT', 'WONDERFUL'],
    'es': ['CASA', 'AGUA', 'NIÑO', 'AÑO', 'CANCIÓN', 'CORAZÓN', 'PEQUEÑO', 'GATO'],
    'pt': ['CASA', 'ÁGUA', 'CORAÇÃO', 'AÇÚCAR', 'MÃE', 'LIMÃO', 'GATO'],
    'de': ['HAUS', 'WASSER', 'MÄDCHEN', 'STRAßE', 'GRÜN', 'SCHÖN', 'GRÖßE', 'KATZE', 'WOLF', 'BERG'],
    'fr': ['MAISON', 'EAU', 'ÉCOLE', 'GARÇON', 'FRANÇAIS', 'CHAT', 'FORÊT', 'PIERRE'],
}
NAMES = {
    'en': ['JOHN', 'PARIS', 'LONDON', 'MARY', 'AMERICA', 'NASA'],
    'es': ['JUAN', 'PEDRO', 'CARLOS', 'MADRID'],
    'pt': ['LISBOA', 'JOÃO', 'PORTUGAL', 'MARIA'],
    'de': ['BERLIN', 'BERLINS', 'JOHN', 'PARIS', 'LONDON', 'STRASSE'],
    'fr': ['JACQUES', 'VOLTAIRE', 'FRANCE', 'AUJOURD'],
}


class GeneratedFilesTest(unittest.TestCase):
    words = {}

    @classmethod
    def setUpClass(cls):
        for code, name in FILES.items():
            path = os.path.join(OUT, name)
            if not os.path.isfile(path):
                raise AssertionError(f'{path} is missing: build the target ws_dictionaries first')
            cls.words[code] = read_bytes(path)

    def test_files_are_sorted_unique_upper_case_words_of_three_to_twelve_letters(self):
        for code, data in self.words.items():
            with self.subTest(language=code):
                self.assertNotIn(b'\r', data)
                self.assertFalse(data.endswith(b'\n'))
                text = data.decode('utf-8')  # strict: raises on bad UTF-8
                words = text.split('\n')
                self.assertGreater(len(words), 50000)
                self.assertEqual(words, sorted(set(words)))
                allowed = set('ABCDEFGHIJKLMNOPQRSTUVWXYZ' + ACCENTS[code])
                for w in words:
                    if not (3 <= len(w) <= 12 and allowed.issuperset(w)
                            and unicodedata.is_normalized('NFC', w)):
                        self.fail(f'{code}: bad word {w!r}')

    def test_common_words_are_in_and_names_are_out(self):
        for code, data in self.words.items():
            words = set(data.decode('utf-8').split('\n'))
            with self.subTest(language=code):
                self.assertEqual([w for w in COMMON[code] if w not in words], [])
                self.assertEqual([w for w in NAMES[code] if w in words], [])


if __name__ == '__main__':
    unittest.main(verbosity=1)
