// Opening a local tool from the tools panel of the real page, for the tool screen browser tests.

/** The page with the tools panel open (the window grows to the panel's size). */
export async function openToolsPanel(t) {
  const page = await t.openPage();
  page.on("pageerror", (error) => console.error(`    page error: ${error.message}`));
  await page.getByRole("button", { name: "常用工具" }).click();
  await page.getByRole("region", { name: "效率工具" }).waitFor();
  return page;
}

/** Searches for a tool by its name, opens it and waits until its screen is shown. */
export async function openTool(page, name) {
  const back = page.getByRole("button", { name: "返回列表" });
  if (await back.count()) await back.click();
  await page.getByRole("searchbox", { name: "搜索工具" }).fill(name);
  await page.locator(`[data-tool-id] button:has-text("${name}")`).first().click();
  await page.getByRole("heading", { name }).waitFor();
  await page.locator("[data-tool-slug] > *").first().waitFor();
}

/** The tool area, for screenshots. */
export const toolPanel = (page) => page.getByRole("region", { name: "效率工具" });
