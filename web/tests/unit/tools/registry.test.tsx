import { act, render, screen } from "@testing-library/react";
import { toolCatalog } from "@/tools/catalog";
import { ToolHost } from "@/tools/registry/ToolHost";
import { toolRegistry } from "@/tools/registry/toolRegistry";

// "loan" loads a probe; told to, it fails to fetch its code once.
const loan = vi.hoisted(() => ({ attempts: 0, failNext: false }));
vi.mock("@/tools/registry/toolRegistry", async (importOriginal) => {
  const real = await importOriginal<typeof import("@/tools/registry/toolRegistry")>();
  return {
    ...real,
    toolRegistry: {
      ...real.toolRegistry,
      loan: async () => {
        loan.attempts++;
        if (loan.failNext) {
          loan.failNext = false;
          throw new TypeError("Failed to fetch dynamically imported module");
        }
        return import("./probeTool");
      },
    },
  };
});

async function settle() {
  await act(async () => {
    await vi.dynamicImportSettled();
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

describe("tool registry", () => {
  it("has exactly one entry per catalogue slug", () => {
    expect(Object.keys(toolRegistry).sort()).toEqual(toolCatalog.map((t) => t.slug).sort());
  });

  // One case per tool: each module's load is a step of its own, timed and named on its own.
  it.each(Object.entries(toolRegistry))("loads a component for %s that renders", async (_slug, load) => {
    const { default: Tool } = await load();
    const { container, unmount } = render(<Tool layout="embedded" initialInput="" />);
    expect(container).not.toBeEmptyDOMElement();
    unmount();
  });

  it("shows nothing for an unknown slug", () => {
    const { container } = render(<ToolHost slug="no-such-tool" initialInput="" />);
    expect(container).toBeEmptyDOMElement();
  });

  it("shows the error line when a tool's code cannot be fetched, and fetches again when reopened", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    loan.attempts = 0;
    loan.failNext = true;
    const first = render(<ToolHost slug="loan" initialInput="" />);
    await settle();
    expect(screen.getByRole("alert")).toHaveTextContent("这个工具出错了");
    first.unmount();
    render(<ToolHost slug="loan" initialInput="7" />);
    await settle();
    expect(screen.getByRole("status", { name: "工具输入" })).toHaveTextContent("7");
    expect(loan.attempts).toBe(2);
    error.mockRestore();
  });
});
