import "@testing-library/jest-dom/vitest";
import { configure } from "@testing-library/dom";

// findBy*/waitFor wait for a result; on a machine with every core busy a render can take seconds,
// so the wait is bounded only as a hang guard.
configure({ asyncUtilTimeout: 15000 });
