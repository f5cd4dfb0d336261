import { useState, type FormEvent, type KeyboardEvent, type PointerEvent, type ReactNode } from "react";
import { m } from "framer-motion";
import { useAuthStore } from "@/auth/authStore";
import { dueTodoCount, workStore } from "@/memo";
import { MotionFeatures } from "@/shell/MotionFeatures";
import { motionPresets } from "@/shell/motionPresets";
import { openExternalUrl } from "@/shell/openExternalUrl";
import { productSiteUrl } from "@/shell/productSite";
import { trackUserAction } from "@/shell/telemetry";
import { uiStore, useUiStore, type PanelName } from "@/shell/uiStore";
import { startWindowDrag } from "@/window/windowSizing";
import { floatWindow } from "@/shell/bar/floatWindow";
import { BAR_ENTER_CLASS } from "@/shell/bar/barEnter";
import { MaskIcon } from "@/shell/bar/MaskIcon";
import { Tooltip } from "@/shell/bar/Tooltip";
import { useDueReminder } from "@/shell/bar/useDueReminder";
import logoUrl from "@/assets/logo-primary.png";
import wordmarkUrl from "@/assets/vantu-wordmark-transparent.png";
import navIcon from "@/assets/icons/nav.png";
import newsIcon from "@/assets/icons/news.png";
import toolsIcon from "@/assets/icons/tools.png";
import chatIcon from "@/assets/icons/chat.png";
import loginIcon from "@/assets/icons/login.png";

const noDrag = { "data-no-drag": true } as const;

const roundShape =
  "vantu-no-drag relative inline-flex size-9 shrink-0 items-center justify-center rounded-full border-0 p-0";
const roundButton = `${roundShape} bg-transparent`;

function iconColour(active: boolean) {
  return active ? "text-[var(--vantu-primary)]" : "text-[var(--vantu-bar-fg)]";
}

/** A round bar button that floats the window before its action. */
function PanelButton({
  label,
  tooltip = label,
  active,
  onPress,
  children,
}: {
  label: string;
  tooltip?: string;
  active: boolean;
  onPress: () => void;
  children: ReactNode;
}) {
  return (
    <Tooltip label={tooltip}>
      <m.button
        type="button"
        aria-label={label}
        aria-pressed={active}
        className={`${roundButton} ${iconColour(active)}`}
        whileTap={motionPresets.tap}
        onClick={() => {
          floatWindow();
          onPress();
        }}
        {...noDrag}
      >
        {children}
      </m.button>
    </Tooltip>
  );
}

function dueLabel(count: number) {
  return count > 0 ? `正事，${count} 条待办到期` : "正事";
}

function ChatInput({ chatActive }: { chatActive: boolean }) {
  const [text, setText] = useState("");

  const send = () => {
    const message = text.trim();
    setText("");
    if (!message) return;
    floatWindow();
    const ui = uiStore.getState();
    ui.setChatDraft(message);
    if (chatActive) {
      // A fresh chat panel takes the draft and sends it.
      ui.closePanels();
      setTimeout(() => {
        uiStore.getState().setChatDraft(message);
        uiStore.getState().openPanel("chat");
      }, 0);
    } else {
      ui.openPanel("chat");
    }
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter" || event.nativeEvent.isComposing) return;
    event.preventDefault();
    send();
  };
  const onSubmit = (event: FormEvent) => {
    event.preventDefault();
    send();
  };

  return (
    <div className="flex h-9 min-w-0 max-w-[169px] flex-1 items-center rounded-full bg-[var(--vantu-bar-inset-bg)] pl-3 shadow-[var(--vantu-bar-inset-shadow)]">
      <Tooltip label="与我对话" showOnFocus={false} className="min-w-0 flex-1">
        <form data-component="INP-CHAT" className="vantu-no-drag flex min-w-0 flex-1" onSubmit={onSubmit} {...noDrag}>
          <input
            type="text"
            value={text}
            placeholder="与我对话"
            aria-label="与我对话，输入后回车发送"
            autoComplete="off"
            className="w-full min-w-0 border-0 bg-transparent p-0 text-vantu-t2 text-[var(--vantu-bar-fg)] outline-none placeholder:text-[var(--vantu-on-surface-secondary)]"
            onChange={(e) => setText(e.target.value)}
            onKeyDown={onKeyDown}
          />
        </form>
      </Tooltip>
      <m.button
        type="button"
        aria-label="与我对话"
        aria-pressed={chatActive}
        data-component="ICO-CHAT"
        className={`vantu-no-drag inline-flex size-8 shrink-0 items-center justify-center rounded-full border-0 bg-transparent p-0 ${iconColour(chatActive)}`}
        whileTap={motionPresets.tap}
        onClick={() => {
          floatWindow();
          uiStore.getState().togglePanel("chat");
        }}
        {...noDrag}
      >
        <MaskIcon src={chatIcon} className="size-[26px]" />
      </m.button>
    </div>
  );
}

function AccountButton() {
  const user = useAuthStore((s) => s.user);
  const open = useUiStore((s) => s.isAccountMenuOpen);
  const label = user ? "账户" : "登录";
  const initial = (user?.email.trim()[0] ?? "?").toUpperCase();
  return (
    <Tooltip label={label}>
      <m.button
        type="button"
        aria-label={label}
        aria-expanded={open}
        aria-haspopup="menu"
        data-component="ICO-002"
        className={`${roundShape} ${
          user
            ? "bg-[var(--vantu-primary)] text-vantu-t3 font-semibold text-[var(--vantu-on-primary)] shadow-[var(--vantu-account-shadow)]"
            : "bg-[var(--vantu-bar-button-bg)] text-[var(--vantu-bar-fg)] shadow-[var(--vantu-bar-button-shadow)]"
        }`}
        whileTap={motionPresets.tap}
        onClick={() => {
          floatWindow();
          uiStore.getState().toggleAccountMenu();
        }}
        {...noDrag}
      >
        {user ? initial : <MaskIcon src={loginIcon} className="size-[22px]" />}
      </m.button>
    </Tooltip>
  );
}

function DragHandle() {
  const onPointerDown = (event: PointerEvent) => {
    if (event.button !== 0) return;
    event.preventDefault();
    startWindowDrag();
  };
  return (
    <Tooltip label="拖动">
      <button
        type="button"
        tabIndex={-1}
        aria-label="拖动窗口"
        data-component="BAR-DRAG"
        data-drag-region
        className="vantu-drag inline-flex h-9 w-6 shrink-0 cursor-grab items-center justify-center border-0 bg-transparent p-0 text-[var(--vantu-bar-fg)]"
        onPointerDown={onPointerDown}
      >
        <span className="grid grid-cols-2 gap-[3px] opacity-60" aria-hidden="true">
          {Array.from({ length: 6 }, (_, i) => (
            <span key={i} className="size-[3px] rounded-full bg-current" />
          ))}
        </span>
      </button>
    </Tooltip>
  );
}

/** The slim bar that is always on screen. */
export function Bar() {
  const activePanel = useUiStore((s) => s.activePanel);
  const uid = useAuthStore((s) => s.user?.uid ?? null);
  const today = useDueReminder(uid);
  const dueCount = workStore((s) => (uid ? dueTodoCount(s, today) : 0));

  const isActive = (panel: PanelName) => activePanel === panel;
  const ui = () => uiStore.getState();

  const openMemo = () => {
    ui().setMemoTabRequest("todo");
    if (ui().activePanel !== "memo") {
      trackUserAction("open_memo");
      ui().openPanel("memo");
    }
  };

  return (
    <MotionFeatures>
      {/* Fades in by a style rule, from the first frame the page paints, before any script. */}
      <div
        data-component="NAV-001"
        className={`${BAR_ENTER_CLASS} flex h-12 w-[450px] items-center gap-1 rounded-full border border-solid border-[var(--vantu-border-subtle)] bg-[var(--vantu-bar-bg)] px-1.5 shadow-[var(--vantu-bar-shadow),0_0_0_1px_var(--vantu-border-subtle)] backdrop-blur-[var(--vantu-bar-blur)]`}
        onPointerEnter={() => ui().setIsRevealed(true)}
      >
        <PanelButton label={dueLabel(dueCount)} tooltip="正事" active={isActive("memo")} onPress={openMemo}>
          <img src={logoUrl} alt="" draggable={false} className="size-9 rounded-full" />
          {dueCount > 0 ? (
            <span
              aria-hidden="true"
              className="absolute -bottom-0.5 -right-0.5 flex h-4 min-w-4 items-center justify-center rounded-full bg-[var(--vantu-badge-bg)] px-1 text-[10px] font-semibold leading-none text-[var(--vantu-badge-fg)]"
            >
              {dueCount > 99 ? "99+" : dueCount}
            </span>
          ) : null}
        </PanelButton>

        <span aria-hidden="true" className="h-5 w-px shrink-0 bg-[var(--vantu-bar-divider)]" />

        <nav aria-label="主导航" className="flex shrink-0 items-center gap-1">
          <PanelButton
            label="网站导航"
            active={isActive("category")}
            onPress={() => (isActive("category") ? ui().closePanels() : ui().openPanel("category"))}
          >
            <MaskIcon src={navIcon} className="size-7" />
          </PanelButton>
          <PanelButton label="今日消息" active={isActive("news")} onPress={() => ui().togglePanel("news")}>
            <MaskIcon src={newsIcon} className="size-7" />
          </PanelButton>
          <PanelButton label="常用工具" active={isActive("tools")} onPress={() => ui().togglePanel("tools")}>
            <MaskIcon src={toolsIcon} className="size-7" />
          </PanelButton>
        </nav>

        <ChatInput chatActive={isActive("chat")} />

        <Tooltip label="官网">
          <m.button
            type="button"
            aria-label="官网"
            data-component="ICO-SITE"
            className="vantu-no-drag inline-flex h-9 w-12 shrink-0 items-center justify-center border-0 bg-transparent p-0"
            whileTap={motionPresets.tap}
            onClick={() => void openExternalUrl(productSiteUrl)}
            {...noDrag}
          >
            <img src={wordmarkUrl} alt="Vantu" draggable={false} className="h-5 w-auto" />
          </m.button>
        </Tooltip>

        <AccountButton />
        <DragHandle />
      </div>
    </MotionFeatures>
  );
}
