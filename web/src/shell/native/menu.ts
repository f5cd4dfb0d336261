// Menus built by the page and kept by the shell. The bar shows no menu bar of its own; a menu can
// be popped up over the window, and a chosen item runs its action here in the page (standard
// items such as Copy or Quit act natively).
import { invokeNative } from "@/shell/bridge";
import { listen, shellEvents, type UnlistenFn } from "./events";

export type ItemKind = "Menu" | "Submenu" | "MenuItem" | "Check" | "Icon" | "Predefined";
export type PredefinedKind = "Separator" | "Undo" | "Redo" | "Cut" | "Copy" | "Paste" | "SelectAll" | "About" | "Quit";
export type MenuAction = (id: string) => void;

type ItemRef = { rid: number; kind: ItemKind; id: string };

const actions = new Map<string, MenuAction>();
let choices: Promise<UnlistenFn> | null = null;

function listenForChoices(): Promise<UnlistenFn> {
  choices ??= listen<{ id: string }>(shellEvents.menu, ({ id }) => activateMenuItem(id)).catch((error) => {
    choices = null;
    throw error;
  });
  return choices;
}

/** Runs the action of the item with this id, as choosing it in a shown menu does. */
export function activateMenuItem(id: string): boolean {
  const action = actions.get(id);
  if (!action) return false;
  action(id);
  return true;
}

/** An image held by the shell, for icons. */
export class Image {
  private constructor(readonly rid: number) {}

  /** From raw pixels, four bytes (red, green, blue, alpha) per pixel, rows from the top. */
  static async fromRgba(rgba: Uint8Array | number[], width: number, height: number): Promise<Image> {
    return new Image(await invokeNative<number>("image|new", { rgba: Array.from(rgba), width, height }));
  }
  /** From an encoded picture (PNG, JPEG, ICO). */
  static async fromBytes(bytes: Uint8Array | number[]): Promise<Image> {
    return new Image(await invokeNative<number>("image|from_bytes", { bytes: Array.from(bytes) }));
  }
  rgba = () => invokeNative<number[]>("image|rgba", { rid: this.rid }).then((bytes) => Uint8Array.from(bytes));
  size = () => invokeNative<{ width: number; height: number }>("image|size", { rid: this.rid });
  close = () => invokeNative<void>("resources|close", { rid: this.rid });
}

type Common = { id?: string; text?: string; enabled?: boolean; accelerator?: string; action?: MenuAction };

async function create(kind: ItemKind, options: Record<string, unknown>, action?: MenuAction): Promise<ItemRef> {
  if (action) await listenForChoices();
  const { rid, id } = await invokeNative<{ rid: number; id: string }>("menu|new", { kind, options });
  if (action) actions.set(id, action);
  return { rid, kind, id };
}

function wrap(ref: ItemRef): AnyItem {
  switch (ref.kind) {
    case "Menu":
      return new Menu(ref);
    case "Submenu":
      return new Submenu(ref);
    case "Check":
      return new CheckMenuItem(ref);
    case "Icon":
      return new IconMenuItem(ref);
    case "Predefined":
      return new PredefinedMenuItem(ref);
    default:
      return new MenuItem(ref);
  }
}

class Item {
  readonly rid: number;
  readonly id: string;
  readonly kind: ItemKind;
  constructor(ref: ItemRef) {
    this.rid = ref.rid;
    this.id = ref.id;
    this.kind = ref.kind;
  }
  protected call<T>(operation: string, args: Record<string, unknown> = {}): Promise<T> {
    return invokeNative<T>(`menu|${operation}`, { rid: this.rid, ...args });
  }
  text = () => this.call<string>("text");
  setText = (text: string) => this.call<void>("set_text", { text });
  isEnabled = () => this.call<boolean>("is_enabled");
  setEnabled = (enabled: boolean) => this.call<void>("set_enabled", { enabled });
  setAccelerator = (accelerator: string | null) => this.call<void>("set_accelerator", { accelerator });
  /** Lets the shell forget this handle; the item stays in the menus that hold it. */
  close = () => invokeNative<void>("resources|close", { rid: this.rid });
}

export class MenuItem extends Item {
  static async new(options: Common = {}): Promise<MenuItem> {
    const { action, ...rest } = options;
    return new MenuItem(await create("MenuItem", rest, action));
  }
}

export class CheckMenuItem extends Item {
  static async new(options: Common & { checked?: boolean } = {}): Promise<CheckMenuItem> {
    const { action, ...rest } = options;
    return new CheckMenuItem(await create("Check", rest, action));
  }
  isChecked = () => this.call<boolean>("is_checked");
  setChecked = (checked: boolean) => this.call<void>("set_checked", { checked });
}

export class IconMenuItem extends Item {
  static async new(options: Common & { icon?: Image | null } = {}): Promise<IconMenuItem> {
    const { action, icon, ...rest } = options;
    return new IconMenuItem(await create("Icon", { ...rest, icon: icon?.rid ?? null }, action));
  }
  setIcon = (icon: Image | null) => this.call<void>("set_icon", { icon: icon?.rid ?? null });
}

export class PredefinedMenuItem extends Item {
  /** A standard item; About takes the name and version it shows. */
  static async new(options: {
    item: PredefinedKind;
    text?: string;
    about?: { name?: string; version?: string };
  }): Promise<PredefinedMenuItem> {
    return new PredefinedMenuItem(await create("Predefined", options));
  }
}

type AnyItem = Menu | Submenu | MenuItem | CheckMenuItem | IconMenuItem | PredefinedMenuItem;
type Child = Exclude<AnyItem, Menu>;

class Container extends Item {
  append = (items: Child | Child[]) => this.call<void>("append", { items: rids(items) });
  prepend = (items: Child | Child[]) => this.call<void>("prepend", { items: rids(items) });
  insert = (items: Child | Child[], position: number) => this.call<void>("insert", { items: rids(items), position });
  remove = (item: Child) => this.call<void>("remove", { item: item.rid });
  removeAt = async (position: number) => {
    const ref = await this.call<ItemRef | null>("remove_at", { position });
    return ref ? (wrap(ref) as Child) : null;
  };
  items = async () => (await this.call<ItemRef[]>("items")).map((ref) => wrap(ref) as Child);
  get = async (id: string) => {
    const ref = await this.call<ItemRef | null>("get", { id });
    return ref ? (wrap(ref) as Child) : null;
  };
}

const rids = (items: Child | Child[]) => (Array.isArray(items) ? items : [items]).map((item) => item.rid);

export class Submenu extends Container {
  static async new(options: { id?: string; text: string; enabled?: boolean; items?: Child[] }): Promise<Submenu> {
    const { items, ...rest } = options;
    return new Submenu(await create("Submenu", { ...rest, items: items ? rids(items) : undefined }));
  }
}

export class Menu extends Container {
  static async new(options: { id?: string; items?: Child[] } = {}): Promise<Menu> {
    const { items, ...rest } = options;
    return new Menu(await create("Menu", { ...rest, items: items ? rids(items) : undefined }));
  }
  /** A menu with the application's standard items: About, Quit and the editing commands. */
  static async default(): Promise<Menu> {
    const { rid, id } = await invokeNative<{ rid: number; id: string }>("menu|create_default");
    return new Menu({ rid, id, kind: "Menu" });
  }
  /** Makes this the application menu; answers the one it replaced. */
  setAsAppMenu = async () => {
    const ref = await this.call<ItemRef | null>("set_as_app_menu");
    return ref ? new Menu(ref) : null;
  };
  setAsWindowMenu = async () => {
    const ref = await this.call<ItemRef | null>("set_as_window_menu");
    return ref ? new Menu(ref) : null;
  };
  /** Shows the menu over the window, at a point of it (logical) or at the pointer. */
  popup = async (at?: { x: number; y: number }) => {
    await listenForChoices();
    return this.call<void>("popup", at ? { x: at.x, y: at.y } : {});
  };
}
