// The main window (Form1): the tape strip, the status fields, the table list with the next
// instruction marked, the halt message and the reason line. The buttons' runs are in lauf.js.

import {
  $,
  ZuAnzeige,
  ZahlAusEingabe,
  Eingabefehler,
  MeldungOffen,
  Geschuetzt,
  FehlerAnzeigen,
  FehlerText,
} from "./gemeinsam.js";

export const kZellenJeSeite = 33;
// The limits of typed values: a state needs a table key, a delay a pause that fits in 32 bits
// of milliseconds.
const kZustandGrenze = 2147483;
const kWartenGrenze = 21474836;

let M = null; // the machine (modell.js)
const beobachter = []; // windows that follow the machine (editors, diagram)
let gezeigteTafel = null;
let markiert = -1;
let bildAngefordert = false;
let titel = "neu.tm";

export function Maschine() {
  return M;
}

export function MaschineSetzen(m) {
  M = m;
}

/** Another window follows each refresh of the main window (the diagram at its own rate). */
export function Beobachten(f) {
  beobachter.push(f);
}

export function Dateiname() {
  return titel;
}

export function DateinameInTitel(name) {
  titel = name;
  const t = "Zellomat V 0.nix  : " + name;
  document.title = t;
  $("Titel").textContent = t;
}

export function Grund(text) {
  $("Label_Grund").textContent = ZuAnzeige(text ?? "");
}

function SetzeStatus(feld, wert) {
  // A number the learner is typing is left alone until the field is left.
  if (document.activeElement === feld && feld.dataset.geaendert === "ja") return;
  const text = String(wert);
  if (feld.value !== text) feld.value = text;
  feld.dataset.geaendert = "";
}

/** The whole window as the machine is now. */
export function Anzeigen() {
  bildAngefordert = false;
  if (!M) return;
  SetzeStatus($("Edit_Zustand"), M.Zustand());
  SetzeStatus($("Edit_Position"), M.Position());
  SetzeStatus($("Edit_Schritte"), M.Schritte());
  SetzeStatus($("Edit_Warten"), M.Warten());
  $("Button_Bd_zurueck").disabled = !M.Gesichert();
  $("Button_Zurueck").disabled = !M.KannZurueck();
  ZeigeBand();
  ZeigeTafel();
  const gestoppt = M.Gestoppt();
  $("Label_Stop").hidden = !gestoppt;
  $("Button_Reset").hidden = !gestoppt;
  $("GBox_Bedienfeld").hidden = gestoppt;
  for (const f of beobachter) f();
}

/** The window at the next frame: a run shows the machine once per frame, however fast it steps. */
export function AnzeigenBald() {
  if (bildAngefordert) return;
  bildAngefordert = true;
  requestAnimationFrame(() => {
    if (bildAngefordert) Anzeigen();
  });
}

function ZeigeBand() {
  const b = M.Band(kZellenJeSeite);
  $("SText_LWort").textContent = ZuAnzeige(b.Links.padStart(kZellenJeSeite, " "));
  $("Edit_Zeichen").textContent = ZuAnzeige(b.Zeichen);
  $("SText_RWort").textContent = ZuAnzeige(b.Rechts.padEnd(kZellenJeSeite, " "));
}

export function TafelListe(liste, befehle) {
  const teile = befehle.map((t) => {
    const li = document.createElement("li");
    li.textContent = ZuAnzeige(t);
    return li;
  });
  liste.replaceChildren(...teile);
}

function ZeigeTafel() {
  const befehle = M.Befehle();
  $("Label_Anzahl").textContent = String(befehle.length);
  const liste = $("Memo_Tafel");
  // The list is rebuilt only when it would read differently.
  if (!gezeigteTafel || gezeigteTafel.length !== befehle.length || befehle.some((b, i) => b !== gezeigteTafel[i])) {
    gezeigteTafel = befehle;
    TafelListe(liste, befehle);
    markiert = -1;
  }
  const aktuell = M.AktuellerIndex();
  $("Edit_Befehl").textContent = aktuell >= 0 ? ZuAnzeige(befehle[aktuell]) : "";
  if (aktuell === markiert) return;
  liste.children[markiert]?.classList.remove("aktuell");
  markiert = aktuell;
  const zeile = liste.children[aktuell];
  if (zeile) {
    zeile.classList.add("aktuell");
    // the current instruction's line kept in view, without scrolling the page
    const oben = zeile.offsetTop - liste.offsetTop;
    if (oben < liste.scrollTop) liste.scrollTop = oben;
    else if (oben + zeile.offsetHeight > liste.scrollTop + liste.clientHeight)
      liste.scrollTop = oben + zeile.offsetHeight - liste.clientHeight;
  }
}

// ---------------------------------------------------------------------------------------------
// The status fields: a typed value applies when the field is left; a value that is no number
// in the field's range is refused with "Eingabefehler" and the field keeps the focus.

const felder = {
  Edit_Zustand: (z) => {
    if (z < -kZustandGrenze || z > kZustandGrenze) return false;
    if (z !== M.Zustand()) M.ZustandSetzen(z);
    return true;
  },
  Edit_Position: (p) => {
    if (p !== M.Position()) M.GeheZu(p);
    return true;
  },
  Edit_Warten: (w) => {
    if (w < -kWartenGrenze || w > kWartenGrenze) return false;
    M.WartenSetzen(w);
    return true;
  },
};

/** Applies a field's typed value; false when it was refused. */
export function FeldVerlassen(feld) {
  const zahl = ZahlAusEingabe(feld.value);
  let ok = false;
  try {
    ok = zahl !== null && felder[feld.id](zahl);
  } catch (e) {
    // a failure of the model (not of the typed text) as the error box, the field left as it is
    FehlerAnzeigen(FehlerText(e));
    feld.dataset.geaendert = "";
    Anzeigen();
    return true;
  }
  if (ok) {
    feld.dataset.geaendert = "";
    Anzeigen();
    return true;
  }
  Eingabefehler().then(() => feld.focus());
  return false;
}

export function FelderVerbinden() {
  for (const id of Object.keys(felder)) {
    const feld = $(id);
    feld.addEventListener("input", () => (feld.dataset.geaendert = "ja"));
    feld.addEventListener("focusout", (e) => {
      if (MeldungOffen()) return; // the box taking the focus is no leaving
      // leaving for another part of the page, not switching windows or tabs
      if (!e.relatedTarget && document.hasFocus() === false) return;
      if (!FeldVerlassen(feld)) e.preventDefault();
    });
  }
  $("Button_Reset").addEventListener("click", () =>
    Geschuetzt(() => {
      M.GestopptSetzen(false);
      Anzeigen();
    }),
  );
}

export function Neu() {
  gezeigteTafel = null;
  markiert = -1;
}
