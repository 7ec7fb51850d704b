#!/usr/bin/env python3
"""The grader against submissions made to hurt: a named pipe, devices, a sparse giant, links
out of the folder, a link planted at a report's name, names and messages with control codes
and formulas, a file whose aliases stand for more instructions than a machine may have, a
machine too large for the memory. Whatever a pupil puts into the folder, the grader ends, in
bounded memory, with a report for every pupil.

    test_pruefen_feindlich.py PFAD/ZU/zellomat-pruefen PFAD/ZU/examples
"""
import csv
import io
import os
import shutil
import string
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

PRUEFEN = sys.argv[1]
BEISPIELE = sys.argv[2]

AUFGABE = """Titel: Palindrome
Ja: 6
Nein: 7
Grenze: 10000
Fall "abba" -> ja
Fall "ab" -> nein
Fall "=1+1" -> Zustand 0
"""

# Under AddressSanitizer the program reserves terabytes of address space: no limit there.
with open(PRUEFEN, "rb") as f:
    MIT_ASAN = b"__asan_init" in f.read()


def laufen(*argumente, speicher=None):
    befehl = [PRUEFEN, *[os.fsencode(a) for a in argumente]]
    if speicher is not None and not MIT_ASAN and shutil.which("prlimit"):
        befehl = ["prlimit", "--as=%d" % speicher, "--"] + befehl
    # A hang fails the test through the timeout.
    r = subprocess.run(befehl, capture_output=True, timeout=120)
    return subprocess.CompletedProcess(r.args, r.returncode, r.stdout.decode("utf-8"),
                                       r.stderr.decode("utf-8"))


def uebersicht(stdout):
    """The closing table as {name: line}."""
    zeilen = stdout[stdout.index("Uebersicht:"):].splitlines()[2:-1]
    return {z.split("  ")[1]: z for z in zeilen}


class Feindlich(unittest.TestCase):
    def setUp(self):
        self.ordner = tempfile.TemporaryDirectory()
        self.wurzel = self.ordner.name
        self.klasse = os.path.join(self.wurzel, "klasse")
        os.makedirs(self.klasse)
        self.aufgabe = os.path.join(self.wurzel, "aufgabe.tmtest")
        with open(self.aufgabe, "w", encoding="latin-1") as f:
            f.write(AUFGABE)
        with open(os.path.join(BEISPIELE, "palindrom.tm"), "rb") as f:
            self.palindrom = f.read()

    def tearDown(self):
        self.ordner.cleanup()

    def schreiben(self, name, inhalt, ordner=None):
        pfad = os.path.join(os.fsencode(ordner or self.klasse), os.fsencode(name))
        with open(pfad, "wb") as f:
            f.write(inhalt)
        return os.fsdecode(pfad)

    def test_jede_abgabe_bekommt_ihren_bericht(self):
        """Every kind of hostile file at once, in bounded memory and time: each pupil gets a
        row with the reason, the good machines are graded, nothing outside the folder is
        read, and no report carries a control code, broken UTF-8 or a formula."""
        geheim = self.schreiben("geheim.txt", b"GEHEIM-4711 root:x:0:0\n", self.wurzel)
        os.symlink(geheim, os.path.join(self.klasse, "passwd.tm"))
        os.symlink("/dev/zero", os.path.join(self.klasse, "null.jff"))
        # A link that stays in the folder is read as the file it names.
        self.schreiben("gut.tm", self.palindrom)
        os.symlink("gut.tm", os.path.join(self.klasse, "kopie.tm"))
        os.mkfifo(os.path.join(self.klasse, "x.tm"))
        with open(os.path.join(self.klasse, "gross.yaml"), "wb") as f:
            f.truncate(2 << 30)  # sparse: costs nothing on the disk
        # 16,229 states that all alias one map of 62 entries: a million instructions and more.
        zeichen = string.ascii_letters + string.digits
        yaml = ["blank: ' '", "start state: s0", "table:",
                "  s0: &m {%s}" % ", ".join(c + ": R" for c in zeichen)]
        yaml += ["  s%d: *m" % i for i in range(1, 1000000 // len(zeichen) + 100)]
        self.schreiben("alias.yaml", "\n".join(yaml).encode() + b"\n")
        # Messages that quote the file: a terminal title and a cleared screen, broken UTF-8.
        self.schreiben("typ.jff", b"<structure><type>\x1b]0;PWNED\x07\x1b[2J\xff\xfe" +
                       b"x" * 5000 + b"</type></structure>")
        self.schreiben("zustand.yaml", b'blank: " "\nstart state: "q\\e[31m\\a"\ntable:\n'
                       b'  a: {}\n')
        formel = '=HYPERLINK("https:\\\\beispiel.invalid";"Note 1").tm'
        self.schreiben(formel, self.palindrom)
        self.schreiben(b"steuer\x1b[2J\x07.tm", self.palindrom)
        # Named on the command line: a device is no machine file either.
        berichte = {n: os.path.join(self.wurzel, n) for n in ("b.csv", "t.csv", "r.html", "j.xml")}

        r = laufen(self.aufgabe, self.klasse, "/dev/null",
                   "--csv", berichte["b.csv"], "--tabelle", berichte["t.csv"],
                   "--html", berichte["r.html"], "--junit", berichte["j.xml"],
                   speicher=(1 << 30) + (os.cpu_count() or 1) * (16 << 20))
        self.assertEqual(r.returncode, 1, r.stderr)
        erwartet = {  # name: the reason in the closing table (None: graded, all passed)
            "alias.yaml": "die Maschine hat mehr als 1.000.000 Befehle",
            "gross.yaml": "keine Maschinendatei: Datei zu gross (mehr als 256 MiB)",
            "gut.tm": None,
            "kopie.tm": None,
            "null": "keine Maschinendatei: keine gewoehnliche Datei",
            "null.jff": "Verweis aus dem Ordner hinaus (auf /dev/zero): nicht gelesen",
            "passwd.tm": "Verweis aus dem Ordner hinaus",
            "steuer\u241b[2J\u2407.tm": None,
            "typ.jff": 'den Typ "\u241b]0;PWNED\u2407\u241b[2J\ufffd\ufffd' + "x" * 16 + '..."',
            "x.tm": "keine Maschinendatei: keine gewoehnliche Datei",
            "zustand.yaml": 'der Startzustand "q\u241b[31m\u2407" fehlt',
            formel: None,
        }
        tabelle = uebersicht(r.stdout)
        self.assertEqual(sorted(tabelle), sorted(erwartet))
        for name, grund in erwartet.items():
            with self.subTest(name=name):
                if grund is None:
                    self.assertIn("  3    3  ja", tabelle[name])
                else:
                    self.assertIn(grund, tabelle[name])
                    self.assertIn("  0    3  nein", tabelle[name])

        with open(berichte["b.csv"], "rb") as f:
            bericht = f.read().decode("utf-8")
        with open(berichte["t.csv"], "rb") as f:
            table = f.read().decode("utf-8-sig")
        with open(berichte["r.html"], "rb") as f:
            seite = f.read().decode("utf-8")
        with open(berichte["j.xml"], "rb") as f:
            junit = f.read()
        for was, text in (("Terminal", r.stdout + r.stderr), ("CSV", bericht),
                          ("Tabelle", table), ("HTML", seite), ("JUnit", junit.decode())):
            with self.subTest(bericht=was):
                self.assertNotIn("GEHEIM", text)
                self.assertFalse([c for c in text if ord(c) < 32 and c not in "\r\n\t"],
                                 "control codes")
                self.assertNotIn("x" * 40, text)
        # The JUnit file is well-formed XML, with every pupil in it.
        suiten = ET.fromstring(junit).findall("testsuite")
        self.assertEqual(len(suiten), len(erwartet))
        # No cell of either CSV file starts like a formula (OWASP's rule).
        for was, text in (("CSV", bericht), ("Tabelle", table)):
            zellen = [z for zeile in csv.reader(io.StringIO(text), delimiter=";") for z in zeile]
            with self.subTest(bericht=was):
                self.assertIn("'=1+1", zellen)
                if was == "Tabelle":  # the CSV names the machine by its whole path
                    self.assertIn("'" + formel, zellen)
                self.assertFalse([z for z in zellen if z[:1] in ("=", "+", "-", "@", "\t", "\r")])

    def test_eine_zu_grosse_maschine_trifft_nur_ihren_schueler(self):
        """Running out of memory in one submission is its "nicht genug Speicher"; the class
        is graded all the same."""
        if MIT_ASAN or not shutil.which("prlimit"):
            self.skipTest("needs prlimit and a build without AddressSanitizer")
        self.schreiben("a.tm", self.palindrom)
        self.schreiben("c.tm", self.palindrom)
        # A tape of 250 million cells (zero bytes: a sparse file).
        with open(os.path.join(self.klasse, "b.tm"), "wb") as f:
            f.write(b"0\r\n0\r\n10\r\n")
            f.truncate(250 << 20)
        r = laufen(self.aufgabe, self.klasse,
                   speicher=(200 << 20) + (os.cpu_count() or 1) * (16 << 20))
        self.assertEqual(r.returncode, 1, r.stderr)
        tabelle = uebersicht(r.stdout)
        self.assertEqual(sorted(tabelle), ["a.tm", "b.tm", "c.tm"])
        self.assertIn("(keine Maschinendatei: b.tm: zu gross (nicht genug Speicher))",
                      tabelle["b.tm"])
        for name in ("a.tm", "c.tm"):
            self.assertIn("  3    3  ja", tabelle[name])

    def test_kein_bericht_durch_einen_verweis(self):
        """A link planted at a report's name is refused by name and its target kept; the
        other reports are written."""
        ziel = self.schreiben("bashrc", b"alias ls='ls --color'\n", self.wurzel)
        os.symlink(ziel, os.path.join(self.klasse, "bericht.csv"))
        # A link to a file that does not exist yet would create it.
        os.symlink(os.path.join(self.wurzel, "neu.xml"), os.path.join(self.klasse, "j.xml"))
        self.schreiben("gut.tm", self.palindrom)
        html = os.path.join(self.klasse, "r.html")
        r = laufen("--csv", os.path.join(self.klasse, "bericht.csv"), "--html", html,
                   "--junit", os.path.join(self.klasse, "j.xml"), self.aufgabe, self.klasse)
        self.assertEqual(r.returncode, 2)
        for name in ("bericht.csv", "j.xml"):
            self.assertIn(name + ": nicht geschrieben: ist ein Verweis (symbolischer Link)",
                          r.stderr)
        with open(ziel, "rb") as f:
            self.assertEqual(f.read(), b"alias ls='ls --color'\n")
        self.assertFalse(os.path.exists(os.path.join(self.wurzel, "neu.xml")))
        self.assertTrue(os.path.isfile(html) and not os.path.islink(html))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
