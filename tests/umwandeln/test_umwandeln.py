#!/usr/bin/env python3
"""The converter as a program: exit statuses, German messages, and a round through the formats.

Usage: test_umwandeln.py ZELLOMAT-UMWANDELN SAMPLE_FOLDER
"""
import os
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
    code, out, err = lauf(os.path.join(ordner, "fehlt.jff"), os.path.join(ordner, "k.tm"))
    erwarte(code == 1 and "File not found" in err, f"missing: {code} {err}")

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
