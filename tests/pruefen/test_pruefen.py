#!/usr/bin/env python3
"""The grader zellomat-pruefen as a teacher runs it: exit statuses, the terminal report, the
CSV, the spreadsheet table, the page to print (which must parse as balanced HTML) and the JUnit
file (which must parse as XML), for sound and for bad submissions.

    test_pruefen.py PFAD/ZU/zellomat-pruefen PFAD/ZU/examples
"""
import csv
import html.parser
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

try:
    import openpyxl
except ImportError:  # an interpreter of its own (pyenv): Debian's python3-openpyxl is pure Python
    sys.path.append("/usr/lib/python3/dist-packages")
    try:
        import openpyxl
    except ImportError:
        openpyxl = None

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
    # Names that are no UTF-8 travel as bytes; the output is UTF-8 (checked by decoding it).
    r = subprocess.run([PRUEFEN, *[os.fsencode(a) for a in argumente]], capture_output=True,
                       timeout=120)
    return subprocess.CompletedProcess(r.args, r.returncode, r.stdout.decode("utf-8"),
                                       r.stderr.decode("utf-8"))


LEER = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}


class StrengesHtml(html.parser.HTMLParser):
    """Every element but the void ones closed, in the right order; no script, no outside file."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.offen, self.fehler, self.texte = [], [], []
        self.tabellen = []  # each table: rows of (tag, class, text) cells

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag in ("script", "link", "img", "iframe", "object") or "src" in attrs or any(
                k.startswith("on") for k in attrs):
            self.fehler.append("nicht eigenstaendig: <%s %s>" % (tag, attrs))
        if tag == "table":
            self.tabellen.append([])
        elif tag == "tr":
            self.tabellen[-1].append([])
        elif tag in ("td", "th"):
            self.tabellen[-1][-1].append([tag, attrs.get("class", ""), ""])
        if tag not in LEER:
            self.offen.append(tag)

    def handle_startendtag(self, tag, attrs):
        if tag not in LEER:
            self.fehler.append("<%s/> ist kein leeres Element" % tag)

    def handle_endtag(self, tag):
        if tag in LEER:
            self.fehler.append("</%s> fuer ein leeres Element" % tag)
        elif not self.offen or self.offen[-1] != tag:
            self.fehler.append("</%s> schliesst %s" % (tag, self.offen[-1:] or "nichts"))
        else:
            self.offen.pop()

    def handle_data(self, data):
        self.texte.append(data)
        if "td" in self.offen or "th" in self.offen:
            self.tabellen[-1][-1][-1][2] += data


def html_lesen(pfad):
    with open(pfad, encoding="utf-8") as f:
        text = f.read()
    p = StrengesHtml()
    p.feed(text)
    p.close()
    if p.offen:
        p.fehler.append("nicht geschlossen: %s" % p.offen)
    return text, p


def escape_html(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("'", "&#39;"))


def kopf_faelle(zeile):
    return [k for k in zeile if k.startswith("Fall ")]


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

    def leerer_ordner(self):
        ordner = self.datei("leer")
        os.makedirs(ordner, exist_ok=True)
        return ordner

    def gesamt_passt(self, zeilen, name="Maschine", bestanden="Bestanden", ergebnis="Ergebnis"):
        """Each machine's row "gesamt" agrees with its case rows."""
        faelle = {}
        for z in zeilen:
            if z["Fall"] != "gesamt":
                faelle.setdefault(z[name], []).append(z[bestanden] == "ja")
                continue
            ja = faelle.pop(z[name])
            self.assertEqual(z[ergebnis], "%d von %d bestanden" % (sum(ja), len(ja)))
            self.assertEqual(z[bestanden], "ja" if all(ja) else "nein")
        self.assertEqual(faelle, {})

    def test_schlechte_abgaben_in_jedem_bericht(self):
        """Each bad submission is listed with its reason and every case failed, in every
        report, and never stops the others."""
        klasse = self.datei("klasse")
        os.makedirs(os.path.join(klasse, "ordner.tm"))
        with open(os.path.join(klasse, "ordner.tm", "innen.tm"), "wb") as f:
            f.write(b"0\r\n")

        def schreiben(name, inhalt):
            pfad = os.path.join(os.fsencode(klasse), name)
            with open(pfad, "wb") as f:
                f.write(inhalt)
            return os.fsdecode(pfad)

        with open(self.palindrom, "rb") as f:
            maschine = f.read()
        ungueltig = "kaputt-" + os.fsdecode(b"\xe9") + ".tm"
        erwartet = [  # name, reason in the report (empty: a machine), passed
            ("fehlt.tm", "Datei nicht gefunden", 0),
            ("leer.tm", "leere Datei", 0),
            ("text.tm", 'keine Maschinendatei: text.tm, Zeile 3: eine Zahl erwartet, '
                        'gefunden "hallo"', 0),
            ("binaer.tm", 'keine Maschinendatei: binaer.tm, Zeile 1: eine Zahl erwartet, '
                          'gefunden "\u2421ELF\ufffd"', 0),
            ("j\u00f6rg m\u00fcller.tm", "", 3),
            ("kaputt-\ufffd.tm", "", 3),
        ]
        schreiben(b"leer.tm", b"")
        schreiben(b"text.tm", b"0\r\n0\r\nhallo\r\n")
        schreiben(b"binaer.tm", b"\x7fELF\x85\x01\x00\x00\x00")
        schreiben("j\u00f6rg m\u00fcller.tm".encode(), maschine)
        schreiben(os.fsencode(ungueltig), maschine)
        dateien = {n: self.datei(n) for n in ("b.csv", "t.csv", "r.html", "j.xml")}
        r = laufen(self.aufgabe, klasse, os.path.join(klasse, "fehlt.tm"),
                   "--csv", dateien["b.csv"], "--tabelle", dateien["t.csv"],
                   "--html", dateien["r.html"], "--junit", dateien["j.xml"])
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertEqual(r.stderr, "")
        self.assertNotRegex(r.stdout, r"\\x[0-9A-F]{2}")

        # The terminal: a block per file in the order a person sorts, the table at the end.
        bloecke = [b.split("\n")[0] for b in r.stdout.split("\n\n")[1:-1]]
        self.assertEqual([os.path.basename(b) for b in bloecke],
                         ["binaer.tm", "fehlt.tm", "j\u00f6rg m\u00fcller.tm",
                          "kaputt-\ufffd.tm", "leer.tm", "text.tm"])
        uebersicht = r.stdout[r.stdout.index("Uebersicht:"):].splitlines()
        self.assertEqual(uebersicht[1].split(), ["Name", "bestanden", "von", "alle", "bestanden"])
        zeilen = {z.split("  ")[1]: z for z in uebersicht[2:-1]}
        for name, grund, bestanden in erwartet:
            with self.subTest(name=name):
                zeile = zeilen[name]
                self.assertIn("  %d    3  %s" % (bestanden, "ja" if bestanden == 3 else "nein"),
                              zeile)
                if grund:
                    self.assertTrue(zeile.endswith("(%s)" % grund), zeile)
                    self.assertIn("\n  %s\n  0 von 3 bestanden" % grund, r.stdout)
        self.assertEqual(uebersicht[-1],
                         "  2 von 6 Maschinen bestehen alle Faelle; 6 von 18 bestanden")

        # The CSV: every case of every file, a row "gesamt" each.
        with open(dateien["b.csv"], newline="", encoding="utf-8") as f:
            zeilen = list(csv.DictReader(f, delimiter=";"))
        self.assertEqual(len(zeilen), 6 * 4)
        self.gesamt_passt(zeilen)
        gesamt = {os.path.basename(z["Maschine"]): z for z in zeilen if z["Fall"] == "gesamt"}
        for name, grund, bestanden in erwartet:
            self.assertEqual(gesamt[name]["Meldung"], grund)

        # The table for the spreadsheet: BOM, CR LF, summary, then the cases.
        with open(dateien["t.csv"], "rb") as f:
            roh = f.read()
        self.assertTrue(roh.startswith(b"\xef\xbb\xbf"))
        self.assertNotIn(b"\n", roh.replace(b"\r\n", b""))
        teile = roh[3:].decode("utf-8").split("\r\n\r\n")
        self.assertEqual(len(teile), 3)
        kopf = next(csv.reader(io.StringIO(teile[0]), delimiter=";"))
        self.assertEqual(kopf, ["Aufgabe", 'Palindrome <&> "Test"'])
        summe = list(csv.DictReader(io.StringIO(teile[1]), delimiter=";"))
        faelle = list(csv.DictReader(io.StringIO(teile[2]), delimiter=";"))
        self.assertEqual(len(faelle), 18)
        self.assertEqual([z["Name"] for z in summe[:-1]],
                         [os.path.basename(b) for b in bloecke])
        for z in summe[:-1]:
            eigene = [f for f in faelle if f["Name"] == z["Name"]]
            self.assertEqual(int(z["bestanden"]), sum(f["bestanden"] == "ja" for f in eigene))
            self.assertEqual(int(z["von"]), len(eigene))
            self.assertEqual([z[k] for k in kopf_faelle(z)], [f["bestanden"] for f in eigene])
        self.assertEqual((summe[-1]["Name"], summe[-1]["bestanden"], summe[-1]["von"],
                          summe[-1]["alle bestanden"]), ("Summe", "6", "18", "2"))
        for name, grund, bestanden in erwartet:
            self.assertEqual(next(z for z in summe if z["Name"] == name)["Grund"], grund)

        # The page: balanced, self-contained; the marks agree with the counts.
        text, seite = html_lesen(dateien["r.html"])
        self.assertEqual(seite.fehler, [])
        self.assertRegex(text, r"Ergebnisse vom \d\d\.\d\d\.\d{4}")
        self.assertIn("<title>Ergebnisse: Palindrome &lt;&amp;&gt; &quot;Test&quot;</title>", text)
        uebersicht = seite.tabellen[0]
        for zeile in uebersicht[1:-1]:
            marken = [z for z in zeile if z[1] in ("ja", "nein")]
            self.assertEqual(len(marken), 3)
            for tag, klasse_, mark in marken:
                self.assertEqual(mark, "\u2713" if klasse_ == "ja" else "\u2717")
            self.assertEqual(zeile[4][2], str(sum(m[1] == "ja" for m in marken)))
        self.assertEqual([z[0][2] for z in uebersicht[1:]],
                         [os.path.basename(b) for b in bloecke] + ["Summe"])
        for name, grund, bestanden in erwartet:
            if grund:
                self.assertIn(escape_html(grund) + ": kein Fall geprueft.", text)

        # JUnit: the names as they are.
        wurzel = ET.parse(dateien["j.xml"]).getroot()
        self.assertEqual([os.path.basename(s.get("name")) for s in wurzel.findall("testsuite")],
                         [os.path.basename(b) for b in bloecke])
        fehler = {s.find("testcase").get("classname"): s.find("testcase/error")
                  for s in wurzel.findall("testsuite")}
        for name, grund, bestanden in erwartet:
            if grund:
                self.assertEqual(fehler[name].get("message"), grund)
            else:
                self.assertIsNone(fehler[name])

    def test_ordner_nicht_rekursiv_mit_den_endungen_der_maschinendateien(self):
        klasse = self.datei("abgaben")
        os.makedirs(os.path.join(klasse, "unter"))
        for name in ("anna10.tm", "anna2.TM", "\u00c4rne.tm", "bert.tm", "unter/carl.tm",
                     ".versteckt.tm"):
            shutil.copy(self.palindrom, os.path.join(klasse, name))
        for name in ("notiz.txt", "dora.jff", "emil.yaml", "franz.yml", "gustav.bb", "x.tmtest"):
            with open(os.path.join(klasse, name), "w") as f:
                f.write("notiz\n")
        r = laufen(self.aufgabe, klasse, os.path.join(klasse, "notiz.txt"), self.palindrom)
        self.assertEqual(r.returncode, 1, r.stderr)
        namen = [z.split()[0] for z in
                 r.stdout[r.stdout.index("Uebersicht:"):].splitlines()[2:-1]]
        self.assertEqual(namen, ["anna2.TM", "anna10.tm", "\u00c4rne.tm", "bert.tm", "dora.jff",
                                 "emil.yaml", "franz.yml", "gustav.bb", "notiz.txt",
                                 "palindrom.tm"])
        # Each is read by its own format's reader, which refuses the note with its reason.
        for name in ("dora.jff", "emil.yaml", "franz.yml", "gustav.bb", "notiz.txt"):
            self.assertIn("keine Maschinendatei: " + name + ", ", r.stdout)
        self.assertIn("5 von 10 Maschinen bestehen alle Faelle", r.stdout)
        r = laufen(self.aufgabe, klasse + "/unter/", self.leerer_ordner())
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("leer: keine Maschinendatei (.tm, .jff, .yaml, .yml, .bb) im Ordner",
                      r.stderr)

    def test_testdatei_in_utf8_und_jeder_fehler_auf_seiner_zeile(self):
        aufgabe = self.datei("umlaute.tmtest")
        with open(aufgabe, "wb") as f:
            f.write("\ufeffTitel: \u00dcbung \u2014 Teil 2 # \u2014\n".encode())
        r = laufen(aufgabe, self.palindrom)
        self.assertEqual(r.returncode, 2)
        self.assertEqual(r.stderr, "zellomat-pruefen: " + aufgabe + ", Zeile 1: Das Zeichen "
                         "U+2014 (Spalte 14) gibt es in Latin-1 nicht: keine Bandzelle kann es "
                         "tragen\n")
        with open(aufgabe, "wb") as f:
            f.write("\ufeffTitel: \u00dcbung # \u2014\nJa: 6\nNein: 7\n"
                    "Fall \"\u00e4\" -> nein\nFall \"a\" -> ja\n".encode())
        r = laufen(aufgabe, self.palindrom)
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn("Aufgabe: \u00dcbung (2 Faelle)", r.stdout)
        self.assertIn('Fall 1   "\u00e4"', r.stdout)

        kaputt = self.datei("kaputt.tmtest")
        with open(kaputt, "w") as f:
            f.write('Ja: 6\nFall "a" -> vielleicht\nFall "b" -> ja\nFall "c" ->\n')
        r = laufen(kaputt, self.palindrom)
        self.assertEqual(r.returncode, 2)
        zeilen = r.stderr.splitlines()
        self.assertEqual(len(zeilen), 2, r.stderr)
        self.assertTrue(zeilen[0].startswith("zellomat-pruefen: " + kaputt + ", Zeile 2: "))
        self.assertTrue(zeilen[1].startswith("zellomat-pruefen: " + kaputt + ", Zeile 4: "))
        self.assertNotIn("\\x", r.stderr)

    def test_alle_bestanden_gibt_0(self):
        r = laufen(self.aufgabe, self.palindrom, self.palindrom)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("3 von 3 bestanden", r.stdout)
        # The same file named twice is graded once.
        self.assertIn("1 von 1 Maschinen bestehen alle Faelle; 3 von 3 bestanden", r.stdout)

    def test_ein_fehler_gibt_1_und_eine_unlesbare_maschine_zaehlt_als_nicht_bestanden(self):
        r = laufen(self.aufgabe, self.palindrom, self.immer_ja, self.fehlt)
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn("immer-ja.tm", r.stdout)
        self.assertIn("falscher Zustand", r.stdout)
        self.assertIn("Falscher Zustand: erwartet nein, haelt aber in Z6", r.stdout)
        self.assertIn("erwartet nein; Ergebnis ja (Z6), 1 Schritt", r.stdout)
        self.assertIn("fehlt.tm\n  Datei nicht gefunden\n  0 von 3 bestanden", r.stdout)
        self.assertIn("  fehlt.tm              0    3  nein  (Datei nicht gefunden)\n",
                      r.stdout)
        self.assertIn("  palindrom.tm          3    3  ja\n", r.stdout)

    def test_aufruffehler_und_kaputte_testdatei_geben_2(self):
        kaputt = self.datei("kaputt.tmtest")
        with open(kaputt, "w") as f:
            f.write("Ja: 6\nFall \"a\" -> vielleicht\n")
        faelle = [
            ([], "Testdatei und Maschinen fehlen"),
            ([self.aufgabe], "keine Maschine angegeben"),
            (["--csv"], "--csv braucht einen Dateinamen"),
            (["--gibtsnicht", self.aufgabe, self.palindrom], "unbekannte Option --gibtsnicht"),
            ([self.datei("fehlt.tmtest"), self.palindrom],
             self.datei("fehlt.tmtest") + ": Datei nicht gefunden"),
            ([self.ordner.name, self.palindrom], self.ordner.name + ": Ist ein Ordner"),
            ([kaputt, self.palindrom],
             kaputt + ", Zeile 2: Unbekannte Erwartung \"vielleicht\""),
            ([self.aufgabe, self.palindrom, "--csv", self.ordner.name],
             self.ordner.name + ": nicht schreibbar: "),
            (["--html", "", self.aufgabe, self.palindrom], "--html braucht einen Dateinamen"),
            ([self.aufgabe, self.leerer_ordner()], "keine Maschinendatei gefunden"),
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
                     "--tabelle DATEI", "--html DATEI",
                     "Rueckgabewert", "Fall \"abba\" -> ja"):
            self.assertIn(wort, r.stdout)

    def test_xlsx_mit_typisierten_zellen_und_farben(self):
        """--tabelle DATEI.xlsx: two sheets; inputs and names as text cells (a leading zero and
        a leading "=" stay as they are), counts as numbers, passed and failed in colour with a
        mark."""
        if openpyxl is None:
            self.skipTest("python3-openpyxl fehlt (scripts/setup.sh installiert es)")
        aufgabe = self.datei("null.tmtest")
        with open(aufgabe, "w", encoding="utf-8") as f:
            f.write('Titel: =Nullen\nJa: 6\nNein: 7\nFall "0011" -> ja\nFall "=1+2" -> nein\n'
                    'Fall "ab" -> ja\n')
        formel = self.datei("=2+3.tm")
        shutil.copy(self.immer_ja, formel)
        xlsx = self.datei("klasse.xlsx")
        r = laufen("--tabelle", xlsx, aufgabe, formel)
        self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
        buch = openpyxl.load_workbook(xlsx)
        self.assertEqual(buch.sheetnames, ["Uebersicht", "Faelle"])
        uebersicht, faelle = buch["Uebersicht"], buch["Faelle"]
        self.assertEqual(uebersicht["B1"].value, "=Nullen")
        self.assertEqual(uebersicht["B1"].data_type, "s")
        kopf = [c.value for c in uebersicht[3]]
        self.assertEqual(kopf[:4], ["Name", "bestanden", "von", "alle bestanden"])
        zeile = uebersicht[4]
        self.assertEqual((zeile[0].value, zeile[0].data_type), ("=2+3.tm", "s"))
        self.assertEqual((zeile[1].value, zeile[1].data_type), (1, "n"))
        self.assertEqual((zeile[2].value, zeile[2].data_type), (3, "n"))
        nein, ja = zeile[4], zeile[6]
        self.assertEqual(ja.value, "\u2713 ja")
        self.assertEqual(nein.value, "\u2717 nein")
        self.assertEqual(ja.fill.fgColor.rgb[-6:], "C6EFCE")
        self.assertEqual(nein.fill.fgColor.rgb[-6:], "FFC7CE")
        self.assertEqual(uebersicht["A5"].value, "Summe")
        kopf = [c.value for c in faelle[1]]
        self.assertEqual(kopf, ["Name", "Fall", "Zeile", "Eingabe", "Erwartet", "Ergebnis",
                                "Schritte", "Ausgang", "bestanden", "Grund"])
        eingaben = {faelle.cell(z, 4).value: faelle.cell(z, 4) for z in (2, 3, 4)}
        for text in ("0011", "=1+2"):
            self.assertEqual(eingaben[text].data_type, "s", text)
            self.assertEqual(eingaben[text].number_format, "@", text)
        self.assertEqual(faelle.cell(2, 7).data_type, "n")
        self.assertEqual(faelle.cell(3, 9).fill.fgColor.rgb[-6:], "FFC7CE")
        # A failed case names why the machine stopped, in the table and on the terminal.
        self.assertIn("(Kein Befehl fuer Z0 und 0)", faelle.cell(2, 10).value)
        self.assertIn("(Kein Befehl fuer Z0 und 0)", r.stdout)
        for blatt in (uebersicht, faelle):
            for reihe in blatt.iter_rows():
                for zelle in reihe:
                    self.assertNotEqual(zelle.data_type, "f", zelle.coordinate)

    def test_csv_tabelle_haelt_eingaben_und_baender_als_text(self):
        """--tabelle DATEI.csv: an input or tape that a spreadsheet would read as a number or a
        date stands as ="0011"; a text that looks like a formula keeps its apostrophe."""
        aufgabe = self.datei("null.tmtest")
        with open(aufgabe, "w", encoding="utf-8") as f:
            f.write('Titel: Nullen\nJa: 6\nNein: 7\nFall "0011" -> ja\nFall "1.2" -> ja\n'
                    'Fall "=1+2" -> nein\nFall "ab" -> ja\n')
        tabelle = self.datei("klasse.csv")
        r = laufen("--tabelle", tabelle, aufgabe, self.immer_ja)
        self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
        with open(tabelle, "rb") as f:
            roh = f.read().decode("utf-8-sig")
        zeilen = list(csv.reader(io.StringIO(roh, newline=""), delimiter=";"))
        kopf = zeilen.index(["Name", "Fall", "Zeile", "Eingabe", "Erwartet", "Ergebnis",
                             "Schritte", "Ausgang", "bestanden", "Grund"])
        eingaben = [z[3] for z in zeilen[kopf + 1:] if z]
        self.assertEqual(eingaben, ['="0011"', '="1.2"', "'=1+2", "ab"])
        # The raw file: the text formula's quotes are doubled inside the CSV field, and no field
        # from the task's texts starts a formula of its own.
        self.assertIn(';"=""0011""";', roh)
        for z in zeilen:
            for feld in z:
                if feld.startswith("="):
                    self.assertRegex(feld, r'^="[0-9.,:/+%eE -]+"$', feld)

    def test_csv_und_junit(self):
        tabelle, junit = self.datei("e.csv"), self.datei("e.xml")
        r = laufen("--csv", tabelle, "--junit=" + junit, self.aufgabe, self.palindrom,
                   self.immer_ja, self.fehlt)
        self.assertEqual(r.returncode, 1, r.stderr)

        with open(tabelle, newline="", encoding="utf-8") as f:
            zeilen = list(csv.DictReader(f, delimiter=";"))
        # The files in the order a person sorts them, each with a row "gesamt" after its cases.
        self.assertEqual(len(zeilen), 12)
        self.assertEqual([z["Fall"] for z in zeilen], ["1", "2", "3", "gesamt"] * 3)
        self.assertEqual([os.path.basename(z["Maschine"]) for z in zeilen[::4]],
                         ["fehlt.tm", "immer-ja.tm", "palindrom.tm"])
        self.assertEqual([z["Bestanden"] for z in zeilen],
                         ["nein"] * 4 + ["ja", "nein", "nein", "nein"] + ["ja"] * 4)
        self.assertEqual(zeilen[5]["Ausgang"], "falscher Zustand")
        self.assertEqual(zeilen[9]["Ergebnis"], "nein (Z7)")
        self.assertEqual(zeilen[0]["Meldung"], "Datei nicht gefunden")
        self.assertEqual(zeilen[7]["Ergebnis"], "1 von 3 bestanden")
        self.gesamt_passt(zeilen)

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
        self.assertEqual(fehlschlag.text, "erwartet nein; Ergebnis ja (Z6), 1 Schritt")
        self.assertEqual(len(suiten[0].findall("testcase/error")), 3)
        self.assertEqual(suiten[0].find("testcase/error").get("message"), "Datei nicht gefunden")

    def test_steuerzeichen_im_band_ergeben_gueltiges_xml(self):
        aufgabe = self.datei("steuer.tmtest")
        with open(aufgabe, "wb") as f:
            f.write(b'Fall "\x01\xe4<" -> Zustand 1\n')
        junit = self.datei("s.xml")
        r = laufen("--junit", junit, aufgabe, self.palindrom)
        self.assertEqual(r.returncode, 1, r.stderr)
        fall = ET.parse(junit).getroot().find("testsuite/testcase")
        # A control character shows as its picture, never as an escape sequence.
        self.assertEqual(fall.get("name"), 'Fall 1: "\u2401\u00e4<"')


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
