// The diagram's layout away from the page: Graphviz (WebAssembly) in a worker of its own, so
// that a large table's layout never holds the page up. A message {nr, dot} is answered with
// {nr, svg} or {nr, fehler}; the page ends the worker when it no longer needs the answer.

let graphviz = null;

self.onmessage = async (e) => {
  const { nr, dot } = e.data;
  try {
    if (!graphviz) {
      const { Graphviz } = await import("../graphviz/index.js");
      graphviz = await Graphviz.load();
    }
    // A drawing with placed states is laid out by neato around them (its DOT says so).
    self.postMessage({ nr, svg: graphviz.layout(dot, "svg", /\bpos="/.test(dot) ? "neato" : "dot") });
  } catch (f) {
    self.postMessage({ nr, fehler: f instanceof Error ? f.message : String(f) });
  }
};
