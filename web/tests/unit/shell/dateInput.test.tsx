import { useState } from "react";
import { fireEvent, render, screen } from "@testing-library/react";
import { DueDateField } from "@/memo/panel/DueDateField";
import { DateInput } from "@/shell/fields/DateInput";
import { readTypedDate } from "@/shell/fields/typedDate";

describe("readTypedDate", () => {
  it.each([
    ["2026-03-20", "2026-03-20"],
    ["  2026-03-20 ", "2026-03-20"],
    ["2026-3-5", "2026-03-05"],
    ["2026/03/20", "2026-03-20"],
    ["2026/3/20", "2026-03-20"],
    ["2026.3.20", "2026-03-20"],
    ["2026年3月20日", "2026-03-20"],
    ["2026 年 3 月 20", "2026-03-20"],
    ["20260320", "2026-03-20"],
    ["２０２６－０３－２０", "2026-03-20"],
    ["2024-02-29", "2024-02-29"],
    ["0001-01-01", "0001-01-01"],
    ["", ""],
    ["   ", ""],
    ["2026-02-29", null],
    ["2026-04-31", null],
    ["2026-13-01", null],
    ["2026-00-10", null],
    ["0000-01-01", null],
    ["2026-03-", null],
    ["2026-03-2x", null],
    ["03/20/2026", null],
    ["20-03-2026", null],
    ["2026032", null],
    ["明天", null],
  ])("%j reads as %j", (typed, day) => {
    expect(readTypedDate(typed)).toBe(day);
  });
});

/** A field whose day is kept by its parent, as every screen keeps it, with the days (and keys) reported. */
function Harness({ start = "", seen, keys }: { start?: string; seen: string[]; keys?: string[] }) {
  const [day, setDay] = useState(start);
  return (
    <>
      <DateInput
        aria-label="日期"
        value={day}
        onChange={(next) => {
          seen.push(next);
          setDay(next);
        }}
        onKeyDown={(event) => keys?.push(event.key)}
      />
      <output aria-label="counted">{day}</output>
      <button type="button" onClick={() => setDay("")}>
        清空
      </button>
    </>
  );
}

const field = () => screen.getByLabelText("日期") as HTMLInputElement;
const counted = () => screen.getByLabelText("counted").textContent;
const calendar = () => document.querySelector('input[type="date"]') as HTMLInputElement;
const type = (text: string) => fireEvent.change(field(), { target: { value: text } });

describe("DateInput", () => {
  it("counts a day typed in full, and nothing on the way there", () => {
    const seen: string[] = [];
    render(<Harness seen={seen} />);
    expect(field()).toHaveAttribute("type", "text");
    for (const partial of ["2", "2026", "2026-0", "2026-03-"]) {
      type(partial);
      expect(field()).toHaveAttribute("aria-invalid", "true");
    }
    type("2026-03-20");
    expect(field()).not.toHaveAttribute("aria-invalid");
    expect(counted()).toBe("2026-03-20");
    expect(seen).toEqual(["2026-03-20"]);
  });

  it("writes a day typed another way as YYYY-MM-DD once the field is left", () => {
    const seen: string[] = [];
    render(<Harness seen={seen} />);
    type("2026年3月5日");
    expect(counted()).toBe("2026-03-05");
    expect(field().value).toBe("2026年3月5日");
    fireEvent.blur(field());
    expect(field().value).toBe("2026-03-05");
  });

  it("keeps the last day while the text names none, holds Enter back, and shows that day again when left", () => {
    const seen: string[] = [];
    const keys: string[] = [];
    render(<Harness start="2026-01-15" seen={seen} keys={keys} />);
    type("2026-02-30");
    expect(field()).toHaveAttribute("aria-invalid", "true");
    const enter = fireEvent.keyDown(field(), { key: "Enter" });
    expect(enter).toBe(false);
    expect(keys).toEqual([]);
    fireEvent.blur(field());
    expect(field().value).toBe("2026-01-15");
    expect(field()).not.toHaveAttribute("aria-invalid");
    expect(seen).toEqual([]);
    fireEvent.keyDown(field(), { key: "Enter" });
    expect(keys).toEqual(["Enter"]);
  });

  it("leaves a cleared field empty and follows a day set from outside", () => {
    const seen: string[] = [];
    render(<Harness start="2026-03-20" seen={seen} />);
    type("");
    expect(counted()).toBe("");
    expect(seen).toEqual([""]);
    type("2026-04-01");
    fireEvent.click(screen.getByRole("button", { name: "清空" }));
    expect(field().value).toBe("");
  });

  it("opens the calendar on the day that counts and takes the day picked there", () => {
    const seen: string[] = [];
    const opened: string[] = [];
    const showPicker = vi.fn(function (this: HTMLInputElement) {
      opened.push(this.value);
    });
    Object.defineProperty(HTMLInputElement.prototype, "showPicker", { value: showPicker, configurable: true });
    try {
      render(<Harness start="2026-03-20" seen={seen} />);
      fireEvent.click(screen.getByRole("button", { name: "打开日历" }));
      expect(opened).toEqual(["2026-03-20"]);
      expect(field()).toHaveFocus();
      fireEvent.change(calendar(), { target: { value: "2026-03-27" } });
      expect(field().value).toBe("2026-03-27");
      expect(seen).toEqual(["2026-03-27"]);
    } finally {
      delete (HTMLInputElement.prototype as { showPicker?: unknown }).showPicker;
    }
  });

  it("a calendar the browser refuses to open leaves typing working", () => {
    const seen: string[] = [];
    Object.defineProperty(HTMLInputElement.prototype, "showPicker", {
      value: () => {
        throw new DOMException("no activation", "NotAllowedError");
      },
      configurable: true,
    });
    try {
      render(<Harness seen={seen} />);
      fireEvent.click(screen.getByRole("button", { name: "打开日历" }));
      type("2026-03-20");
      expect(seen).toEqual(["2026-03-20"]);
    } finally {
      delete (HTMLInputElement.prototype as { showPicker?: unknown }).showPicker;
    }
  });
});

describe("a to-do's date field", () => {
  const open = (initial: string) => {
    const saved: (string | null)[] = [];
    const closed: boolean[] = [];
    render(<DueDateField initial={initial} onSave={(v) => saved.push(v)} onClose={() => closed.push(true)} />);
    return { saved, closed, input: screen.getByLabelText("到期日") as HTMLInputElement };
  };

  it.each([
    ["a typed day", "", "2026-3-5", ["2026-03-05"]],
    ["a cleared day", "2026-12-01", "", [null]],
    ["a day that does not exist: the old one stays", "2026-12-01", "2026-02-30", ["2026-12-01"]],
  ])("leaving it saves %s", (_case, initial, typed, saved) => {
    const f = open(initial);
    expect(f.input).toHaveFocus();
    fireEvent.change(f.input, { target: { value: typed } });
    fireEvent.blur(f.input);
    expect(f.saved).toEqual(saved);
    expect(f.closed).toEqual([true]);
  });

  it("Enter saves a typed day and is held back while the text names none", () => {
    const f = open("");
    fireEvent.change(f.input, { target: { value: "2026/03/2" } });
    fireEvent.change(f.input, { target: { value: "2026/03/" } });
    fireEvent.keyDown(f.input, { key: "Enter" });
    expect(f.closed).toEqual([]);
    fireEvent.change(f.input, { target: { value: "2026/03/20" } });
    fireEvent.keyDown(f.input, { key: "Enter" });
    expect(f.saved).toEqual(["2026-03-20"]);
    expect(f.closed).toEqual([true]);
  });
});
