#!/usr/bin/env python3
"""The grader zellomat-pruefen as a teacher runs it: exit statuses, the terminal report, the
CSV and the JUnit file (which must parse as XML).

    test_pruefen.py PFAD/ZU/zellomat-pruefen PFAD/ZU/examples
"""
import csv
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

PRUEFEN = sys.argv[1]
BEISPIELE = sys.argv[2]

AUFGABE = """Titel: Palindrome <&> "Test"
Ja: 6
Nein: 7
Grenze: 10000
Fall "abba" -> ja
Fall "ab" -> nein
Fall "aab" -> nein
"""


def laufen(*argumente):
    return subprocess.run([PRUEFEN, *argumente], capture_output=True, text=True, timeout=120)


class Pruefen(unittest.TestCase):
    def setUp(self):
        self.ordner = tempfile.TemporaryDirectory()
        self.aufgabe = os.path.join(self.ordner.name, "aufgabe.tmtest")
        with open(self.aufgabe, "w", encoding="latin-1") as f:
            f.write(AUFGABE)
        self.palindrom = os.path.join(BEISPIELE, "palindrom.tm")
        # A machine that says yes to every word: halts in Z6 at once.
        self.immer_ja = os.path.join(self.ordner.name, "immer-ja.tm")
        with open(self.immer_ja, "wb") as f:
            zeilen = ["0", "0", "10", "", " ", "", "0"]
            for zeichen in "ab ":
                zeilen += ["0", "6", zeichen, zeichen, "S", "0"]
            f.write("".join(z + "\r\n" for z in zeilen).encode("latin-1"))
        self.fehlt = os.path.join(self.ordner.name, "fehlt.tm")

    def tearDown(self):
        self.ordner.cleanup()

    def datei(self, name):
        return os.path.join(self.ordner.name, name)

    def test_alle_bestanden_gibt_0(self):
        r = laufen(self.aufgabe, self.palindrom, self.palindrom)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("3 von 3 bestanden", r.stdout)
        self.assertIn("2 von 2 Maschinen bestehen alle Faelle; 6 von 6 bestanden", r.stdout)

    def test_ein_fehler_gibt_1_und_eine_unlesbare_maschine_zaehlt_als_nicht_bestanden(self):
        r = laufen(self.aufgabe, self.palindrom, self.immer_ja, self.fehlt)
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn("immer-ja.tm", r.stdout)
        self.assertIn("falscher Zustand", r.stdout)
        self.assertIn("Falscher Zustand: erwartet nein, haelt aber in Z6", r.stdout)
        self.assertIn("Maschine nicht lesbar: File not found", r.stdout)
        self.assertIn("fehlt.tm      0          3  (File not found)", r.stdout)

    def test_aufruffehler_und_kaputte_testdatei_geben_2(self):
        kaputt = self.datei("kaputt.tmtest")
        with open(kaputt, "w") as f:
            f.write("Ja: 6\nFall \"a\" -> vielleicht\n")
        faelle = [
            ([], "Testdatei und Maschinen fehlen"),
            ([self.aufgabe], "keine Maschine angegeben"),
            (["--csv"], "--csv braucht einen Dateinamen"),
            (["--gibtsnicht", self.aufgabe, self.palindrom], "unbekannte Option --gibtsnicht"),
            ([self.datei("fehlt.tmtest"), self.palindrom], "Datei nicht lesbar: File not found"),
            ([kaputt, self.palindrom], kaputt + ":2: Unbekannte Erwartung \"vielleicht\""),
            ([self.aufgabe, self.palindrom, "--csv", self.ordner.name], "nicht schreibbar"),
        ]
        for argumente, meldung in faelle:
            with self.subTest(argumente=argumente):
                r = laufen(*argumente)
                self.assertEqual(r.returncode, 2, r.stdout + r.stderr)
                self.assertIn(meldung, r.stderr)

    def test_hilfe(self):
        r = laufen("--help")
        self.assertEqual(r.returncode, 0)
        for wort in ("Aufruf: zellomat-pruefen", "--csv DATEI", "--junit DATEI",
                     "Rueckgabewert", "Fall \"abba\" -> ja"):
            self.assertIn(wort, r.stdout)

    def test_csv_und_junit(self):
        tabelle, junit = self.datei("e.csv"), self.datei("e.xml")
        r = laufen("--csv", tabelle, "--junit=" + junit, self.aufgabe, self.palindrom,
                   self.immer_ja, self.fehlt)
        self.assertEqual(r.returncode, 1, r.stderr)

        with open(tabelle, newline="", encoding="utf-8") as f:
            zeilen = list(csv.DictReader(f, delimiter=";"))
        self.assertEqual(len(zeilen), 9)
        self.assertEqual([z["Bestanden"] for z in zeilen],
                         ["ja", "ja", "ja", "ja", "nein", "nein", "nein", "nein", "nein"])
        self.assertEqual(zeilen[4]["Ausgang"], "falscher Zustand")
        self.assertEqual(zeilen[1]["Ergebnis"], "nein (Z7)")
        self.assertEqual(zeilen[8]["Meldung"], "Maschine nicht lesbar: File not found")

        wurzel = ET.parse(junit).getroot()
        self.assertEqual(wurzel.tag, "testsuites")
        self.assertEqual(wurzel.get("name"), 'Palindrome <&> "Test"')
        self.assertEqual((wurzel.get("tests"), wurzel.get("failures"), wurzel.get("errors")),
                         ("9", "2", "3"))
        suiten = wurzel.findall("testsuite")
        self.assertEqual([s.get("failures") for s in suiten], ["0", "2", "0"])
        self.assertEqual(len(suiten[1].findall("testcase")), 3)
        fehlschlag = suiten[1].findall("testcase")[1].find("failure")
        self.assertIsNotNone(fehlschlag)
        self.assertEqual(fehlschlag.get("type"), "falscher Zustand")
        self.assertEqual(len(suiten[2].findall("testcase/error")), 3)

    def test_steuerzeichen_im_band_ergeben_gueltiges_xml(self):
        aufgabe = self.datei("steuer.tmtest")
        with open(aufgabe, "wb") as f:
            f.write(b'Fall "\x01\xe4<" -> Zustand 1\n')
        junit = self.datei("s.xml")
        r = laufen("--junit", junit, aufgabe, self.palindrom)
        self.assertEqual(r.returncode, 1, r.stderr)
        fall = ET.parse(junit).getroot().find("testsuite/testcase")
        self.assertEqual(fall.get("name"), 'Fall 1: "\\x01\u00e4<"')


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
