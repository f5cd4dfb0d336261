// The panels in the real window once the idle bar has loaded their code: the page says when it
// has, and from then on no panel shows the loading state of its code, however briefly (the test
// hook watches for it from before the first click); each shows its own frame at once. The
// notebook's time tab loads once the notebook is open, and opens the same way.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { appFixture } from "./fixture.mjs";
import { waitFor } from "./harness.mjs";

const CODE_LOADING = { selector: "[data-panel-code-loading]" };

/** Each button of the bar and what shows its panel (not the frame that waits for its code). */
const PANELS = [
  { name: "notebook", button: 'button[aria-label^="正事"]', content: '[data-component="MDL-001"] [role="tablist"]' },
  { name: "directory", button: 'button[aria-label="网站导航"]', content: '[data-component="NAV-002"]' },
  { name: "news", button: 'button[aria-label="今日消息"]', content: '[data-component="PNL-NEWS"]' },
  { name: "tools", button: 'button[aria-label="常用工具"]', content: '[data-component="PNL-TOOLS"] [data-tool-id]' },
  { name: "chat", button: 'button[data-component="ICO-CHAT"]', content: '[data-component="PNL-CHAT"] [data-chat-opening]' },
];

describe("panels opened after the idle bar loaded their code", () => {
  const app = appFixture();

  test("no panel, nor the notebook's time tab, shows the loading state of its code", async () => {
    const x = await app.display();
    const bar = app.bar();
    await bar.ready();
    await bar.waitForLines("[panel] 面板代码已预载");
    assert.equal(await bar.probe("watch", CODE_LOADING), true);

    const open = async ({ button, content }) => {
      await bar.clickOn(button);
      await bar.element(content);
    };
    for (const panel of PANELS) {
      await open(panel);
      x.key("Escape");
      await waitFor(async () => ((await bar.query("[data-panel-slot]")) ?? []).length === 0, { what: `the ${panel.name} closed` });
    }
    await open(PANELS[0]);
    await bar.waitForLines("[panel] 时间页代码已预载");
    await bar.clickOn('[data-component="MDL-001"] [role="tab"]', (tab) => tab.text === "时间");
    await bar.element('[data-memo-tab="calendar"]');

    assert.equal(await bar.probe("seen", CODE_LOADING), false);
  });
});
