// Runs bench/work-store.bench.tsx in the page's test setting (jsdom, the page's modules).
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const web = path.join(here, "../web");

export default {
  root: web,
  // The bench lives outside the page's folder: its own bare imports resolve from there too.
  resolve: {
    alias: [
      { find: /^@\//, replacement: `${path.join(web, "src")}/` },
      { find: /^(react|react-dom|@testing-library\/react)(\/.*)?$/, replacement: `${path.join(web, "node_modules")}/$1$2` },
    ],
  },
  test: {
    environment: "jsdom",
    globals: true,
    include: [path.join(here, "work-store.bench.tsx")],
    testTimeout: 600000,
  },
};
