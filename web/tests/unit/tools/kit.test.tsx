import { act, fireEvent, render, renderHook, screen, within } from "@testing-library/react";
import { useState } from "react";
import {
  copyWithStatus,
  downloadFile,
  FileDropZone,
  FilePickButton,
  loadJsZip,
  DateField,
  DecimalField,
  SelectField,
  GrowingTextAreaField,
  ToolOptions,
  NumberField,
  ToolNote,
  ToolPrimaryButton,
  ToolCopyButton,
  ToolTextArea,
  useBusy,
  useCopyStatus,
  useNow,
  useObjectUrl,
  usePrefilledInput,
  useToolAction,
} from "@/tools/kit";
import { loadOnce } from "@/tools/kit/libraries";
import { installFakeClipboard, removeFakeClipboard, type FakeClipboard } from "./fakeClipboard";

describe("copyWithStatus", () => {
  let clipboard: FakeClipboard;
  beforeEach(() => {
    clipboard = installFakeClipboard();
  });
  afterEach(removeFakeClipboard);

  it("writes nothing for an empty text and yields no word", async () => {
    expect(await copyWithStatus("")).toBe("");
    expect(clipboard.written).toEqual([]);
  });

  it("yields 已复制 when written and 复制失败 when the write fails or there is no clipboard", async () => {
    expect(await copyWithStatus("结果")).toBe("已复制");
    expect(clipboard.written).toEqual(["结果"]);
    clipboard.failWrites();
    expect(await copyWithStatus("结果")).toBe("复制失败");
    removeFakeClipboard();
    expect(await copyWithStatus("结果")).toBe("复制失败");
  });

  // A tiny tool: a box, a copy button and the status word as a note.
  function CopyTool() {
    const [text, setText] = useState("");
    const { status, copy } = useCopyStatus();
    return (
      <>
        <ToolTextArea aria-label="输入" value={text} onChange={(e) => setText(e.target.value)} />
        <ToolPrimaryButton onClick={() => copy(text)}>复制</ToolPrimaryButton>
        {status ? <ToolNote>{status}</ToolNote> : null}
      </>
    );
  }

  it("shows the word until the next copy; a failed write leaves the tool usable", async () => {
    render(<CopyTool />);
    fireEvent.change(screen.getByLabelText("输入"), { target: { value: "a" } });
    fireEvent.click(screen.getByRole("button", { name: "复制" }));
    expect(await screen.findByText("已复制")).toBeInTheDocument();
    clipboard.failWrites();
    fireEvent.click(screen.getByRole("button", { name: "复制" }));
    expect(await screen.findByText("复制失败")).toBeInTheDocument();
    fireEvent.change(screen.getByLabelText("输入"), { target: { value: "ab" } });
    expect(screen.getByLabelText("输入")).toHaveValue("ab");
    fireEvent.change(screen.getByLabelText("输入"), { target: { value: "" } });
    fireEvent.click(screen.getByRole("button", { name: "复制" }));
    await act(async () => {});
    expect(screen.queryByText("复制失败")).toBeNull();
    expect(screen.queryByText("已复制")).toBeNull();
  });
});

describe("ToolCopyButton", () => {
  let clipboard: FakeClipboard;
  beforeEach(() => {
    clipboard = installFakeClipboard();
  });
  afterEach(removeFakeClipboard);

  it("is disabled with nothing to copy, shows its word in the tone asked for, and a new key clears it", async () => {
    const { rerender } = render(<ToolCopyButton key={1} text="" tone="primary" />);
    expect(screen.getByRole("button", { name: "复制" })).toBeDisabled();
    rerender(<ToolCopyButton key={1} text="结果" tone="primary" />);
    fireEvent.click(screen.getByRole("button", { name: "复制" }));
    expect((await screen.findByText("已复制")).className).toContain("--vantu-primary");
    expect(clipboard.written).toEqual(["结果"]);
    rerender(<ToolCopyButton key={2} text="结果" tone="primary" />);
    expect(screen.queryByText("已复制")).toBeNull();
  });
});

describe("useNow", () => {
  afterEach(() => vi.useRealTimers());

  it("reads the clock again every interval and stops when unmounted", () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "Date"] });
    vi.setSystemTime(new Date("2026-01-01T00:00:00Z"));
    const { result, unmount } = renderHook(() => useNow(1000));
    const start = result.current;
    act(() => vi.advanceTimersByTime(2000));
    expect(result.current - start).toBe(2000);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe("tool contract", () => {
  it("takes the prefill only on first mount", () => {
    const { result, rerender } = renderHook(({ input }) => usePrefilledInput(input)[0], { initialProps: { input: "首次" } });
    expect(result.current).toBe("首次");
    rerender({ input: "之后" });
    expect(result.current).toBe("首次");
    expect(renderHook(() => usePrefilledInput(undefined)[0]).result.current).toBe("");
  });
});

describe("NumberField", () => {
  function Harness({ onValue }: { onValue: (n: number) => void }) {
    const [value, setValue] = useState(3);
    return (
      <>
        <NumberField
          label="本金"
          value={value}
          onChange={(n) => {
            setValue(n);
            onValue(n);
          }}
        />
        <button type="button" onClick={() => setValue(0)}>
          重置
        </button>
      </>
    );
  }

  it("answers the typed text as a number, empty as 0, and follows a value set from outside", () => {
    const seen: number[] = [];
    render(<Harness onValue={(n) => seen.push(n)} />);
    const input = screen.getByLabelText("本金");
    expect(input).toHaveValue(3);
    fireEvent.change(input, { target: { value: "2.5" } });
    fireEvent.change(input, { target: { value: "" } });
    expect(seen).toEqual([2.5, 0]);
    expect(input).toHaveValue(null);
    fireEvent.change(input, { target: { value: "7" } });
    fireEvent.click(screen.getByRole("button", { name: "重置" }));
    expect(input).toHaveValue(0);
  });
});

describe("text fields", () => {
  it("keep decimals and dates as text; blank optional decimals are absent", () => {
    const typed: string[] = [];
    render(
      <>
        <DecimalField label="利率（可空）" value="" onChange={(t) => typed.push(t)} />
        <DateField label="开始日期" value="2026-11-02" onChange={(t) => typed.push(t)} />
      </>,
    );
    const rate = screen.getByLabelText("利率（可空）");
    expect(rate).toHaveAttribute("inputmode", "decimal");
    fireEvent.change(rate, { target: { value: " 3.5 " } });
    const date = screen.getByLabelText("开始日期");
    expect(date).toHaveValue("2026-11-02");
    fireEvent.change(date, { target: { value: "" } });
    expect(typed).toEqual([" 3.5 ", ""]);
  });
});

describe("choices and the labelled text box", () => {
  const units = [
    { id: "cup", label: "杯 (cup)" },
    { id: "ml", label: "毫升 (ml)" },
  ] as const;

  it("pills and selects answer the chosen id; a pill is marked only while chosen", () => {
    const chosen: string[] = [];
    const { rerender } = render(
      <>
        <ToolOptions label="单位" options={units} value="cup" onChange={(id) => chosen.push(id)} />
        <SelectField label="换成" options={units} value="cup" onChange={(id) => chosen.push(id)} />
      </>,
    );
    const pills = screen.getByRole("group", { name: "单位" });
    fireEvent.click(within(pills).getByRole("button", { name: "毫升 (ml)" }));
    fireEvent.change(screen.getByLabelText("换成"), { target: { value: "ml" } });
    expect(chosen).toEqual(["ml", "ml"]);
    expect(within(pills).getByRole("button", { name: "杯 (cup)" })).toHaveAttribute("aria-pressed", "true");
    rerender(<ToolOptions label="单位" options={units} value={null} onChange={() => {}} />);
    expect(within(pills).queryAllByRole("button", { pressed: true })).toEqual([]);
  });

  it("the text box grows with its lines", () => {
    const { rerender } = render(<GrowingTextAreaField label="比例" value="3:2:1" onChange={() => {}} />);
    expect(screen.getByLabelText("比例")).toHaveAttribute("rows", "3");
    rerender(<GrowingTextAreaField label="比例" value={"甲 1\n乙 2\n丙 3\n丁 4"} onChange={() => {}} />);
    expect(screen.getByLabelText("比例")).toHaveAttribute("rows", "4");
  });
});

describe("downloadFile", () => {
  const created: Blob[] = [];
  const revoked: string[] = [];
  let clicks: { href: string; download: string; attached: boolean; revokedBefore: boolean }[] = [];

  beforeEach(() => {
    created.length = 0;
    revoked.length = 0;
    clicks = [];
    URL.createObjectURL = vi.fn((blob: Blob) => {
      created.push(blob);
      return `blob:test/${created.length}`;
    });
    URL.revokeObjectURL = vi.fn((url: string) => void revoked.push(url));
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      clicks.push({ href: this.href, download: this.download, attached: this.isConnected, revokedBefore: revoked.length > 0 });
    });
  });
  afterEach(() => vi.restoreAllMocks());

  it("clicks a temporary link named after the file, then releases the address and the link", async () => {
    downloadFile("a,b\n1,2", "text/csv;charset=utf-8", "结果.csv");
    expect(clicks).toEqual([{ href: "blob:test/1", download: "结果.csv", attached: true, revokedBefore: false }]);
    expect(revoked).toEqual(["blob:test/1"]);
    expect(document.querySelectorAll("a[download]")).toHaveLength(0);
    expect(created[0].type).toBe("text/csv;charset=utf-8");
    expect(await created[0].text()).toBe("a,b\n1,2");
  });

  it("saves bytes and keeps a given blob as it is", async () => {
    downloadFile(new Uint8Array([0x50, 0x4b, 3, 4]), "application/zip", "vantu.zip");
    const blob = new Blob(["%PDF"], { type: "application/pdf" });
    downloadFile(blob, "application/octet-stream", "a.pdf");
    expect(new Uint8Array(await created[0].arrayBuffer())).toEqual(new Uint8Array([0x50, 0x4b, 3, 4]));
    expect(created[1]).toBe(blob);
    expect(revoked).toEqual(["blob:test/1", "blob:test/2"]);
  });
});

describe("useToolAction", () => {
  it("clears the error line before the action runs, shows a failure and always ends busy", async () => {
    const { result } = renderHook(() => useToolAction());
    await act(() => result.current.run(() => Promise.reject(new Error("PDF 读取失败")), "合并失败"));
    expect(result.current.error).toBe("PDF 读取失败");
    expect(result.current.busy).toBe(false);

    let release!: () => void;
    let running!: Promise<boolean>;
    act(() => {
      running = result.current.run(
        () =>
          new Promise<void>((resolve) => {
            release = resolve;
          }),
        "合并失败",
      );
    });
    expect(result.current.error).toBe("");
    expect(result.current.busy).toBe(true);
    await act(async () => {
      release();
      expect(await running).toBe(true);
    });
    expect(result.current.busy).toBe(false);

    await act(() =>
      result.current.run(() => {
        throw {};
      }, "合并失败"),
    );
    expect(result.current.error).toBe("合并失败");
    await act(() => result.current.run(() => Promise.reject("  "), "拆分失败"));
    expect(result.current.error).toBe("拆分失败");
  });
});

describe("file picking", () => {
  const file = (name: string) => new File(["x"], name, { type: "image/png" });

  it("a button opens a hidden picker, shows the chosen file's name and can pick the same file again", () => {
    const chosen: string[][] = [];
    const { container } = render(<FilePickButton label="选择 PDF" accept="application/pdf,.pdf" onFiles={(f) => chosen.push(f.map((x) => x.name))} />);
    const input = container.querySelector('input[type="file"]') as HTMLInputElement;
    expect(input).toHaveAttribute("accept", "application/pdf,.pdf");
    expect(input.hidden).toBe(true);
    const click = vi.spyOn(input, "click").mockImplementation(() => {});
    fireEvent.click(screen.getByRole("button", { name: "选择 PDF" }));
    expect(click).toHaveBeenCalledTimes(1);
    fireEvent.change(input, { target: { files: [file("报告.pdf")] } });
    expect(chosen).toEqual([["报告.pdf"]]);
    expect(screen.getByRole("button", { name: "报告.pdf" })).toBeInTheDocument();
    expect(input.value).toBe("");
  });

  it("a drop zone takes the first dropped file, or all of them when it takes several", () => {
    const chosen: string[][] = [];
    const { rerender } = render(
      <FileDropZone accept="image/*" onFiles={(f) => chosen.push(f.map((x) => x.name))}>
        点击或拖入图片
      </FileDropZone>,
    );
    const zone = screen.getByRole("button", { name: "点击或拖入图片" });
    fireEvent.dragOver(zone);
    expect(zone).toHaveAttribute("data-dragging", "true");
    fireEvent.drop(zone, { dataTransfer: { files: [file("a.png"), file("b.png")] } });
    expect(zone).not.toHaveAttribute("data-dragging");
    rerender(
      <FileDropZone multiple accept="image/*" onFiles={(f) => chosen.push(f.map((x) => x.name))}>
        点击或拖入图片
      </FileDropZone>,
    );
    fireEvent.drop(zone, { dataTransfer: { files: [file("a.png"), file("b.png")] } });
    expect(chosen).toEqual([["a.png"], ["a.png", "b.png"]]);
  });
});

describe("library loading", () => {
  it("loads once and shares the answer; a failed load is tried again next time", async () => {
    let calls = 0;
    const load = loadOnce(async () => {
      calls++;
      if (calls === 1) throw new Error("chunk fetch failed");
      return { lib: calls };
    });
    await expect(load()).rejects.toThrow("chunk fetch failed");
    const [a, b] = await Promise.all([load(), load()]);
    expect(a).toBe(b);
    expect(await load()).toBe(a);
    expect(calls).toBe(2);
  });

  it("answers the real archive library, the same object each time", async () => {
    const zip = await loadJsZip();
    expect(typeof zip).toBe("function");
    expect(await loadJsZip()).toBe(zip);
  });
});

describe("useObjectUrl", () => {
  afterEach(() => vi.restoreAllMocks());

  it("releases the previous address when replaced and the last one when the tool closes", () => {
    let n = 0;
    const revoked: string[] = [];
    URL.createObjectURL = vi.fn(() => `blob:test/${++n}`);
    URL.revokeObjectURL = vi.fn((url: string) => void revoked.push(url));
    const { result, unmount } = renderHook(() => useObjectUrl());
    act(() => result.current[1](new Blob(["a"])));
    act(() => result.current[1](new Blob(["b"])));
    expect(result.current[0]).toBe("blob:test/2");
    expect(revoked).toEqual(["blob:test/1"]);
    act(() => result.current[1](null));
    expect(result.current[0]).toBe("");
    act(() => result.current[1](new Blob(["c"])));
    unmount();
    expect(revoked).toEqual(["blob:test/1", "blob:test/2", "blob:test/3"]);
  });
});

describe("useBusy", () => {
  it("is busy only while its own work runs, however the work ends", async () => {
    const { result } = renderHook(() => useBusy());
    let fail!: (e: Error) => void;
    let pending!: Promise<unknown>;
    act(() => {
      pending = result.current[1](() => new Promise((_, reject) => (fail = reject)));
    });
    expect(result.current[0]).toBe(true);
    await act(async () => {
      fail(new Error("x"));
      await pending.catch(() => {});
    });
    expect(result.current[0]).toBe(false);
  });
});
