#pragma once
// The text of "zellomat-pruefen --help".

inline constexpr const char* kHilfe =
    R"(Aufruf: zellomat-pruefen [OPTIONEN] AUFGABE.tmtest ABGABE...
       zellomat-pruefen --muster MUSTER.tm [--alphabet ab] [--bis 8]
                        [--grenze N] [--ja 6 --nein 7 | --band [--ohne-zustand]]
                        [OPTIONEN]
                        ABGABE...
       zellomat-pruefen --erzeugen MUSTER.tm --alphabet ab --bis 6 [--grenze N]
                        [--ja 6 --nein 7 | --band [--ohne-zustand]] AUS.tmtest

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
"7 von 9 bestanden", mit Punkten und Note, wenn die Testdatei sie vergibt, und
das Gegenbeispiel: der nicht bestandene Fall mit der kuerzesten Eingabe (bei
gleicher Laenge der erste), etwa "Gegenbeispiel: abba: erwartet ja, deine
Maschine haelt in Z7 (nein) nach 12 Schritten" mit dem Grund, warum sie hielt.
Am Ende eine Uebersicht: je Maschine Name, bestanden, von wie vielen, ob alle
bestanden sind, Punkte und Note, darunter die Gegenbeispiele. Eine leere
Datei ("leere Datei") oder eine, die sich nicht als Maschine lesen laesst
("keine Maschinendatei: ...", mit Datei und Zeile), besteht keinen Fall und
zaehlt in der Summe mit.
Gelesen werden nur gewoehnliche Dateien (keine Pipe, kein Geraet), aus einem
Ordner kein Link, der aus ihm hinausfuehrt; eine Datei eines anderen Formats
bis 256 MiB mit hoechstens 1.000.000 Befehlen. Ein Bericht wird nie durch
einen Link geschrieben. Die Maschinen werden auf allen Prozessorkernen
zugleich geprueft.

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

Mit einer Musterloesung:
  --erzeugen MUSTER.tm  schreibt AUS.tmtest mit einem Fall fuer jedes Wort
                   ueber dem Alphabet bis zur Laenge, gezaehlt wie ein Mensch
                   zaehlt (das leere Wort, dann nach Laenge, jede Laenge
                   alphabetisch); jeder Fall erwartet, was MUSTER.tm tut
                   ("haelt nicht", wo sie in der Grenze nicht haelt). Oben
                   steht ein Kommentar mit Musterloesung, Groesse und Datum;
                   von Hand geschriebene Faelle einer vorhandenen AUS.tmtest
                   bleiben ueber dem Block "# Erzeugt aus ...", der neu wird.
  --muster MUSTER.tm  vergleicht jede ABGABE auf jedem Wort mit MUSTER.tm
                   (ohne Testdatei) und nennt je Abgabe, wie viele Woerter
                   uebereinstimmen, und das kuerzeste Gegenbeispiel
  --alphabet ab    die Zeichen der Eingaben (Vorgabe: die Zeichen, die die
                   Tafel der Musterloesung liest, ohne das Leerzeichen)
  --bis N          die laengste Eingabe (Vorgabe 6 mit --erzeugen, 8 mit
                   --muster)
  --grenze N       die Schrittgrenze je Wort (Vorgabe 10000)
  --ja 6 --nein 7  es zaehlt ja oder nein nach dem Haltezustand (mehrere
                   Zustaende mit Komma: --ja 6,8); haelt die Musterloesung in
                   einem anderen Zustand, zaehlt dieser Zustand
  --band           es zaehlen Band und Zustand nach dem Halt (Vorgabe ohne
                   --ja und --nein)
  --ohne-zustand   beim Band zaehlt der Haltezustand nicht (fuer Aufgaben,
                   die keinen Haltezustand vorgeben)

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
  Fall "abba" -> ja Punkte 2   Punkte des Falls (Vorgabe 1)
  Punkte je Fall 2      Punkte jedes Falls aus der Musterloesung
  Noten: 1 ab 90 %, 2 ab 75 %, 3 ab 60 %, 4 ab 45 %, 5 ab 20 %, 6 ab 0 %
                        Note nach dem Anteil der Punkte (auch 15 bis 0
                        Punkte der Oberstufe; die letzte Note ab 0 %)
  Muster: loesung.tm    Musterloesung im Ordner der Testdatei (nur ein
                        Dateiname): ihre Faelle entstehen beim Lesen
  Woerter: ab           die Zeichen dieser Faelle (Vorgabe: die der Tafel)
  Laenge: 0 bis 8       ihre kuerzeste und laengste Eingabe (Vorgabe 0 bis 6)
Faelle unter einem Kommentar "# Erzeugt aus ..." stammen aus der
Musterloesung und bekommen die Punkte von "Punkte je Fall".
Baender stehen in der Schreibweise des Band-Editors: "^" vor der Zelle unter
dem Kopf, das Leerzeichen ist die leere Zelle. Beim erwarteten Band zaehlen
Leerzeichen am Anfang und Ende nicht, die Kopfposition nur mit "^". Jedes
Zeichen in Anfuehrungszeichen ist eine Bandzelle ("ae" zwei, "ä" eine);
Zeichen ausserhalb von Latin-1 kann kein Band tragen.

Rueckgabewert: 0 alle Faelle aller Maschinen bestanden, 1 mindestens ein Fall
nicht bestanden oder eine Abgabe ohne Maschine, 2 falscher Aufruf, Testdatei
fehlerhaft oder nicht lesbar, oder eine Ergebnisdatei nicht schreibbar.
)";
