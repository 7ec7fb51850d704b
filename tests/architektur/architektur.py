#!/usr/bin/env python3
"""Checks the house rules of the source tree by its #include lines.

- The model includes nothing but the standard library and itself: no Qt, no window, no
  other front end. Its folders stand in layers; a folder uses only itself and the folders
  listed before it in SCHICHTEN.
- The formats' library (model/formate) may use the model; the model never uses it.
- The front ends (ui/, pruefen/, umwandeln/, web/), the diagram's layout and the spreadsheet
  writer (tabelle/, which pruefen/ uses) use the model; only ui/
  uses Qt; no window module includes the main window's header.
- No two modules include each other, directly or around a circle (between the model's
  folders, the layers already forbid it).

Usage: architektur.py REPOSITORY_ROOT. Prints each breach and exits 1 if there is one.
"""
import os
import re
import sys

SCHICHTEN = ["grundlagen", "datei", "maschine", "eingabe", "lauf", "unterricht", "sitzung"]
# What each top folder may include of the repository (besides itself).
ERLAUBT = {
    "model/formate": {"model"},
    "layout": {"model"},
    "pruefen": {"model", "model/formate", "tabelle"},
    "tabelle": {"model"},
    "umwandeln": {"model", "model/formate"},
    "web": {"model", "model/formate"},
    "ui": {"model", "model/formate", "layout"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def bereich(pfad):
    """The folder that governs a file: model/formate, model/<layer>, or the top folder."""
    teile = pfad.split("/")
    if teile[0] == "model" and len(teile) > 2:
        return "model/" + teile[1]
    return teile[0]


def modul(pfad):
    """A module is a .h with its .cpp; the main window's haupt_* files are one module."""
    ordner, name = os.path.split(pfad)
    name = os.path.splitext(name)[0]
    if ordner == "ui" and name.startswith("haupt"):
        name = "haupt"
    name = re.sub(r"_(posix|windows)$", "", name)
    return ordner + "/" + name


def darf(von, ziel):
    """May a file in folder `von` include the repository file `ziel`?"""
    zb = bereich(ziel)
    if zb == von:
        return True
    if von.startswith("model/") and von != "model/formate":
        if not zb.startswith("model/") or zb == "model/formate":
            return False
        return SCHICHTEN.index(zb[6:]) <= SCHICHTEN.index(von[6:])
    erlaubt = ERLAUBT.get(von, set())
    if zb.startswith("model/") and zb != "model/formate":
        return "model" in erlaubt
    return zb in erlaubt


def main():
    wurzel = sys.argv[1]
    dateien = []
    for top in ["model", "ui", "layout", "pruefen", "tabelle", "umwandeln", "web"]:
        for ordner, _, namen in os.walk(os.path.join(wurzel, top)):
            if "node_modules" in ordner:
                continue
            for n in namen:
                if n.endswith((".h", ".cpp")):
                    dateien.append(os.path.relpath(os.path.join(ordner, n), wurzel))
    if not any(d.startswith("model/maschine/") for d in dateien):
        print("architektur: model/maschine not found under", wurzel)
        return 1
    fehler = []
    kanten = {}
    for d in sorted(dateien):
        von = bereich(d)
        with open(os.path.join(wurzel, d), encoding="utf-8") as f:
            text = f.read()
        for art, ziel in INCLUDE.findall(text):
            if art == "<":
                if ziel.startswith("Q") and von != "ui":
                    fehler.append(f"{d}: includes Qt ({ziel}); only ui/ may")
                continue
            if not os.path.exists(os.path.join(wurzel, ziel)):
                continue  # a generated header or one of a library
            if not darf(von, ziel):
                fehler.append(f"{d}: includes {ziel}, which {von} may not use")
            if d.startswith("ui/U") and ziel == "ui/haupt.h":
                fehler.append(f"{d}: a window includes the main window's header")
            a, b = modul(d), modul(ziel)
            # Within one of the model's folders modules may lean on each other (the machine
            # runs through its run core); between folders the layers forbid a circle.
            if a != b and not (von.startswith("model/") and bereich(ziel) == von):
                kanten.setdefault(a, set()).add(b)
    # Circles between modules (depth-first search, colouring).
    farbe = {}

    def besuche(m, weg):
        farbe[m] = 1
        for n in sorted(kanten.get(m, ())):
            if farbe.get(n) == 1:
                fehler.append("circle: " + " -> ".join(weg[weg.index(n):] + [n]))
            elif n not in farbe:
                besuche(n, weg + [n])
        farbe[m] = 2

    for m in sorted(kanten):
        if m not in farbe:
            besuche(m, [m])
    for f in fehler:
        print(f)
    print(f"architektur: {len(dateien)} files, {len(fehler)} breaches")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
