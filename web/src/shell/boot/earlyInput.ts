// The window shows the page's markup before the page's script has taken it over. Clicks, keys
// and typing of that time are held here and handed to the page, in their order, once it can
// answer them. What the engine does by itself meanwhile (focus, text going into a field)
// happens as usual; only a form's submission is held back, so the page never reloads.

type TextField = HTMLInputElement | HTMLTextAreaElement;

type Held =
  | { kind: "click" | "keydown"; target: EventTarget | null; init: MouseEventInit & KeyboardEventInit }
  | { kind: "text"; field: TextField; before: string; after: string };

/** Runs a step and lets the page finish what it does about it before the next one. */
export type Flush = (step: () => void) => void;

function isTextField(target: EventTarget | null): target is TextField {
  if (target instanceof HTMLTextAreaElement) return true;
  if (!(target instanceof HTMLInputElement)) return false;
  return ["text", "search", "email", "url", "tel", "password"].includes(target.type);
}

function initOf(event: Event): MouseEventInit & KeyboardEventInit {
  const base = { bubbles: event.bubbles, cancelable: event.cancelable, composed: event.composed };
  if (event instanceof KeyboardEvent) {
    const { key, code, location, repeat, isComposing, ctrlKey, shiftKey, altKey, metaKey } = event;
    return { ...base, key, code, location, repeat, isComposing, ctrlKey, shiftKey, altKey, metaKey };
  }
  const { detail, screenX, screenY, clientX, clientY, button, buttons, ctrlKey, shiftKey, altKey, metaKey } =
    event as MouseEvent;
  return { ...base, detail, screenX, screenY, clientX, clientY, button, buttons, ctrlKey, shiftKey, altKey, metaKey };
}

/**
 * The edit that turned `before` into `after`, made to `current` instead: typing held while the
 * page could not answer lands where it would have, even when the page has changed the text
 * since (a message sent and its field emptied).
 */
export function replayEdit(current: string, before: string, after: string): string {
  // Already there: the take-over kept what was typed.
  if (current === before || current === after) return after;
  let start = 0;
  while (start < before.length && start < after.length && before[start] === after[start]) start++;
  let end = 0;
  while (
    end < before.length - start &&
    end < after.length - start &&
    before[before.length - 1 - end] === after[after.length - 1 - end]
  ) {
    end++;
  }
  const at = Math.min(start, current.length);
  const removed = before.length - start - end;
  return current.slice(0, at) + after.slice(start, after.length - end) + current.slice(Math.min(current.length, at + removed));
}

/**
 * Tells the page a field now holds `text`, as typing would: the page's record of the field is
 * set to something else first (through the element's own setter, which the page watches), then
 * the text goes in underneath it and an input event announces it.
 */
export function announceFieldText(field: TextField, text: string): void {
  const prototype = field instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
  const setValue = Object.getOwnPropertyDescriptor(prototype, "value")?.set;
  if (!setValue) return;
  field.value = text === "" ? " " : "";
  setValue.call(field, text);
  field.dispatchEvent(new Event("input", { bubbles: true }));
}

function replay(held: Held): void {
  if (held.kind === "text") {
    if (held.field.isConnected) announceFieldText(held.field, replayEdit(held.field.value, held.before, held.after));
    return;
  }
  let target: EventTarget | null = held.target instanceof Node && held.target.isConnected ? held.target : null;
  // The markup was replaced after all: what now stands at the same place takes the click.
  if (!target && held.kind === "click") target = document.elementFromPoint(held.init.clientX ?? 0, held.init.clientY ?? 0);
  if (!target && held.kind === "keydown") target = document.activeElement ?? document.body;
  target?.dispatchEvent(held.kind === "click" ? new MouseEvent("click", held.init) : new KeyboardEvent("keydown", held.init));
}

type HeldText = Extract<Held, { kind: "text" }>;

/** The held edit of `field` that only typed characters have followed, if any. */
function typingInto(held: Held[], field: TextField): HeldText | undefined {
  for (let i = held.length - 1; i >= 0; i--) {
    const step = held[i];
    if (step.kind === "text") return step.field === field ? step : undefined;
    const { key = "", ctrlKey, altKey, metaKey } = step.init;
    if (step.kind !== "keydown" || key.length !== 1 || ctrlKey || altKey || metaKey) return undefined;
  }
  return undefined;
}

export type EarlyInput = {
  /** Stops holding and hands everything held to the page, in order; later calls do nothing. */
  release(flush?: Flush): void;
  /**
   * Stops holding and forgets what was held, for a page that never came to answer it: replayed
   * into half-started markup it would act on nothing, or on the wrong thing.
   */
  drop(): void;
};

/** Starts holding clicks, keys and typing (window, capture phase: before any other listener). */
export function holdEarlyInput(win: Window = window): EarlyInput {
  const held: Held[] = [];
  const lastText = new Map<TextField, string>();
  const textsBeforeTyping = new Map<TextField, string>();
  const hold = (event: Event) => {
    const target = event.target;
    if (event.type === "input") {
      if (!isTextField(target)) return;
      const before = lastText.get(target) ?? target.defaultValue;
      if (!textsBeforeTyping.has(target)) textsBeforeTyping.set(target, before);
      lastText.set(target, target.value);
      // Keystrokes in a row make one edit: replayed one by one onto a text the take-over already
      // kept, each would add its letter again.
      const typing = typingInto(held, target);
      if (typing) typing.after = target.value;
      else held.push({ kind: "text", field: target, before, after: target.value });
      return;
    }
    // Nothing else hears it now; the page does on release.
    event.stopImmediatePropagation();
    if (event.type === "submit") {
      event.preventDefault();
      return;
    }
    // Enter's own action would submit a form: the page's handler of the key does what it means.
    if (event instanceof KeyboardEvent && event.key === "Enter") event.preventDefault();
    held.push({ kind: event.type as "click" | "keydown", target, init: initOf(event) });
  };
  const types = ["click", "keydown", "submit", "input"];
  for (const type of types) win.addEventListener(type, hold, { capture: true });

  let released = false;
  /** Whether this call is the one that stops the holding. */
  const stop = () => {
    if (released) return false;
    released = true;
    for (const type of types) win.removeEventListener(type, hold, { capture: true });
    return true;
  };
  return {
    release(flush = (step) => step()) {
      if (!stop()) return;
      // Taking the markup over leaves a field's text as the engine typed it, while the page's
      // record of the field is the markup's: the field goes back to that text, and the typing
      // goes in again through the page.
      for (const [field, text] of textsBeforeTyping) if (field.isConnected) field.value = text;
      for (const step of held.splice(0)) flush(() => replay(step));
    },
    drop() {
      if (stop()) held.length = 0;
    },
  };
}
