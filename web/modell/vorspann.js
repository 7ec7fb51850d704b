// Runs first inside the module's factory. Under Node.js the module reads its .wasm file from
// beside this script itself: this Emscripten would otherwise fetch() a file path, which
// Node's fetch refuses. In a browser the file is fetched from beside the script as usual.
if (
  typeof process == "object" &&
  typeof process.versions == "object" &&
  typeof process.versions.node == "string" &&
  !Module["wasmBinary"]
) {
  Module["wasmBinary"] = require("fs").readFileSync(require("path").join(__dirname, "zellomat_modell.wasm"));
}
