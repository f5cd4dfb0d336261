// The site catalogue's start-up cost in Node, as ratios to JSON.parse of the same text.
//
// Builds catalogues of 5,000 and 20,000 sites, then times (medians): JSON.parse of the file's text;
// the check, conversion to category nodes and site records, and index of the parsed catalogue (the
// work done before the first paint); 100 text searches over the index. Prints each as a ratio to
// the parse of the same text, so the two sizes show whether the cost grows faster than the file.
//
//   node bench/nav-catalog.mjs        BENCH_RUNS=n (default 15)
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const web = path.join(root, "web");
const runs = Number(process.env.BENCH_RUNS ?? 15);
const { rolldown } = createRequire(path.join(web, "package.json"))("rolldown");

// The page's own modules, bundled for Node.
async function loadPageModules() {
  const entry = `export { isValidCatalog, catalogToNodes } from "@/navigation/catalogToNodes";
export { setCatalogIndex, searchCatalog } from "@/navigation/catalogSearch";`;
  const dir = mkdtempSync(path.join(tmpdir(), "nav-bench-"));
  try {
    const input = path.join(dir, "entry.ts");
    writeFileSync(input, entry);
    const bundle = await rolldown({ input, resolve: { alias: { "@": path.join(web, "src") } }, logLevel: "silent" });
    const { output } = await bundle.generate({ format: "esm" });
    const file = path.join(dir, "bundle.mjs");
    writeFileSync(file, output[0].code);
    return await import(pathToFileURL(file).href);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const words = ["design", "data", "cloud", "chat", "video", "docs", "mail", "code", "maps", "music", "photo", "notes", "shop", "learn", "news"];

function catalogText(siteCount) {
  const categories = [];
  let made = 0;
  for (let a = 0; made < siteCount; a++) {
    const sections = [];
    for (let b = 0; b < 5 && made < siteCount; b++) {
      const groups = [];
      for (let c = 0; c < 6 && made < siteCount; c++) {
        const sites = [];
        for (let d = 0; d < 60 && made < siteCount; d++, made++) {
          const w = words[made % words.length];
          sites.push({ id: `s${made}`, name: `${w} tool ${made}`, url: `https://${w}${made}.example.com/`, icon: "", desc: `一个用于 ${w} 的网站 #${made}` });
        }
        groups.push({ id: `g${c}`, label: `分组 ${c}`, sites });
      }
      sections.push({ id: `s${b}`, label: `方向 ${b}`, groups });
    }
    categories.push({ id: `c${a}`, label: `职能 ${a}`, icon: "code", sections });
  }
  return JSON.stringify({ version: "bench", updatedAt: "2026-12-13", categories });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];

function time(work) {
  work(); // warm-up
  const samples = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    work();
    samples.push(performance.now() - start);
  }
  return median(samples);
}

const nav = await loadPageModules();
const queries = Array.from({ length: 100 }, (_, i) => (i % 4 === 0 ? `tool ${i * 37}` : i % 4 === 1 ? words[i % words.length] : i % 4 === 2 ? "example.com/" : "不存在的词"));

console.log(`site catalogue, medians of ${runs} runs`);
for (const size of [5000, 20000]) {
  const text = catalogText(size);
  const parsed = JSON.parse(text);
  const parse = time(() => JSON.parse(text));
  const index = time(() => {
    if (!nav.isValidCatalog(parsed)) throw new Error("bench catalogue refused");
    const { nodes, sites } = nav.catalogToNodes(parsed);
    nav.setCatalogIndex(sites, nodes);
  });
  const search = time(() => {
    for (const q of queries) nav.searchCatalog(q);
  });
  console.log(
    `${String(size).padStart(6)} sites (${(text.length / 1024).toFixed(0)} KiB): JSON.parse ${parse.toFixed(2)} ms; ` +
      `check + convert + index ${(index / parse).toFixed(2)}× parse; 100 searches ${(search / parse).toFixed(2)}× parse`,
  );
}
