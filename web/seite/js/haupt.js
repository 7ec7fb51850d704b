// The main window (Form1): the tape strip, the status fields, the table list with the next
// instruction marked, the halt message and the reason line. The buttons' runs are in lauf.js.

import {
  $,
  ZuAnzeige,
  NichtLatin1,
  Meldung,
  MeldungOffen,
  Geschuetzt,
  FehlerAnzeigen,
  FehlerText,
} from "./gemeinsam.js";

export const kZellenJeSeite = 33;

let M = null; // the machine (modell.js)
const beobachter = []; // windows that follow the machine (editors, diagram)
let gezeigteTafel = null;
let gezeigterStand = -1;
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

/**
 * The list of the instructions, one line each. With the instructions shown before (vorher),
 * only the lines between the unchanged beginning and end are made anew: a change typed into a
 * large table costs the layout of a line, not of the whole list.
 */
export function TafelListe(liste, befehle, vorher = null) {
  const Zeile = (t) => {
    const li = document.createElement("li");
    li.textContent = ZuAnzeige(t);
    return li;
  };
  if (!vorher || liste.children.length !== vorher.length) {
    liste.replaceChildren(...befehle.map(Zeile));
    return;
  }
  let vorn = 0;
  while (vorn < befehle.length && vorn < vorher.length && befehle[vorn] === vorher[vorn]) ++vorn;
  let hinten = 0;
  while (
    hinten < befehle.length - vorn &&
    hinten < vorher.length - vorn &&
    befehle[befehle.length - 1 - hinten] === vorher[vorher.length - 1 - hinten]
  )
    ++hinten;
  for (let i = vorher.length - hinten - 1; i >= vorn; --i) liste.children[i].remove();
  const danach = liste.children[vorn] ?? null;
  for (let i = vorn; i < befehle.length - hinten; ++i) liste.insertBefore(Zeile(befehle[i]), danach);
}

// Above this many instructions only the lines in view (and a margin) exist in the list; two
// empty lines stand for the others, so the scroll bar is as for the whole table. A DOM
// list of 100,000 lines costs a layout of all of them whenever the mark moves.
const kVirtuellAb = 500;
const kRand = 30; // lines made above and below the visible part
let zeilenHoehe = 0;
let gezeigtVon = -1;
let gezeigtBis = -1;

function Virtuell() {
  return gezeigteTafel !== null && gezeigteTafel.length > kVirtuellAb;
}

function ZeilenHoehe(liste) {
  if (zeilenHoehe > 0) return zeilenHoehe;
  const probe = document.createElement("li");
  probe.textContent = "0";
  liste.append(probe);
  zeilenHoehe = probe.getBoundingClientRect().height;
  probe.remove();
  return zeilenHoehe;
}

/** An empty line as tall as the lines it stands for. */
function Luecke(hoehe) {
  const li = document.createElement("li");
  li.className = "luecke";
  li.ariaHidden = "true";
  li.style.height = hoehe + "px";
  return li;
}

/**
 * The lines of a large table that are in view, each with its index in data-zeile. With the
 * instructions shown before (vorher) and the same lines in view, only the lines whose text
 * changed are written.
 */
function SichtbareZeilen(liste, neu = false, vorher = null) {
  const n = gezeigteTafel.length;
  const h = ZeilenHoehe(liste) || 20;
  const sichtbar = Math.ceil((liste.clientHeight || 20 * h) / h);
  const von = Math.max(0, Math.floor(liste.scrollTop / h) - kRand);
  const bis = Math.min(n, Math.floor(liste.scrollTop / h) + sichtbar + kRand);
  if (!neu && von === gezeigtVon && bis === gezeigtBis) return;
  if (vorher && von === gezeigtVon && bis === gezeigtBis && liste.children.length === bis - von + 2) {
    for (let i = von; i < bis; ++i)
      if (gezeigteTafel[i] !== vorher[i]) liste.children[i - von + 1].textContent = ZuAnzeige(gezeigteTafel[i]);
    liste.lastElementChild.style.height = (n - bis) * h + "px";
    return;
  }
  const teile = [];
  for (let i = von; i < bis; ++i) {
    const li = document.createElement("li");
    li.textContent = ZuAnzeige(gezeigteTafel[i]);
    li.dataset.zeile = String(i);
    if (i === markiert) li.classList.add("aktuell");
    teile.push(li);
  }
  liste.replaceChildren(Luecke(von * h), ...teile, Luecke((n - bis) * h));
  gezeigtVon = von;
  gezeigtBis = bis;
}

function Zeile(liste, i) {
  if (!Virtuell()) return liste.children[i];
  return i >= gezeigtVon && i < gezeigtBis ? liste.children[i - gezeigtVon + 1] : undefined;
}

function ZeigeTafel() {
  const liste = $("Memo_Tafel");
  // The instructions are fetched and the list rebuilt only after the table changed: a run
  // changes no instruction, and a large table costs much to fetch in every frame.
  const stand = M.TafelStand();
  if (!gezeigteTafel || stand !== gezeigterStand) {
    const befehle = M.Befehle();
    $("Label_Anzahl").textContent = String(befehle.length);
    if (!gezeigteTafel || gezeigteTafel.length !== befehle.length || befehle.some((b, i) => b !== gezeigteTafel[i])) {
      const vorher = gezeigteTafel;
      const warVirtuell = Virtuell();
      // lines that stay keep their element: the mark is taken off before it moves
      Zeile(liste, markiert)?.classList.remove("aktuell");
      gezeigteTafel = befehle;
      markiert = -1;
      if (Virtuell()) SichtbareZeilen(liste, true, warVirtuell ? vorher : null);
      else {
        TafelListe(liste, befehle, gezeigtVon < 0 ? vorher : null);
        gezeigtVon = gezeigtBis = -1;
      }
    }
    gezeigteTafel = befehle;
    gezeigterStand = stand;
  }
  const aktuell = M.AktuellerIndex();
  $("Edit_Befehl").textContent = aktuell >= 0 ? ZuAnzeige(M.AktuellerBefehl()) : "";
  if (aktuell === markiert) return;
  Zeile(liste, markiert)?.classList.remove("aktuell");
  markiert = aktuell;
  if (aktuell < 0) return;
  if (Virtuell()) {
    // the current instruction's line kept in view, by its index
    const h = ZeilenHoehe(liste);
    const oben = aktuell * h;
    if (oben < liste.scrollTop) liste.scrollTop = oben;
    else if (oben + h > liste.scrollTop + liste.clientHeight) liste.scrollTop = oben + h - liste.clientHeight;
    SichtbareZeilen(liste);
    Zeile(liste, aktuell)?.classList.add("aktuell");
    return;
  }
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

/** Scrolling a large table's list shows the lines now in view. */
export function TafelListeVerbinden() {
  const liste = $("Memo_Tafel");
  liste.addEventListener("scroll", () => {
    if (Virtuell()) SichtbareZeilen(liste);
  });
}

// ---------------------------------------------------------------------------------------------
// The status fields: a typed value applies when the field is left; a value that is no number
// in the field's range is refused with a box saying what the field takes, and the field keeps
// the focus.

// The session of the model reads each field's text as the main window does (limits, "Z3").
const felder = ["Edit_Zustand", "Edit_Position", "Edit_Warten"];

/** Applies a field's typed value; false when it was refused. */
export function FeldVerlassen(feld) {
  let ok = false;
  try {
    ok = NichtLatin1(feld.value) < 0 && M.Eingeben(feld.id, feld.value);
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
  // The box says what the field takes, as on the desktop.
  Meldung(M.StatusFehlerText(feld.id.replace("Edit_", ""))).then(() => feld.focus());
  return false;
}

export function FelderVerbinden() {
  for (const id of felder) {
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
  gezeigtVon = gezeigtBis = -1;
}
