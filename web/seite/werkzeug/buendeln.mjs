// Combines the page's ES modules into one script for the single file (zellomat.html): each
// module becomes a factory registered with the single file's loader (einzeldatei-lader.js),
// its import statements read the other modules' namespaces from the loader, its exports are
// the namespace the factory returns. A dynamic import() of a module becomes a promise of that
// module's namespace. The loader runs a factory once, when it is first asked for, so the
// modules run in the order the browser runs them (a module's imports first, in their order).
//
// Cycles between modules and top-level await are refused (a factory is a plain function),
// as are the forms the page does not use (default exports, re-exports, bare names): the build
// stops with a message naming the module, rather than write a file that fails in a classroom.

import { createRequire } from "node:module";
import { posix } from "node:path";

const require = createRequire(import.meta.url);
// Debian's acorn (node-acorn, which Emscripten needs as well) reads the modules.
let acorn;
try {
  acorn = require("acorn");
} catch {
  acorn = require("/usr/share/nodejs/acorn");
}

/** Every node below a node, with its parent. */
function* Knoten(knoten, eltern = null) {
  yield [knoten, eltern];
  for (const wert of Object.values(knoten)) {
    const liste = Array.isArray(wert) ? wert : [wert];
    for (const kind of liste) if (kind && typeof kind.type === "string") yield* Knoten(kind, knoten);
  }
}

const kFunktionen = new Set(["FunctionDeclaration", "FunctionExpression", "ArrowFunctionExpression"]);

/** Whether an await or for-await stands outside every function (top-level await). */
function ObersteWarten(knoten, inFunktion = false) {
  if ((knoten.type === "AwaitExpression" || (knoten.type === "ForOfStatement" && knoten.await)) && !inFunktion)
    return true;
  const tiefer = inFunktion || kFunktionen.has(knoten.type);
  for (const wert of Object.values(knoten)) {
    const liste = Array.isArray(wert) ? wert : [wert];
    for (const kind of liste) if (kind && typeof kind.type === "string" && ObersteWarten(kind, tiefer)) return true;
  }
  return false;
}

/** The names a declaration pattern binds ({a, b: [c]} binds a and c). */
function Namen(muster) {
  switch (muster.type) {
    case "Identifier":
      return [muster.name];
    case "ObjectPattern":
      return muster.properties.flatMap((p) => Namen(p.type === "RestElement" ? p.argument : p.value));
    case "ArrayPattern":
      return muster.elements.filter(Boolean).flatMap(Namen);
    case "RestElement":
      return Namen(muster.argument);
    case "AssignmentPattern":
      return Namen(muster.left);
    default:
      throw new Error("unbekanntes Muster " + muster.type);
  }
}

/** A module's path (relative to the page's folder) from a specifier in the module `von`. */
export function Aufloesen(von, angabe) {
  if (!/^\.\.?\//.test(angabe)) throw new Error(`${von}: "${angabe}" ist kein relativer Pfad`);
  const pfad = posix.normalize(posix.join(posix.dirname(von), angabe));
  if (pfad.startsWith("../")) throw new Error(`${von}: "${angabe}" liegt ausserhalb der Seite`);
  return pfad;
}

/**
 * One module as a factory: the text `ZellomatEinzeldatei.Fabrik(name, () => {...})` and the
 * modules it imports statically (in order) and dynamically.
 */
export function Fabrik(name, quelle) {
  const fehler = (text) => new Error(`${name}: ${text}`);
  let baum;
  try {
    baum = acorn.parse(quelle, { ecmaVersion: "latest", sourceType: "module" });
  } catch (e) {
    throw fehler(e.message);
  }
  if (ObersteWarten(baum)) throw fehler("await ausserhalb einer Funktion geht in der Einzeldatei nicht");
  const aenderungen = []; // [anfang, ende, text]
  const kopf = []; // the imports, before the module's own code as in the browser
  const importe = [];
  const dynamisch = [];
  const exporte = []; // [exportierter Name, lokaler Name]
  const Laden = (pfad) => `ZellomatEinzeldatei.Laden(${JSON.stringify(pfad)})`;

  for (const satz of baum.body) {
    if (satz.type === "ImportDeclaration") {
      const pfad = Aufloesen(name, satz.source.value);
      importe.push(pfad);
      const teile = [];
      let raum = null;
      for (const s of satz.specifiers) {
        if (s.type === "ImportNamespaceSpecifier") raum = s.local.name;
        else if (s.type === "ImportDefaultSpecifier") teile.push(`default: ${s.local.name}`);
        else {
          const von = s.imported.type === "Literal" ? JSON.stringify(s.imported.value) : s.imported.name;
          teile.push(von === s.local.name ? von : `${von}: ${s.local.name}`);
        }
      }
      const text = [];
      if (raum) text.push(`const ${raum} = ${Laden(pfad)};`);
      if (teile.length) text.push(`const { ${teile.join(", ")} } = ${raum ?? Laden(pfad)};`);
      if (!text.length) text.push(`${Laden(pfad)};`);
      kopf.push(text.join(" "));
      aenderungen.push([satz.start, satz.end, ""]);
    } else if (satz.type === "ExportNamedDeclaration") {
      if (satz.source) throw fehler("export ... from geht in der Einzeldatei nicht");
      if (satz.declaration) {
        const d = satz.declaration;
        if (d.type === "VariableDeclaration") {
          // The namespace's getters stay live, but a name imported as {name} is a copy.
          if (d.kind !== "const") throw fehler(`export ${d.kind} geht in der Einzeldatei nicht (export const)`);
          for (const v of d.declarations) for (const n of Namen(v.id)) exporte.push([n, n]);
        } else exporte.push([d.id.name, d.id.name]);
        aenderungen.push([satz.start, d.start, ""]);
      } else {
        for (const s of satz.specifiers) {
          const aussen = s.exported.type === "Literal" ? s.exported.value : s.exported.name;
          exporte.push([aussen, s.local.name]);
        }
        aenderungen.push([satz.start, satz.end, ""]);
      }
    } else if (satz.type === "ExportDefaultDeclaration" || satz.type === "ExportAllDeclaration") {
      throw fehler(
        `${satz.type === "ExportAllDeclaration" ? "export *" : "export default"} geht in der Einzeldatei nicht`,
      );
    }
  }
  for (const [k, eltern] of Knoten(baum)) {
    if (k.type === "ImportExpression") {
      if (k.source.type !== "Literal" || typeof k.source.value !== "string")
        throw fehler("import() nur mit einem festen Pfad");
      const pfad = Aufloesen(name, k.source.value);
      dynamisch.push(pfad);
      aenderungen.push([k.start, k.end, `Promise.resolve().then(() => ${Laden(pfad)})`]);
    } else if (k.type === "MetaProperty" && k.meta.name === "import") {
      if (eltern?.type !== "MemberExpression" || eltern.property.name !== "url")
        throw fehler("von import.meta geht in der Einzeldatei nur import.meta.url");
      // where the module would lie beside the page: what its relative addresses resolve against
      aenderungen.push([eltern.start, eltern.end, `ZellomatEinzeldatei.Adresse(${JSON.stringify(name)})`]);
    }
  }

  aenderungen.sort((a, b) => b[0] - a[0]);
  let text = quelle;
  for (const [anfang, ende, neu] of aenderungen) text = text.slice(0, anfang) + neu + text.slice(ende);
  const raum = exporte.map(([aussen, lokal]) => `get ${JSON.stringify(aussen)}() { return ${lokal}; }`);
  // The source map comment of a bundled library points at nothing here.
  text = text.replace(/\n\/\/# sourceMappingURL=\S*\s*$/, "\n");
  return {
    text:
      `ZellomatEinzeldatei.Fabrik(${JSON.stringify(name)}, () => {\n"use strict";\n${kopf.join("\n")}\n${text}\n` +
      `return Object.freeze({ __proto__: null, ${raum.join(", ")} });\n});\n`,
    importe,
    dynamisch,
  };
}

/**
 * The modules reachable from `eintrag` (static and dynamic imports) as one script that
 * registers them and runs the entry; `lesen(pfad)` gives a module's text. Modules for which
 * `ausser(pfad)` holds are left out (another script of the file registers them). Returns the
 * text, the modules in it and the modules left out.
 */
export function Buendeln(eintrag, lesen, { ausser = () => false } = {}) {
  const fabriken = new Map();
  const draussen = new Set();
  const offen = [eintrag];
  while (offen.length) {
    const pfad = offen.pop();
    if (fabriken.has(pfad) || draussen.has(pfad)) continue;
    if (ausser(pfad)) {
      draussen.add(pfad);
      continue;
    }
    const f = Fabrik(pfad, lesen(pfad));
    fabriken.set(pfad, f);
    offen.push(...f.importe, ...f.dynamisch);
  }
  // A cycle of static imports: the factory of a module half run would be asked for again.
  const stand = new Map(); // pfad -> "offen" | "fertig"
  const Besuchen = (pfad, weg) => {
    if (stand.get(pfad) === "fertig" || !fabriken.has(pfad)) return;
    if (stand.get(pfad) === "offen")
      throw new Error(`Module im Kreis: ${[...weg.slice(weg.indexOf(pfad)), pfad].join(" -> ")}`);
    stand.set(pfad, "offen");
    for (const i of fabriken.get(pfad).importe) Besuchen(i, [...weg, pfad]);
    stand.set(pfad, "fertig");
  };
  for (const pfad of fabriken.keys()) Besuchen(pfad, []);
  const namen = [...fabriken.keys()].sort();
  return {
    text: namen.map((n) => fabriken.get(n).text).join("") + `ZellomatEinzeldatei.Laden(${JSON.stringify(eintrag)});\n`,
    module: namen,
    draussen: [...draussen].sort(),
  };
}
