// The menu's files: Laden from the device, Speichern as a download (the desktop's bytes), Neu,
// the built-in examples, and the machine shared by link: "#tm=" followed by the .tm file's
// bytes, compressed with deflate-raw and written in base64url without padding. Nothing is
// sent anywhere: the machine travels in the address alone.

import { $, Geschuetzt, Herunterladen, Meldung, FehlerAnzeigen, FehlerText } from "./gemeinsam.js";
import { Maschine, Anzeigen, Grund, DateinameInTitel, Dateiname, Neu as ListeNeu } from "./haupt.js";
import { FremdGeladen } from "./formate.js";

let MaschineErsetzt = () => {};

/** Loads a machine from a file's bytes (of any format, after its name), as "Laden" does. */
export function AusBytes(bytes, name) {
  const M = Maschine();
  let bericht;
  try {
    bericht = M.Roh().FormatLaden(name, bytes);
  } catch (e) {
    // Failed or not, the window shows the machine as it is; then the failure is reported.
    Anzeigen();
    MaschineErsetzt();
    throw e;
  }
  DateinameInTitel(name);
  Grund("");
  Anzeigen();
  MaschineErsetzt();
  if (bericht) FremdGeladen(name, bericht);
}

function Speichern() {
  Herunterladen(Dateiname(), Maschine().Speichern(), "application/octet-stream");
}

function Neu() {
  Maschine().Neu();
  ListeNeu();
  Grund("");
  DateinameInTitel("neu.tm");
  if (location.hash) history.replaceState(null, "", location.pathname + location.search);
  Anzeigen();
  MaschineErsetzt();
}

// ---------------------------------------------------------------------------------------------
// Share by link

async function Strom(bytes, umwandler) {
  const strom = new Blob([bytes]).stream().pipeThrough(umwandler);
  return new Uint8Array(await new Response(strom).arrayBuffer());
}

export async function LinkCode(bytes) {
  const gepackt = await Strom(bytes, new CompressionStream("deflate-raw"));
  let s = "";
  for (let i = 0; i < gepackt.length; i += 0x8000) s += String.fromCharCode(...gepackt.subarray(i, i + 0x8000));
  return btoa(s).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

export async function AusLinkCode(code) {
  if (!/^[A-Za-z0-9_-]*$/.test(code))
    throw new Error("Der Link enthaelt Zeichen, die nicht zu einer Maschine gehoeren");
  const b64 = code.replace(/-/g, "+").replace(/_/g, "/");
  const s = atob(b64 + "=".repeat((4 - (b64.length % 4)) % 4));
  const gepackt = Uint8Array.from(s, (c) => c.charCodeAt(0));
  return Strom(gepackt, new DecompressionStream("deflate-raw"));
}

async function LinkKopieren() {
  const code = await LinkCode(Maschine().Speichern());
  const adresse = location.origin + location.pathname + location.search + "#tm=" + code;
  history.replaceState(null, "", adresse);
  $("Label_Link").textContent = "";
  try {
    await navigator.clipboard.writeText(adresse);
    $("Label_Link").textContent = "Link kopiert";
    setTimeout(() => ($("Label_Link").textContent = ""), 4000);
  } catch {
    // Without the clipboard the link stands in the address and in the box, to copy by hand.
    await Meldung("Die Maschine steht jetzt in der Adresse der Seite:\n\n" + adresse);
  }
}

/** Loads the machine of a "#tm=" address; false when the address holds none. */
export async function AusAdresse() {
  const m = /^#tm=(.*)$/.exec(location.hash);
  if (!m) return false;
  try {
    AusBytes(await AusLinkCode(m[1]), "link.tm");
  } catch (e) {
    FehlerAnzeigen("Der Link enthaelt keine lesbare Maschine: " + FehlerText(e));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The built-in examples (examples/*.tm, listed in beispiele/liste.json at build time)

async function BeispieleZeigen() {
  const knopf = $("Beispiele1");
  const liste = $("Liste_Beispiele");
  if (!liste.hidden) return BeispieleSchliessen();
  if (liste.childElementCount === 0) {
    const beispiele = await (await fetch("beispiele/liste.json")).json();
    for (const b of beispiele) {
      const k = document.createElement("button");
      k.type = "button";
      k.role = "menuitem";
      k.id = "Beispiel_" + b.datei.replace(/\.tm$/, "");
      k.textContent = b.titel;
      k.addEventListener("click", () =>
        Geschuetzt(async () => {
          BeispieleSchliessen();
          const antwort = await fetch("beispiele/" + b.datei);
          if (!antwort.ok) throw new Error(`Das Beispiel ${b.datei} fehlt`);
          AusBytes(new Uint8Array(await antwort.arrayBuffer()), b.datei);
        }),
      );
      liste.append(k);
    }
  }
  liste.hidden = false;
  knopf.setAttribute("aria-expanded", "true");
  liste.firstElementChild?.focus();
}

function BeispieleSchliessen() {
  $("Liste_Beispiele").hidden = true;
  $("Beispiele1").setAttribute("aria-expanded", "false");
}

export function Verbinden(ersetzt) {
  MaschineErsetzt = ersetzt;
  const datei = $("OpenDialog1");
  $("Laden1").addEventListener("click", () => datei.click());
  datei.addEventListener("change", () => {
    const f = datei.files[0];
    datei.value = "";
    if (f) Geschuetzt(async () => AusBytes(new Uint8Array(await f.arrayBuffer()), f.name));
  });
  $("Speichern1").addEventListener("click", () => Geschuetzt(Speichern));
  $("Neu1").addEventListener("click", () => Geschuetzt(Neu));
  $("LinkKopieren1").addEventListener("click", () => Geschuetzt(LinkKopieren));
  $("Beispiele1").addEventListener("click", () => Geschuetzt(BeispieleZeigen));
  document.addEventListener("pointerdown", (e) => {
    if (!e.target.closest?.(".menue-gruppe")) BeispieleSchliessen();
  });
  $("Liste_Beispiele").addEventListener("keydown", (e) => {
    const k = [...$("Liste_Beispiele").children];
    const i = k.indexOf(document.activeElement);
    if (e.key === "Escape") {
      BeispieleSchliessen();
      $("Beispiele1").focus();
    } else if (e.key === "ArrowDown") k[(i + 1) % k.length].focus();
    else if (e.key === "ArrowUp") k[(i - 1 + k.length) % k.length].focus();
    else return;
    e.preventDefault();
    e.stopPropagation();
  });
  addEventListener("hashchange", () => Geschuetzt(AusAdresse));
}
