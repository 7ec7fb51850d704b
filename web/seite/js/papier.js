// On paper: the configurations (Form9), the run as a sequence of configurations from the
// history, following it while open; and the task sheet (FormAufgabenblatt) of the test file
// loaded in the test window, to print (the print page shows the sheet alone). Every line and
// every sheet comes from the model; this file only wires the controls.

import { $, Geschuetzt, Fenster, FensterZeigen, Herunterladen, FehlerAnzeigen, FehlerText } from "./gemeinsam.js";
import { Maschine, Beobachten, Dateiname } from "./haupt.js";
import { Graphviz } from "./diagramm.js";
import { GeladeneAufgabe } from "./testen.js";
import { ModellLaden } from "./modell.js";
import { Platzieren } from "./platz.js";

const kAbstandMs = 100;
const kZeileHoehe = 18; // px, as in stil.css (.konf-zeilen)

let modul = null;
let form9 = null;
let blatt = null;
let folge = null;
let takt = undefined;
let amEnde = true; // the list shows its newest line (and keeps it in view when it changes size)

function Modul() {
  return modul;
}

/** The sequence from the history now, the newest line in view. */
export function Aktualisieren() {
  takt = undefined;
  if (!form9?.open) return;
  folge = Modul().Konfigurationen(Maschine().Roh());
  // Only the lines in view are in the page: a long run's lines are long.
  const liste = $("Liste_Konfigurationen");
  const hoehe = liste.firstElementChild;
  hoehe.style.height = folge.zeilen.length * kZeileHoehe + "px";
  hoehe.style.width = Math.max(...folge.zeilen.map((z) => z.length)) + 1 + "ch";
  liste.scrollTop = liste.scrollHeight;
  amEnde = true;
  ZeilenZeigen();
  const n = folge.anzahl;
  $("Label_KAnzahl").textContent = folge.gueltig
    ? `${n.toLocaleString("de-DE")} Konfigurationen, ${(n - 1).toLocaleString("de-DE")} Schritte`
    : "Nur die Konfiguration jetzt: der Verlauf passt nicht zur Tafel";
}

function ZeilenZeigen() {
  if (!folge) return;
  const liste = $("Liste_Konfigurationen");
  const erste = Math.max(0, Math.floor(liste.scrollTop / kZeileHoehe) - 5);
  const letzte = Math.min(folge.zeilen.length, erste + Math.ceil(liste.clientHeight / kZeileHoehe) + 10);
  const zeilen = liste.lastElementChild;
  zeilen.style.top = erste * kZeileHoehe + "px";
  zeilen.textContent = folge.zeilen.slice(erste, letzte).join("\n");
}

/** After every refresh of the main window: nothing while closed, else at most 10 times a second. */
export function Nachfuehren() {
  if (!form9?.open || takt !== undefined) return;
  takt = setTimeout(() => Geschuetzt(Aktualisieren), kAbstandMs);
}

function Gewaehlt() {
  const latex = $("Auswahl_KFormat").value === "latex";
  return { latex, text: Modul().KonfigurationenText(Maschine().Roh(), latex, $("Check_GrossZ").checked) };
}

function Name(endung) {
  return Dateiname().replace(/\.[^.]*$/, "") + "-konfigurationen." + endung;
}

export function Oeffnen() {
  const neu = !form9.open;
  FensterZeigen(form9);
  // placed now, so that the newest line is scrolled into view in the list's final size
  if (neu) Platzieren(form9);
  Aktualisieren();
}

// ---- the diagram as TikZ, the states where the page's layout (the same Graphviz) puts them

async function TikzSpeichern() {
  const layout = JSON.parse((await Graphviz()).layout(Maschine().Dot(false), "json", "dot"));
  const lagen = {};
  for (const k of layout.objects ?? []) {
    const m = /^Z(-?\d+)$/.exec(k.name ?? "");
    const [x, y] = (k.pos ?? "").split(",").map(Number);
    // Graphviz's y grows upwards here; the model takes it growing downwards.
    if (m && Number.isFinite(x) && Number.isFinite(y)) lagen[m[1]] = [x, -y];
  }
  const tikz = Modul().DiagrammTikz(Maschine().Roh(), lagen);
  Herunterladen(Dateiname().replace(/\.[^.]*$/, "") + ".tex", tikz, "application/x-tex");
}

// ---- the task sheet

export async function BlattZeigen() {
  const aufgabe = GeladeneAufgabe();
  if (!aufgabe) {
    FehlerAnzeigen('Zuerst im Fenster "Testfaelle" eine Testdatei laden');
    return;
  }
  const zahl = (id) => Math.max(0, Math.min(50, Number($(id).value) || 0));
  const b = Modul().Aufgabenblatt(aufgabe, Maschine().Roh(), {
    loesung: $("Check_Loesung").checked,
    eingabe: $("Edit_BlattEingabe").value,
    zeilen: zahl("Spin_BlattZeilen"),
    spalten: zahl("Spin_BlattSpalten"),
  });
  const seite = $("Blatt_Inhalt");
  // The placeholders give way before the sheet is in the page, where an <img> would be fetched.
  const inhalt = new DOMParser().parseFromString(b.html, "text/html").body;
  const Platz = (img, name) => {
    const platz = inhalt.ownerDocument.createElement("div");
    platz.className = name;
    img.replaceWith(platz);
  };
  for (const img of inhalt.querySelectorAll('img[src="leer"]')) Platz(img, "blatt-kasten");
  for (const img of inhalt.querySelectorAll('img[src="diagramm"]')) Platz(img, "blatt-diagramm");
  seite.innerHTML = inhalt.innerHTML;
  const platz = seite.querySelector(".blatt-diagramm");
  if (platz) {
    try {
      platz.innerHTML = (await Graphviz()).layout(b.dot, "svg", "dot");
    } catch (e) {
      platz.replaceWith(document.createTextNode(FehlerText(e)));
    }
  }
  blatt.dataset.titel = b.titel;
  FensterZeigen(blatt);
}

export async function Verbinden() {
  modul = await ModellLaden();
  form9 = Fenster("Form9");
  $("Konfigurationen1").addEventListener("click", () => Geschuetzt(Oeffnen));
  const liste = $("Liste_Konfigurationen");
  liste.addEventListener("scroll", () =>
    Geschuetzt(() => {
      amEnde = liste.scrollTop + liste.clientHeight >= liste.scrollHeight - kZeileHoehe;
      ZeilenZeigen();
    }),
  );
  // A window made larger or smaller by hand: the lines fill it, the newest stays in view.
  new ResizeObserver(() =>
    Geschuetzt(() => {
      if (amEnde) liste.scrollTop = liste.scrollHeight;
      ZeilenZeigen();
    }),
  ).observe(liste);
  $("Button_KKopieren").addEventListener("click", () =>
    Geschuetzt(async () => {
      try {
        await navigator.clipboard.writeText(Gewaehlt().text);
      } catch (e) {
        FehlerAnzeigen("Die Zwischenablage nimmt nichts an: " + FehlerText(e));
      }
    }),
  );
  $("Button_KSpeichern").addEventListener("click", () =>
    Geschuetzt(() => {
      const { latex, text } = Gewaehlt();
      Herunterladen(Name(latex ? "tex" : "txt"), text, latex ? "application/x-tex" : "text/plain;charset=utf-8");
    }),
  );
  Beobachten(Nachfuehren);

  $("Button_Tikz").addEventListener("click", () => Geschuetzt(TikzSpeichern));

  blatt = Fenster("FormAufgabenblatt");
  $("Button_TBlatt").addEventListener("click", () => Geschuetzt(BlattZeigen));
  for (const id of ["Check_Loesung", "Edit_BlattEingabe", "Spin_BlattZeilen", "Spin_BlattSpalten"])
    $(id).addEventListener("change", () => Geschuetzt(BlattZeigen));
  $("Button_Drucken").addEventListener("click", () =>
    Geschuetzt(() => {
      document.body.classList.add("druckt-blatt");
      print();
      document.body.classList.remove("druckt-blatt");
    }),
  );
}
