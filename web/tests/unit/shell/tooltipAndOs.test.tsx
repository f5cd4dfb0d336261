import { act, fireEvent, render, screen } from "@testing-library/react";
import { Tooltip } from "@/shell/bar/Tooltip";
import { osTagFor } from "@/shell/osTag";

describe("Tooltip", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("shows 350 ms after the pointer enters and hides at once when it leaves", () => {
    render(
      <Tooltip label="今日消息">
        <button type="button">n</button>
      </Tooltip>,
    );
    const wrapper = screen.getByRole("button").parentElement!;
    fireEvent.pointerEnter(wrapper);
    act(() => vi.advanceTimersByTime(349));
    expect(screen.queryByRole("tooltip")).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole("tooltip")).toHaveTextContent("今日消息");
    fireEvent.pointerLeave(wrapper);
    expect(screen.queryByRole("tooltip")).toBeNull();
  });

  it.each([
    [true, true],
    [false, false],
  ])("on focus (showOnFocus %s) shows the label: %s", (showOnFocus, shown) => {
    render(
      <Tooltip label="与我对话" showOnFocus={showOnFocus}>
        <input aria-label="i" />
      </Tooltip>,
    );
    const wrapper = screen.getByRole("textbox").parentElement!;
    fireEvent.pointerEnter(wrapper);
    act(() => vi.advanceTimersByTime(100));
    fireEvent.focus(screen.getByRole("textbox"));
    act(() => vi.advanceTimersByTime(400));
    expect(Boolean(screen.queryByRole("tooltip"))).toBe(shown);
  });
});

describe("operating-system tag", () => {
  it.each([
    ["Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36", "windows"],
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_5) AppleWebKit/605.1.15", "mac"],
    ["Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)", "mac"],
    ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15", "other"],
  ])("%s → %s", (ua, tag) => {
    expect(osTagFor(ua)).toBe(tag);
  });
});
