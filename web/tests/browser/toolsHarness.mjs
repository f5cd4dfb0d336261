// Builds the tools panel's harness page (tools-harness/) into a temporary folder and serves it on
// 127.0.0.1. The harness swaps the "zip" entry of the registry for a sample tool made from the kit alone.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const here = path.dirname(fileURLToPath(import.meta.url));
const webRoot = path.resolve(here, "../..");
const harnessRoot = path.join(here, "tools-harness");
const realRegistry = path.join(webRoot, "src/tools/registry/toolRegistry.ts");
const sampleRegistry = path.join(harnessRoot, "sampleRegistry.ts");

const sampleRegistryPlugin = {
  name: "sample-tool-registry",
  enforce: "pre",
  async resolveId(source, importer, options) {
    if (!source.includes("toolRegistry") || importer === sampleRegistry) return null;
    const resolved = await this.resolve(source, importer, { ...options, skipSelf: true });
    return resolved?.id === realRegistry ? sampleRegistry : null;
  },
};

const MIME = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript", ".css": "text/css" };

/** Builds the harness and serves it; answers its origin and a function that stops the server. */
export async function serveToolsHarness() {
  const outDir = mkdtempSync(path.join(tmpdir(), "vantu-tools-harness-"));
  await build({
    configFile: path.join(webRoot, "vite.config.ts"),
    root: harnessRoot,
    logLevel: "warn",
    plugins: [sampleRegistryPlugin],
    build: { outDir, emptyOutDir: true },
  });
  const server = createServer((req, res) => {
    const url = new URL(req.url ?? "/", "http://127.0.0.1");
    let file = path.join(outDir, path.normalize(decodeURIComponent(url.pathname)));
    if (!file.startsWith(outDir) || !statSync(file, { throwIfNoEntry: false })?.isFile()) file = path.join(outDir, "index.html");
    res.writeHead(200, { "Content-Type": MIME[path.extname(file)] ?? "application/octet-stream" });
    res.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close() {
      server.close();
      rmSync(outDir, { recursive: true, force: true });
    },
  };
}
