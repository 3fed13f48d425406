// Under node the game runs the command line on the real file system: it reads its .wasm
// beside this script (node's fetch takes no file paths) and sees the caller's environment
// (HOME, XDG_DATA_HOME), as the desktop game does.
if (typeof process === "object" && typeof require === "function") {
  Module["wasmBinary"] = require("fs").readFileSync(require("path").join(__dirname, "gravemaw.wasm"));
  Module["preRun"] = (Module["preRun"] || []).concat([() => Object.assign(ENV, process.env)]);
}
