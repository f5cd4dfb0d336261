// The page arrives with its first picture in it: at build time the shell's first render is drawn
// from the same components (src/prerender/renderShell.tsx, built for Node beside the page and run
// once) and written into index.html, so the window can show it before any script has run.
import { rmSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { build, type Plugin, type ResolvedConfig } from "vite";

const ENTRY = "src/prerender/renderShell.tsx";
const EMPTY_ROOT = '<div id="root"></div>';
// React writes a preload for every image of the markup ahead of it. They are left out: the page
// keeps no memory cache, so a preload and the image itself would each fetch the file.
const IMAGE_PRELOAD = /^(?:<link rel="preload" as="image" href="[^"]*"\/>)+/;

type ShellRender = { renderShell(): string; barEnterCss(): string };

/** Builds the render entry for Node into `outDir` and loads it. */
async function loadRender(config: ResolvedConfig, outDir: string): Promise<ShellRender> {
  await build({
    configFile: config.configFile,
    root: config.root,
    mode: config.mode,
    logLevel: "warn",
    build: { ssr: ENTRY, outDir, emptyOutDir: true, copyPublicDir: false, minify: false },
  });
  // A fresh address per build: a second build in the same process must not get the first module.
  const url = `${pathToFileURL(path.join(outDir, "renderShell.js")).href}?build=${Date.now()}`;
  return (await import(url)) as ShellRender;
}

/** Every /assets/ address the markup uses must be a file of this build: same hashes, no drift. */
function checkAssets(markup: string, files: Set<string>): string[] {
  const used = markup.match(/\/assets\/[^"'&)\s]+/g) ?? [];
  return used.filter((address) => !files.has(address.slice(1)));
}

export function prerenderShell(): Plugin {
  let config: ResolvedConfig;
  return {
    name: "vantu-prerender-shell",
    apply: (userConfig, env) => env.command === "build" && !userConfig.build?.ssr,
    enforce: "post",
    configResolved(resolved) {
      config = resolved;
    },
    async generateBundle(_, bundle) {
      const page = bundle["index.html"];
      if (!page || page.type !== "asset" || typeof page.source !== "string") {
        this.error("index.html is missing from the build");
      }
      if (!page.source.includes(EMPTY_ROOT)) this.error(`index.html has no empty ${EMPTY_ROOT}`);
      const outDir = path.join(config.root, "node_modules", ".vantu-prerender");
      const render = await loadRender(config, outDir);
      let markup = render.renderShell();
      const css = render.barEnterCss();
      rmSync(outDir, { recursive: true, force: true });
      markup = markup.replace(IMAGE_PRELOAD, "");
      const missing = checkAssets(markup, new Set(Object.keys(bundle)));
      if (missing.length) this.error(`the prerendered shell uses files this build lacks: ${missing.join(", ")}`);
      page.source = page.source
        .replace("</head>", `  <style>${css}</style>\n  </head>`)
        .replace(EMPTY_ROOT, `<div id="root">${markup}</div>`);
    },
  };
}
