#pragma once
// The text of "zellomat-pruefen --help".

inline constexpr const char* kHilfe =
    R"(Aufruf: zellomat-pruefen [OPTIONEN] AUFGABE.tmtest ABGABE...

Prueft jede abgegebene Maschine mit allen Faellen der Testdatei AUFGABE.tmtest.
Eine ABGABE ist eine Maschinendatei (Zellomat-Datei .tm) oder ein Ordner: von
einem Ordner zaehlen alle Maschinendateien darin (.tm, .jff, .yaml, .yml und
.bb), nicht die in Unterordnern; eine
.txt-Datei nur, wenn sie selbst genannt ist. Dateien und Ordner lassen sich
mischen. Die Maschinen stehen nach Namen sortiert, wie ein Mensch sortiert
(anna2 vor anna10, Umlaute wie im Woerterbuch).

Jeder Fall laeuft auf einer Kopie der Maschine: die Eingabe des Falls auf dem
Band, der Kopf auf Position 0, der Startzustand des Falls (sonst der Datei,
sonst 0) und hoechstens so viele Schritte wie seine Grenze (sonst die der
Datei, sonst 1000000). Haltepunkte halten einen Fall nicht an.

Ausgabe: fuer jede Maschine jeder Fall mit seinem Ausgang (bestanden, falsches
Band, falscher Zustand, haelt nicht, haelt, Fehler) als "erwartet ...;
Ergebnis ...", darunter der Grund eines nicht bestandenen Falls, und eine Zeile
"7 von 9 bestanden"; am Ende eine Uebersicht: je Maschine Name, bestanden, von
wie vielen und ob alle bestanden sind. Eine leere Datei ("leere Datei") oder
eine, die sich nicht als Maschine lesen laesst ("keine Maschinendatei: ...",
mit Datei und Zeile), besteht keinen Fall und zaehlt in der Summe mit.
Die Maschinen werden auf allen Prozessorkernen zugleich geprueft.

Optionen:
  --csv DATEI      schreibt alle Ergebnisse als CSV (UTF-8, Trennzeichen ";",
                   eine Zeile je Maschine und Fall, je Maschine eine Zeile
                   "gesamt") fuer Skripte
  --tabelle DATEI  schreibt Uebersicht und Faelle als Tabelle: DATEI.xlsx als
                   Tabellendatei mit zwei Blaettern ("Uebersicht", "Faelle"),
                   Eingaben und Baender als Text, Zahlen als Zahlen, bestanden
                   gruen mit Haken, nicht bestanden rot mit Kreuz; jeder andere
                   Name als CSV, die deutsche Tabellenkalkulationen per
                   Doppelklick oeffnen (Trennzeichen ";", UTF-8 mit
                   Byte-Order-Mark, Zeilenende CR LF)
  --html DATEI     schreibt einen Bericht zum Drucken: eine HTML-Seite mit
                   Titel, Datum, einer Tabelle Maschinen mal Faelle, den
                   Gruenden und der Summe (ohne Skripte, ohne weitere Dateien)
  --junit DATEI    schreibt alle Ergebnisse als JUnit-XML fuer ein CI-System
                   (eine testsuite je Maschine, ein testcase je Fall)
  --help           zeigt diese Hilfe

Die Testdatei (UTF-8, mit oder ohne Byte-Order-Mark, oder Latin-1; eine Angabe
je Zeile, # leitet einen Kommentar ein):
  Titel: Palindrome ueber a und b
  Start: 0              Startzustand aller Faelle (Vorgabe 0)
  Grenze: 100000        Schrittgrenze aller Faelle (Vorgabe 1000000)
  Ja: 6                 Zustaende fuer "ja" (einer oder mehrere)
  Nein: 7               Zustaende fuer "nein"
  Fall "abba" -> ja
  Fall "ab" -> nein
  Fall "1011" -> Band "^1100" Zustand 3
  Fall "" Start 2 Grenze 500 -> haelt nicht
Baender stehen in der Schreibweise des Band-Editors: "^" vor der Zelle unter
dem Kopf, das Leerzeichen ist die leere Zelle. Beim erwarteten Band zaehlen
Leerzeichen am Anfang und Ende nicht, die Kopfposition nur mit "^". Jedes
Zeichen in Anfuehrungszeichen ist eine Bandzelle ("ae" zwei, "ä" eine);
Zeichen ausserhalb von Latin-1 kann kein Band tragen.

Rueckgabewert: 0 alle Faelle aller Maschinen bestanden, 1 mindestens ein Fall
nicht bestanden oder eine Abgabe ohne Maschine, 2 falscher Aufruf, Testdatei
fehlerhaft oder nicht lesbar, oder eine Ergebnisdatei nicht schreibbar.
)";
