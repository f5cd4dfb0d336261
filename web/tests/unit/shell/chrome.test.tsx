import { act, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { PanelEmpty, PanelHeader, PanelLoading, PanelSection } from "@/shell/chrome";
import { usePanelColor } from "@/shell/preferences/usePanelColor";
import { writeUiColor } from "@/shell/preferences/uiPreferences";
import { authStore } from "@/auth/authStore";
import { installFakeBridge, removeFakeBridge, resetStores, testUser } from "../fakeBridge";

describe("panel frame", () => {
  afterEach(removeFakeBridge);

  it("frames header, scrolling body and footer, with corner handles unless switched off", () => {
    const { container, rerender } = render(
      <PanelSection aria-label="正事" data-component="PNL-MEMO" header={<p>头</p>} footer={<p>脚</p>}>
        <p>内容</p>
      </PanelSection>,
    );
    const section = screen.getByRole("region", { name: "正事" });
    expect(section).toHaveAttribute("data-component", "PNL-MEMO");
    expect(container.querySelector(".vantu-panel-scroll > .vantu-panel-body")).toHaveTextContent("内容");
    expect(container.querySelectorAll("[data-resize-corner]")).toHaveLength(4);
    rerender(
      <PanelSection aria-label="正事" showResizeHandles={false}>
        <p>内容</p>
      </PanelSection>,
    );
    expect(container.querySelector("[data-component='window-resize-handles']")).toBeNull();
  });

  it("starts a window resize from a corner", () => {
    const bridge = installFakeBridge();
    const { container } = render(<PanelSection aria-label="x" />);
    fireEvent.pointerDown(container.querySelector("[data-resize-corner='SouthEast']")!);
    expect(bridge.calls).toEqual([{ cmd: "window|start_resize_dragging", args: { direction: "SouthEast" } }]);
    expect(screen.getByRole("button", { name: "缩放窗口 SouthEast", hidden: true })).toBeInTheDocument();
  });

  it("shows the back button only with both label and action, else the icon", () => {
    const onBack = vi.fn();
    const { rerender } = render(<PanelHeader title="标题" icon={<i>图</i>} backLabel="返回" onBack={onBack} />);
    fireEvent.click(screen.getByRole("button", { name: "返回" }));
    expect(onBack).toHaveBeenCalledOnce();
    expect(screen.queryByText("图")).toBeNull();
    rerender(<PanelHeader title="标题" icon={<i>图</i>} backLabel="返回" />);
    expect(screen.queryByRole("button", { name: "返回" })).toBeNull();
    expect(screen.getByText("图")).toBeInTheDocument();
  });

  it("offers a close button only with a close action, named by its label", () => {
    const onClose = vi.fn();
    const { rerender } = render(<PanelHeader title="标题" onClose={onClose} />);
    fireEvent.click(screen.getByRole("button", { name: "关闭" }));
    expect(onClose).toHaveBeenCalledOnce();
    rerender(<PanelHeader title="标题" onClose={onClose} closeLabel="关闭工具" />);
    expect(screen.getByRole("button", { name: "关闭工具" })).toBeInTheDocument();
    rerender(<PanelHeader title="标题" />);
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("announces loading politely under its label", () => {
    const { rerender } = render(<PanelLoading />);
    expect(screen.getByRole("status", { name: "加载中" })).toHaveAttribute("aria-live", "polite");
    rerender(<PanelLoading label="正在同步" />);
    expect(screen.getByRole("status", { name: "正在同步" })).toBeInTheDocument();
  });

  it.each([
    ["label and action", "重试", true, true],
    ["label only", "重试", false, false],
    ["action only", undefined, true, false],
  ])("shows the empty state's button with %s: %s", (_case, label, withAction, shown) => {
    const onAction = vi.fn();
    render(<PanelEmpty reason="还没有内容" actionLabel={label} onAction={withAction ? onAction : undefined} />);
    expect(screen.getByText("还没有内容")).toBeInTheDocument();
    const button = screen.queryByRole("button");
    expect(Boolean(button)).toBe(shown);
    if (button) {
      expect(button).toHaveClass("vantu-btn", "vantu-btn-primary");
      fireEvent.click(button);
      expect(onAction).toHaveBeenCalledOnce();
    }
  });
});

describe("usePanelColor", () => {
  beforeEach(() => {
    localStorage.clear();
    resetStores(null);
  });

  it("follows the user and every colour change", () => {
    localStorage.setItem("vantu.ui.color.u-1", "blue");
    const { result } = renderHook(() => usePanelColor("chat"));
    expect(result.current[0]).toBe("gray");
    act(() => authStore.setState({ user: testUser }));
    expect(result.current[0]).toBe("blue");
    act(() => writeUiColor("pink", "u-1"));
    expect(result.current[0]).toBe("pink");
    act(() => {
      window.dispatchEvent(new CustomEvent("vantu-panel-color", { detail: { colorId: "nonsense" } }));
    });
    expect(result.current[0]).toBe("pink");
  });
});
