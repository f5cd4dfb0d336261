import { useEffect, useState } from "react";
import { motion } from "framer-motion";
import { PanelCloseButton, PanelLoading, PanelSection } from "@/shell/chrome";
import { motionPresets } from "@/shell/motionPresets";
import { panelCode, WithCode } from "@/shell/panelCode";
import { memoSurfaceStyle } from "@/shell/preferences/panelColors";
import { usePanelColor } from "@/shell/preferences/usePanelColor";
import { preloadWhenIdle } from "@/shell/preloadWhenIdle";
import { uiStore, useUiStore } from "@/shell/uiStore";
import { focusFirstField } from "@/window/focusHelpers";
import { MemoList } from "@/memo/panel/MemoList";
import { isMemoTabId, memoTabs, type MemoTabId } from "@/memo/panel/memoText";
import { useTabKeys } from "@/memo/panel/useTabKeys";
import type { TimeTabProps } from "@/memo/time/TimeTab";

// The time tab carries the lunar calendar: a chunk of its own, loaded ahead once the notebook is open.
export const timeTabCode = panelCode<TimeTabProps>(() => import("@/memo/time/TimeTab").then((m) => m.default));

const FOCUS_DELAY_MS = 80;
const COMPONENT = "MDL-001";

function TabBody({ tab, onGoTodo }: { tab: MemoTabId; onGoTodo: () => void }) {
  if (tab === "todo") return <MemoList kind="todo" />;
  if (tab === "note") return <MemoList kind="note" />;
  return <WithCode code={timeTabCode} props={{ onGoTodo }} fallback={<PanelLoading />} />;
}

/** The notebook: to-dos, note pages and the time tab. */
export default function MemoPanel() {
  const [tab, setTab] = useState<{ id: MemoTabId; direction: 1 | -1 }>({ id: "todo", direction: 1 });
  const [colorId] = usePanelColor(COMPONENT);
  const request = useUiStore((s) => s.memoTabRequest);

  // Not stopped when the notebook closes: nothing the user does cancels what loads ahead.
  useEffect(() => void preloadWhenIdle([timeTabCode], () => console.info("[panel] 时间页代码已预载")), []);

  useEffect(() => {
    if (request === null) return;
    if (isMemoTabId(request)) setTab({ id: request, direction: 1 });
    uiStore.getState().setMemoTabRequest(null);
  }, [request]);

  useEffect(() => {
    const timer = setTimeout(focusFirstField, FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [tab.id]);

  const switchBy = (step: 1 | -1): boolean => {
    const at = memoTabs.findIndex((t) => t.id === tab.id);
    const next = memoTabs[at + step];
    if (!next) return false;
    setTab({ id: next.id, direction: step });
    return true;
  };
  const touch = useTabKeys(switchBy);

  const header = (
    <header className="flex shrink-0 items-center gap-2 px-4 pb-2 pt-3">
      <div role="tablist" aria-label="笔记本页签" className="flex flex-1 gap-1">
        {memoTabs.map((t) => (
          <button
            key={t.id}
            type="button"
            role="tab"
            aria-selected={t.id === tab.id}
            className={`vantu-chip border-0 ${t.id === tab.id ? "vantu-chip-active" : "bg-transparent"}`}
            onClick={() => {
              if (t.id === tab.id) return;
              const at = (id: MemoTabId) => memoTabs.findIndex((x) => x.id === id);
              setTab({ id: t.id, direction: at(t.id) > at(tab.id) ? 1 : -1 });
            }}
          >
            {t.label}
          </button>
        ))}
      </div>
      <PanelCloseButton onClick={() => uiStore.getState().closePanels()} />
    </header>
  );

  return (
    <PanelSection
      aria-label="笔记本"
      data-component={COMPONENT}
      style={memoSurfaceStyle(colorId, { transition: "background 0.2s ease-out" })}
      header={header}
    >
      <div onTouchStart={touch.onTouchStart} onTouchEnd={touch.onTouchEnd} className="overflow-hidden">
        {/* The tab left goes at once (its list saves what is waiting); the new one slides in. */}
        <motion.div
          key={tab.id}
          initial={{ opacity: 0, x: 24 * tab.direction }}
          animate={{ opacity: 1, x: 0 }}
          transition={motionPresets.panelSpring}
        >
          <TabBody tab={tab.id} onGoTodo={() => setTab({ id: "todo", direction: -1 })} />
        </motion.div>
      </div>
    </PanelSection>
  );
}
