import { act, renderHook } from "@testing-library/react";
import { resetCatalogService } from "@/navigation/catalogService";
import { navStore } from "@/navigation/navStore";
import { useSiteCatalog } from "@/tools/panel/siteCatalog";
import { catalogOf, sampleCatalog } from "./catalogFixtures";

describe("the tools panel's view of the catalogue", () => {
  let served: unknown;
  beforeEach(() => {
    localStorage.clear();
    resetCatalogService();
    navStore.setState(navStore.getInitialState(), true);
    served = { ...sampleCatalog, tools: { l1: [{ id: "t", label: "T" }], items: [{ id: "i" }] } };
    vi.stubGlobal("fetch", async () => new Response(JSON.stringify(served), { status: 200 }));
  });
  afterEach(() => vi.unstubAllGlobals());

  it("is null without a catalogue and follows each one the store applies", async () => {
    const { result } = renderHook(() => useSiteCatalog());
    expect(result.current).toBeNull();
    await act(() => navStore.getState().checkCatalogUpdate());
    expect(result.current).toEqual(served);
    served = catalogOf({ next: {} }, "v2");
    await act(() => navStore.getState().checkCatalogUpdate());
    expect((result.current as { version: string }).version).toBe("v2");
  });
});
