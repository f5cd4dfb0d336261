/// <reference types="vitest/config" />
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { fileURLToPath } from "node:url";
import { prerenderShell } from "./vite.prerender.ts";

// The heavy libraries of the tools, each built into a chunk of its own (with its dependencies)
// so that it is fetched only when a tool first loads it (src/tools/kit/libraries.ts).
const libraryChunks: Record<string, string> = {
  "lib-pdfjs": "pdfjs-dist",
  "lib-pdf-lib": "pdf-lib",
  "lib-xlsx": "xlsx",
  "lib-jszip": "jszip",
  "lib-exifr": "exifr",
  "lib-jsqr": "jsqr",
  "lib-qrcode": "qrcode",
  "lib-jsbarcode": "jsbarcode",
  "lib-opencc": "opencc-js",
  "lib-pinyin": "pinyin-pro",
  "lib-lunar": "lunar-javascript",
};

export default defineConfig({
  plugins: [react(), tailwindcss(), prerenderShell()],
  resolve: { alias: { "@": fileURLToPath(new URL("./src", import.meta.url)) } },
  server: { port: 1420, strictPort: true },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    target: "es2022",
    // Images and sounds stay separate files: the bar draws them as masks and the embedded
    // table serves each under its own key.
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 4096,
    // No preload links, neither in the page nor before a dynamic import: the web view does not
    // reuse what a link preloaded and would fetch every module twice; from memory the import
    // alone is as fast.
    modulePreload: false,
    rolldownOptions: {
      output: {
        codeSplitting: {
          groups: Object.entries(libraryChunks).map(([name, pkg]) => ({
            name,
            test: new RegExp(`[\\\\/]node_modules[\\\\/]${pkg}[\\\\/]`),
          })),
        },
      },
    },
  },
  // Module workers, so that a worker can load its libraries on first use as the page does.
  worker: { format: "es" },
  test: {
    environment: "jsdom",
    globals: true,
    include: ["tests/unit/**/*.test.{ts,tsx}"],
    setupFiles: ["tests/unit/setup.ts"],
    // A hang guard only: shared machines can be slow, and no test measures time.
    testTimeout: 30000,
    hookTimeout: 60000,
  },
});
