#!/usr/bin/env python3
"""zellomat-pruefen with a teacher's reference machine: writing a test file made from it
(--erzeugen), comparing a class with it on every word (--muster), a test file that names it
("Muster:"), with points and marks.

    test_muster.py PFAD/ZU/zellomat-pruefen
"""
import os
import subprocess
import sys
import tempfile
import unittest

PRUEFEN = sys.argv[1]


def laufen(*argumente):
    r = subprocess.run([PRUEFEN, *argumente], capture_output=True, timeout=120)
    return subprocess.CompletedProcess(r.args, r.returncode, r.stdout.decode("utf-8"),
                                       r.stderr.decode("utf-8"))


def maschine(pfad, befehle):
    """A machine file: blank tape, state 0; befehle as (state, read, written, move, next)."""
    zeilen = ["0", "0", "10", "", " ", "", "0"]
    for zustand, zeichen, neu, bewegung, folge in befehle:
        zeilen += [str(zustand), str(folge), zeichen, neu, bewegung, "0"]
    with open(pfad, "wb") as f:
        f.write("".join(z + "\r\n" for z in zeilen).encode("latin-1"))


class Muster(unittest.TestCase):
    def setUp(self):
        self.ordner = tempfile.TemporaryDirectory()
        o = self.ordner.name
        # The reference: ja (Z6) for the words that begin with a.
        self.muster = os.path.join(o, "muster.tm")
        maschine(self.muster, [(0, "a", "a", "S", 6), (0, "b", "b", "S", 7),
                               (0, " ", " ", "S", 7)])
        self.abgaben = os.path.join(o, "abgaben")
        os.mkdir(self.abgaben)
        # Right in another way: steps on before it halts in Z6.
        maschine(os.path.join(self.abgaben, "richtig.tm"),
                 [(0, "a", "a", "R", 6), (0, "b", "b", "S", 7), (0, " ", " ", "S", 7)])
        # Wrong on "ba" alone among the words up to length 2 (and on "baa", "bab").
        maschine(os.path.join(self.abgaben, "falsch.tm"),
                 [(0, "a", "a", "S", 6), (0, "b", "b", "R", 2), (0, " ", " ", "S", 7),
                  (2, "a", "a", "S", 6), (2, "b", "b", "S", 7), (2, " ", " ", "S", 7)])
        # Never halts: runs off to the right.
        maschine(os.path.join(self.abgaben, "endlos.tm"),
                 [(0, z, z, "R", 0) for z in "ab "])

    def tearDown(self):
        self.ordner.cleanup()

    def datei(self, name):
        return os.path.join(self.ordner.name, name)

    def test_muster_vergleicht_jede_abgabe_auf_jedem_wort(self):
        html, tabelle = self.datei("b.html"), self.datei("b.csv")
        r = laufen("--muster", self.muster, "--alphabet", "ab", "--bis", "2", "--ja", "6",
                   "--nein", "7", self.abgaben, "--html", html, "--tabelle", tabelle)
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn("Aufgabe: Vergleich mit muster.tm (7 Faelle)", r.stdout)
        self.assertIn("richtig.tm\n  7 von 7 Woertern stimmen ueberein\n\n", r.stdout)
        gegen = ("ba: erwartet nein, deine Maschine haelt in Z6 (ja) nach 2 Schritten "
                 "(Stopp-Befehl, Endzustand Z6)")
        self.assertIn("falsch.tm\n  6 von 7 Woertern stimmen ueberein\n  Gegenbeispiel: " + gegen,
                      r.stdout)
        self.assertIn("endlos.tm\n  0 von 7 Woertern stimmen ueberein\n  Gegenbeispiel: "
                      "(leeres Wort): erwartet nein, deine Maschine haelt nicht", r.stdout)
        self.assertIn("  falsch.tm: " + gegen, r.stdout)
        with open(html, encoding="utf-8") as f:
            seite = f.read()
        self.assertIn("<td>" + gegen + "</td>", seite)
        with open(tabelle, encoding="utf-8-sig") as f:
            self.assertIn('"falsch.tm";6;7;"nein";"' + gegen + '"', f.read())

        # Without --ja/--nein the tapes and states count; the symbols come from the table.
        r = laufen("--muster", self.muster, "--bis", "1", self.abgaben)
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn("richtig.tm\n  3 von 3 Woertern stimmen ueberein\n", r.stdout)
        self.assertIn("falsch.tm\n  3 von 3 Woertern stimmen ueberein\n", r.stdout)

    def test_erzeugen_schreibt_die_testdatei_und_behaelt_handgeschriebene_faelle(self):
        aus = self.datei("aufgabe.tmtest")
        r = laufen("--erzeugen", self.muster, "--alphabet", "ba", "--bis", "2", "--ja", "6",
                   "--nein", "7", "--grenze", "50", aus)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(aus, encoding="ascii") as f:
            text = f.read()
        self.assertRegex(text.splitlines()[0], r"^# Testfaelle aus der Musterloesung muster\.tm "
                                               r"\(\d+ Bytes, \d\d\.\d\d\.\d{4}\)$")
        self.assertIn("Grenze: 50\nJa: 6\nNein: 7\n", text)
        faelle = [z for z in text.splitlines() if z.startswith("Fall ")]
        self.assertEqual(faelle, ['Fall "" -> nein', 'Fall "a" -> ja', 'Fall "b" -> nein',
                                  'Fall "aa" -> ja', 'Fall "ab" -> ja', 'Fall "ba" -> nein',
                                  'Fall "bb" -> nein'])
        r = laufen(aus, self.abgaben)
        self.assertIn("falsch.tm\n", r.stdout)
        self.assertIn("  6 von 7 bestanden\n", r.stdout)

        # A hand-written case above; written again, it stays and the block is new.
        with open(aus, "a", encoding="ascii") as f:
            f.write('Fall "bbb" -> nein\n')
        with open(aus, encoding="ascii") as f:
            text = f.read().replace("\n\n# Erzeugt aus", '\nFall "aaa" -> ja Punkte 3\n\n'
                                    "# Erzeugt aus", 1)
        with open(aus, "w", encoding="ascii") as f:
            f.write(text)
        r = laufen("--erzeugen", self.muster, "--alphabet", "ab", "--bis", "1", "--ja", "6",
                   "--nein", "7", "--grenze", "50", aus)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(aus, encoding="ascii") as f:
            faelle = [z for z in f.read().splitlines() if z.startswith("Fall ")]
        self.assertEqual(faelle, ['Fall "aaa" -> ja Punkte 3', 'Fall "" -> nein',
                                  'Fall "a" -> ja', 'Fall "b" -> nein'])

    def test_testdatei_mit_muster_punkten_und_noten(self):
        aufgabe = self.datei("klasse.tmtest")
        with open(aufgabe, "w", encoding="ascii") as f:
            f.write("Titel: Anfang a\nJa: 6\nNein: 7\nMuster: muster.tm\nWoerter: ab\n"
                    "Laenge: 0 bis 2\nPunkte je Fall 2\n"
                    "Noten: 1 ab 90 %, 4 ab 50 %, 6 ab 0 %\n"
                    'Fall "ba" -> nein Punkte 6\n')
        r = laufen(aufgabe, self.abgaben, "--tabelle", self.datei("t.csv"))
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn("Aufgabe: Anfang a (8 Faelle)", r.stdout)
        # falsch.tm fails "ba" twice: 12 of 20 points (60 %), mark 4.
        self.assertIn("  12 von 20 Punkten (60 %), Note 4\n  Gegenbeispiel: ba: erwartet nein",
                      r.stdout)
        zeilen = [z for z in r.stdout.splitlines() if z.startswith("  ") and "/" in z]
        self.assertTrue(any(z.split()[0] == "richtig.tm" and z.split()[-2:] == ["20/20", "1"]
                            for z in zeilen), r.stdout)
        self.assertTrue(any(z.split()[0] == "falsch.tm" and z.split()[-2:] == ["12/20", "4"]
                            for z in zeilen), r.stdout)
        self.assertTrue(any(z.split()[0] == "endlos.tm" and z.split()[-2:] == ["0/20", "6"]
                            for z in zeilen), r.stdout)
        with open(self.datei("t.csv"), encoding="utf-8-sig") as f:
            self.assertIn('"falsch.tm";6;8;"nein";12;20;"4";', f.read())

        # The reference must lie in the test file's own folder.
        with open(aufgabe, "w", encoding="ascii") as f:
            f.write("Muster: ../muster.tm\n")
        r = laufen(aufgabe, self.abgaben)
        self.assertEqual(r.returncode, 2)
        self.assertIn("Zeile 1: Die Musterloesung muss im Ordner der Testdatei liegen", r.stderr)

    def test_aufruffehler(self):
        faelle = [
            (["--erzeugen", self.muster], "--erzeugen braucht genau eine Testdatei zum Schreiben"),
            (["--muster", self.datei("fehlt.tm"), self.abgaben], "Datei nicht gefunden"),
            (["--muster", self.muster, "--bis", "x", self.abgaben],
             "--bis braucht die laengste Eingabe als Zahl von 0 bis 1000"),
            (["--muster", self.muster, "--band", "--ja", "6", self.abgaben],
             "--band oder --ja/--nein, nicht beides"),
            (["--muster", self.muster, "--ohne-zustand", "--ja", "6", self.abgaben],
             "--ohne-zustand gilt nur fuer das Band, nicht mit --ja/--nein"),
            (["--alphabet", "ab", self.datei("a.tmtest"), self.abgaben],
             "gelten nur mit --erzeugen oder --muster"),
            (["--muster", self.muster, "--ja", "6", "--nein", "6", self.abgaben],
             "Z6 kann nicht Ja- und Nein-Zustand zugleich sein"),
            (["--muster", self.muster, "--bis", "30", self.abgaben], "Zu viele Woerter"),
        ]
        for argumente, meldung in faelle:
            with self.subTest(argumente=argumente):
                r = laufen(*argumente)
                self.assertEqual(r.returncode, 2, r.stdout)
                self.assertIn(meldung, r.stderr)

    def test_hilfe_nennt_die_befehle(self):
        r = laufen("--help")
        for wort in ("--erzeugen", "--muster", "--alphabet", "--bis", "--grenze", "--band",
                     "--ohne-zustand",
                     "Muster:", "Punkte je Fall", "Noten:", "Gegenbeispiel"):
            self.assertIn(wort, r.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
