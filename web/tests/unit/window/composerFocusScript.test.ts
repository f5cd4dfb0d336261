// The composer focus script that the native side runs in the page when it brings the bar
// forward: the same file the build embeds, run here against a real DOM.
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = readFileSync(path.resolve(here, "../../../../src/commands/window/composer_focus.js"), "utf8");

function runScript() {
  // Indirect eval: global scope, as the web view evaluates it.
  (0, eval)(source);
}

type Facts = Record<string, unknown>;

describe("composer focus script", () => {
  let warn: ReturnType<typeof vi.spyOn>;

  beforeEach(() => {
    warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    (window as unknown as { __vantuKeyWindow?: boolean }).__vantuKeyWindow = true;
  });
  afterEach(() => {
    warn.mockRestore();
    document.body.innerHTML = "";
  });

  it.each([
    {
      name: "the chat panel's composer before any other",
      html: `<input data-vantu-key-sink="sink"><textarea data-vantu-chat-composer="dock"></textarea><textarea id="t" data-vantu-chat-composer="panel"></textarea>`,
      active: "panel",
    },
    {
      name: "any composer when the panel's is missing",
      html: `<input data-vantu-key-sink="sink"><textarea id="t" data-vantu-chat-composer="dock"></textarea>`,
      active: "dock",
    },
    {
      name: "the hidden key sink when there is no composer",
      html: `<button>x</button><input id="t" data-vantu-key-sink="sink">`,
      active: "sink",
    },
  ])("focuses $name, presses and clicks it", ({ html, active }) => {
    document.body.innerHTML = html;
    const target = document.getElementById("t")!;
    const seen: string[] = [];
    for (const type of ["mousedown", "mouseup", "click"])
      document.body.addEventListener(type, (e) => e.target === target && seen.push(type));

    runScript();

    expect(document.activeElement).toBe(target);
    expect(seen).toEqual(["mousedown", "mouseup", "click"]);
    expect(warn).toHaveBeenCalledTimes(1);
    const [tag, outcome, facts] = warn.mock.calls[0] as [string, string, Facts];
    expect([tag, outcome]).toEqual(["[vantu-focus]", "ok-eval-click"]);
    expect(facts).toMatchObject({ keyWindow: true, found: true, active: "BODY", ok: true, activeAfter: active });
  });

  it("reports the focused element before the attempt by its hook value, else its tag", () => {
    document.body.innerHTML = `<input id="search" type="search"><input id="t" data-vantu-key-sink="">`;
    document.getElementById("search")!.focus();
    runScript();
    const facts = warn.mock.calls[0][2] as Facts;
    expect(facts.active).toBe("INPUT");
    expect(facts.activeAfter).toBe("");  // an empty hook value is still the hook's value
  });

  it("writes no-el and touches nothing when there is nothing to focus", () => {
    document.body.innerHTML = `<input id="plain">`;
    runScript();
    expect(document.activeElement).toBe(document.body);
    expect(warn).toHaveBeenCalledTimes(1);
    const [text, facts] = warn.mock.calls[0] as [string, Facts];
    expect(text).toBe("[vantu-focus] no-el");
    expect(facts).toEqual({ hasFocus: expect.any(Boolean), keyWindow: true, found: false, active: "BODY" });
  });

  it("says focus-failed when the picked element refuses the focus", () => {
    document.body.innerHTML = `<div data-vantu-chat-composer="panel"></div>`;
    runScript();
    const [, outcome, facts] = warn.mock.calls[0] as [string, string, Facts];
    expect(outcome).toBe("focus-failed");
    expect(facts).toMatchObject({ found: true, ok: false, activeAfter: "BODY" });
  });
});
