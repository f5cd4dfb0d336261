// The product website on 127.0.0.1 for the whole-app tests: it serves the site catalogue
// "catalog.json" (CORS for the page's origin) with a chosen status and records each request.
//
//   const site = await startProductSite();
//   launchBar({ ..., env: site.env });
//   site.requests  // [{path, origin}]
import { readFileSync } from "node:fs";
import { createServer } from "node:http";

/** The browser tests' catalogue: level 1 研发 and 设计; React under 研发 › 前端 › 界面框架. */
export const catalog = JSON.parse(readFileSync(new URL("../../web/tests/fixtures/nav-catalog.json", import.meta.url), "utf8"));

/** Serves `catalog` as catalog.json with `status` (a 404 answers an error body instead). */
export async function startProductSite(status = 200) {
  const requests = [];
  const server = createServer((req, res) => {
    requests.push({ path: req.url, origin: req.headers.origin });
    res.writeHead(status, { "Content-Type": "application/json", "Access-Control-Allow-Origin": "vantu://localhost" });
    res.end(status === 200 ? JSON.stringify(catalog) : JSON.stringify({ error: "not found" }));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    requests,
    env: { PRODUCT_SITE_URL: `http://127.0.0.1:${server.address().port}/` },
    stop: () => new Promise((resolve) => (server.closeAllConnections(), server.close(resolve))),
  };
}
