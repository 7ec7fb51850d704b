#!/usr/bin/env python3
"""The converter as a program: exit statuses, German messages, and a round through the formats.

Usage: test_umwandeln.py ZELLOMAT-UMWANDELN SAMPLE_FOLDER
"""
import os
import shutil
import subprocess
import sys
import tempfile

programm, daten = sys.argv[1], sys.argv[2]
fehler = []


def lauf(*args):
    r = subprocess.run([programm, *args], capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def erwarte(bedingung, was):
    if not bedingung:
        fehler.append(was)


with tempfile.TemporaryDirectory() as ordner:
    biber = os.path.join(daten, "fleissiger-biber-5.bb")
    # bb -> txt -> jff -> yaml -> bb gives the same text back.
    schritte = [biber] + [os.path.join(ordner, "b." + e) for e in ("txt", "jff", "yaml", "bb")]
    for ein, aus in zip(schritte, schritte[1:]):
        code, aus_text, err = lauf(ein, aus)
        erwarte(code == 0, f"{ein} -> {aus}: exit {code}, {err}")
    with open(biber) as a, open(schritte[-1]) as b:
        erwarte(a.read().strip() == b.read().strip(), "the round changed the busy beaver")

    code, out, err = lauf(os.path.join(daten, "endet-auf-b.txt"), os.path.join(ordner, "e.jff"))
    erwarte(code == 0, f"txt -> jff: exit {code}")
    erwarte("Z0 = 0, Z1 = pruefen" in out, "no mapping in: " + out)
    erwarte("Nicht in" in out and "Haltepunkt" in out, "the breakpoint left out unnamed: " + out)

    # Not writable in the target format: exit 1, the instruction named, nothing written.
    ziel = os.path.join(ordner, "e.bb")
    code, out, err = lauf(os.path.join(daten, "endet-auf-b.txt"), ziel)
    erwarte(code == 1 and "Befehl 2 (Z0 a : a R Z0)" in err, f"refusal: {code} {err}")
    erwarte(not os.path.exists(ziel), "a refused file was written")

    # Not readable: exit 1 with the place.
    kaputt = os.path.join(ordner, "kaputt.bb")
    with open(kaputt, "w") as f:
        f.write("1RB1LB_1LA")
    code, out, err = lauf(kaputt, os.path.join(ordner, "k.tm"))
    erwarte(code == 1 and "verschieden lang" in err, f"malformed: {code} {err}")
    # The file errors in German, as the grader says them.
    for ein, aus, meldung in (
            ("fehlt.jff", "k.tm", "fehlt.jff: Datei nicht gefunden"),
            ("gibtsnicht/a.jff", "k.tm", "a.jff: Ordner nicht gefunden"),
            ("fifo.txt", "k.tm", "fifo.txt: keine gewoehnliche Datei"),
            ("gross.yaml", "k.tm", "gross.yaml: Datei zu gross (mehr als 256 MiB)"),
            (biber, "gibtsnicht/k.tm", "k.tm: Ordner nicht gefunden")):
        if ein == "fifo.txt":
            os.mkfifo(os.path.join(ordner, ein))
        if ein == "gross.yaml":
            with open(os.path.join(ordner, ein), "wb") as f:
                f.truncate(300 << 20)  # sparse
        code, out, err = lauf(biber if ein == biber else os.path.join(ordner, ein),
                              os.path.join(ordner, aus))
        erwarte(code == 1 and meldung in err, f"{ein} -> {aus}: {code} {err}")

    # A message quoting the file shows its control codes as stand-ins, cut after 32.
    steuer = os.path.join(ordner, "steuer.jff")
    with open(steuer, "wb") as f:
        f.write(b"<structure><type>\x1b]0;T\x07" + b"y" * 100 + b"</type></structure>")
    code, out, err = lauf(steuer, os.path.join(ordner, "s.tm"))
    erwarte(code == 1 and '"\u241b]0;T\u2407' + "y" * 26 + '..."' in err and "\x1b" not in err,
            f"control codes: {code} {err!r}")

    # 5,001 states (the text format's start state "0" first): the account names the first
    # ten and counts the others.
    viele = os.path.join(ordner, "viele.txt")
    with open(viele, "w") as f:
        f.write("".join(f"q{i} 0 0 r q{i + 1}\n" for i in range(4999)))
    code, out, err = lauf(viele, os.path.join(ordner, "viele.tm"))
    erwarte(code == 0 and "Z0 = 0, Z1 = q0," in out and "Z9 = q8, ..., und 4.991 weitere." in out
            and "q9" not in out, f"account: {code} {out[:300]}")

    # A write stopped by the limit on a file's size fails in German and leaves nothing behind.
    if shutil.which("prlimit"):
        gross = os.path.join(ordner, "gross")
        os.makedirs(gross)
        r = subprocess.run(["prlimit", "--fsize=1000", programm, viele,
                            os.path.join(gross, "v.tm")], capture_output=True, text=True)
        erwarte(r.returncode == 1 and "v.tm: Datei zu gross (Grenze der Dateigroesse erreicht)"
                in r.stderr, f"file size limit: {r.returncode} {r.stderr}")
        erwarte(os.listdir(gross) == [], f"left behind: {os.listdir(gross)}")

    # A machine file saved after a run (7 steps, in Z1) is written from Z0, and says so.
    gelaufen = os.path.join(ordner, "gelaufen.tm")
    lauf(os.path.join(daten, "binaer-plus-eins.yaml"), gelaufen)
    with open(gelaufen, newline="") as f:
        zeilen = f.read().split("\r\n")
    with open(gelaufen, "w", newline="") as f:
        f.write("\r\n".join(["1", "7"] + zeilen[2:]))
    code, out, err = lauf(gelaufen, os.path.join(ordner, "g.yaml"))
    erwarte(code == 0 and "nach 7 Schritten gespeichert" in out, f"start unknown: {code} {out} {err}")
    if code == 0:
        with open(os.path.join(ordner, "g.yaml")) as f:
            erwarte('start state: "Z0"' in f.read(), "not written from Z0")

    # Wrong calls: exit 2.
    for args in ([], [biber], [biber, os.path.join(ordner, "x.doc")]):
        code, out, err = lauf(*args)
        erwarte(code == 2 and err, f"wrong call {args}: exit {code}")
    code, out, err = lauf("--help")
    erwarte(code == 0 and "Aufruf: zellomat-umwandeln EIN AUS" in out, "--help")

for f in fehler:
    print("FEHLER:", f)
sys.exit(1 if fehler else 0)
