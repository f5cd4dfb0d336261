import { guardFetch, staysLocal } from "./loopbackOnly";

describe("tests stay on this machine", () => {
  it.each([
    ["http://127.0.0.1:9/catalog.json", true],
    ["http://127.12.0.1/", true],
    ["http://localhost:5173/x", true],
    ["http://[::1]:8080/", true],
    ["/relative/path", true],
    ["data:application/json,{}", true],
    ["blob:http://localhost/abc", true],
    ["https://vantu-prod-3f8e2a91c7d4b6058e1a.tcloudbaseapp.com/catalog.json", false],
    ["https://example.com/", false],
    ["http://127.0.0.1.example.com/", false],
    ["http://10.0.0.1/", false],
  ])("%s stays local: %s", (url, local) => {
    expect(staysLocal(url, "http://localhost:3000/")).toBe(local);
  });

  it("the page's catalogue address, without its own setting, points at a port where nothing listens", async () => {
    const { catalogUrl } = await import("@/shell/productSite");
    expect(catalogUrl()).toBe("http://127.0.0.1:9/catalog.json");
  });

  it("a fetch off this machine is refused and noted, never sent", async () => {
    const real = globalThis.fetch;
    const sent: string[] = [];
    globalThis.fetch = async (input) => {
      sent.push(String(input));
      return new Response("");
    };
    try {
      const take = guardFetch();
      await expect(fetch("https://example.com/catalog.json")).rejects.toThrow("tests stay on this machine");
      await fetch("http://127.0.0.1:9/local");
      expect(take()).toEqual(["https://example.com/catalog.json"]);
      expect(take()).toEqual([]);
      expect(sent).toEqual(["http://127.0.0.1:9/local"]);
    } finally {
      globalThis.fetch = real;
    }
  });
});
