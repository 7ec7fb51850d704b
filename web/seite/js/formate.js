// The other tools' files in the page, as in the main window: "Laden" takes every format of
// the model's table (the account of the import in a box, the title saying it is saved as
// .tm), "Exportieren" writes one of them as a download after the desktop's questions. The
// formats, the questions and their texts are the model's; this only wires them.

import { $, Geschuetzt, Herunterladen, Meldung } from "./gemeinsam.js";
import { Maschine, DateinameInTitel } from "./haupt.js";
import { Modell } from "./modell.js";

/** After a foreign file was loaded: its account, and the title as on the desktop. */
export function FremdGeladen(name, bericht) {
  DateinameInTitel(Maschine().Roh().SpeicherName());
  const t = "Zellomat V 0.nix  : " + name + " (Speichern als .tm)";
  document.title = t;
  $("Titel").textContent = t;
  Meldung(bericht);
}

// A question with the desktop's buttons: the promise gives the value of the button pressed,
// "" when the box is closed otherwise (Escape counts as the last button, as on the desktop).
function Frage(id, text, knoepfe, vorschlag) {
  return new Promise((fertig) => {
    const box = document.createElement("dialog");
    box.id = id;
    box.className = "meldung";
    box.setAttribute("aria-labelledby", id + "_Titel");
    const form = document.createElement("form");
    form.method = "dialog";
    const titel = document.createElement("h2");
    titel.id = id + "_Titel";
    titel.textContent = "Zellomat";
    const p = document.createElement("p");
    p.id = id + "_Text";
    p.textContent = text;
    p.style.whiteSpace = "pre-wrap";
    const fuss = document.createElement("div");
    fuss.className = "fenster-fuss";
    for (const [wert, beschriftung] of knoepfe) {
      const k = document.createElement("button");
      k.value = wert;
      k.id = id + "_" + beschriftung;
      k.textContent = beschriftung;
      fuss.append(k);
    }
    form.append(titel, p, fuss);
    box.append(form);
    document.body.append(box);
    box.addEventListener(
      "close",
      () => {
        box.remove();
        fertig(box.returnValue || knoepfe[knoepfe.length - 1][0]);
      },
      { once: true },
    );
    box.showModal();
    $(id + "_" + knoepfe.find(([w]) => w === vorschlag)[1]).focus();
  });
}

async function Exportieren(endung) {
  const M = Maschine().Roh();
  let vonZ0 = true;
  const start = M.ExportStartFrage();
  if (start) {
    const antwort = await Frage(
      "ExportStartFrage",
      start,
      [
        ["ja", "Ja"],
        ["nein", "Nein"],
        ["abbrechen", "Abbrechen"],
      ],
      "ja",
    );
    if (antwort === "abbrechen") return;
    vonZ0 = antwort === "ja";
  }
  const ergebnis = M.Exportieren(endung, vonZ0);
  if (ergebnis.Frage) {
    const antwort = await Frage(
      "ExportFrage",
      ergebnis.Frage,
      [
        ["ja", "Ja"],
        ["nein", "Nein"],
      ],
      "nein",
    );
    if (antwort !== "ja") return;
  }
  Herunterladen(ergebnis.Name, ergebnis.Bytes, "application/octet-stream");
}

function ListeZeigen() {
  const liste = $("Liste_Exportieren");
  if (!liste.hidden) return ListeSchliessen();
  if (liste.childElementCount === 0) {
    for (const f of Modell().Formate().slice(1)) {
      const k = document.createElement("button");
      k.type = "button";
      k.role = "menuitem";
      k.id = "Export_" + f.Endung;
      k.textContent = f.Filter;
      k.addEventListener("click", () => {
        ListeSchliessen();
        Geschuetzt(() => Exportieren(f.Endung));
      });
      liste.append(k);
    }
  }
  liste.hidden = false;
  $("Exportieren1").setAttribute("aria-expanded", "true");
  liste.firstElementChild?.focus();
}

function ListeSchliessen() {
  $("Liste_Exportieren").hidden = true;
  $("Exportieren1").setAttribute("aria-expanded", "false");
}

export function Verbinden() {
  // Laden offers every machine file of the format table.
  const formate = Modell().Formate();
  $("OpenDialog1").accept = formate.flatMap((f) => f.Endungen.map((e) => "." + e)).join(",");
  $("Laden1").title = "Eine Maschine vom Geraet laden: " + formate.map((f) => f.Filter).join(", ");
  $("Exportieren1").addEventListener("click", () => Geschuetzt(ListeZeigen));
  document.addEventListener("pointerdown", (e) => {
    if (!e.target.closest?.("#Exportieren1, #Liste_Exportieren")) ListeSchliessen();
  });
  $("Liste_Exportieren").addEventListener("keydown", (e) => {
    const k = [...$("Liste_Exportieren").children];
    const i = k.indexOf(document.activeElement);
    if (e.key === "Escape") {
      ListeSchliessen();
      $("Exportieren1").focus();
    } else if (e.key === "ArrowDown") k[(i + 1) % k.length].focus();
    else if (e.key === "ArrowUp") k[(i - 1 + k.length) % k.length].focus();
    else return;
    e.preventDefault();
    e.stopPropagation();
  });
}
