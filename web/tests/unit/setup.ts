import "@testing-library/jest-dom/vitest";
import { configure } from "@testing-library/dom";
import { guardFetch, pointSiteAtNothing } from "./support/loopbackOnly";

// findBy*/waitFor wait for a result; on a machine with every core busy a render can take seconds,
// so the wait is bounded only as a hang guard.
configure({ asyncUtilTimeout: 15000 });

// Before the page's modules are imported: they read the product site when they load.
pointSiteAtNothing();
const takeEscaped = guardFetch();
const failOnEscape = () => {
  const escaped = takeEscaped();
  if (escaped.length) throw new Error(`a test reached for an address off this machine: ${escaped.join(", ")}`);
};
beforeEach(pointSiteAtNothing);
afterEach(failOnEscape);
afterAll(failOnEscape);
