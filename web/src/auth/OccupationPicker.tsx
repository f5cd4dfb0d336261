import { useEffect, useState, type KeyboardEvent, type ReactNode } from "react";
import { AnimatePresence, m } from "framer-motion";
import { MotionFeatures } from "@/shell/MotionFeatures";
import {
  languageOptions,
  occupationDetailOptions,
  occupationLabel,
  occupationOptions,
  OTHER_OCCUPATION,
  topicOptions,
  type ChoiceOption,
} from "@/auth/occupationTables";
import {
  draftFrom,
  isStep1Complete,
  MAX_DETAILS,
  MAX_OCCUPATIONS,
  nextStep,
  previousStep,
  toggleChoice,
  type PickerDraft,
} from "@/auth/pickerDraft";
import { saveOccupationChoices } from "@/auth/saveOccupationChoices";
import { PanelCloseButton } from "@/shell/chrome/PanelHeader";
import { motionPresets } from "@/shell/motionPresets";
import { memoSurfaceStyle } from "@/shell/preferences/panelColors";
import { usePanelColor } from "@/shell/preferences/usePanelColor";
import { uiStore, useUiStore } from "@/shell/uiStore";
import { ResizeHandles } from "@/window/ResizeHandles";

const TITLES = { 1: "改偏好设置", 2: "细分方向", 3: "关注主题", 4: "语言偏好" } as const;

const close = () => uiStore.getState().closeOccupationPicker();

function ChoiceButton({
  chosen,
  disabled = false,
  onClick,
  className = "",
  children,
}: {
  chosen: boolean;
  disabled?: boolean;
  onClick: () => void;
  className?: string;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      aria-pressed={chosen}
      disabled={disabled}
      onClick={onClick}
      className={`rounded-vantu-md border border-solid px-3 py-2 text-left text-vantu-t2 text-vantu-memo-ink transition-[opacity,transform] active:scale-[0.97] disabled:opacity-40 ${
        chosen
          ? "border-[var(--vantu-primary)] bg-[color-mix(in_srgb,var(--vantu-primary)_14%,transparent)] font-semibold"
          : "border-vantu-memo-hairline bg-[var(--vantu-memo-input-bg)]"
      } ${className}`}
    >
      {children}
    </button>
  );
}

function ChoiceGrid({
  options,
  chosen,
  limit,
  onToggle,
}: {
  options: readonly ChoiceOption[];
  chosen: string[];
  limit?: number;
  onToggle: (id: string) => void;
}) {
  const full = limit !== undefined && chosen.length >= limit;
  return (
    <div className="grid grid-cols-2 gap-2">
      {options.map((o) => {
        const isChosen = chosen.includes(o.id);
        return (
          <ChoiceButton key={o.id} chosen={isChosen} disabled={full && !isChosen} onClick={() => onToggle(o.id)}>
            {o.label}
          </ChoiceButton>
        );
      })}
    </div>
  );
}

const hint = (text: string) => <p className="m-0 text-vantu-t4 text-vantu-memo-ink-muted">{text}</p>;

function StepBody({ draft, update }: { draft: PickerDraft; update: (change: Partial<PickerDraft>) => void }) {
  switch (draft.step) {
    case 1: {
      // Escape here only leaves the field's text alone; the picker stays.
      const onFieldKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
        if (event.key !== "Escape") return;
        event.preventDefault();
        event.stopPropagation();
      };
      return (
        <>
          {hint("最多选 3 个。选「其他」请填写具体方向。")}
          <ChoiceGrid
            options={occupationOptions}
            chosen={draft.occupations}
            limit={MAX_OCCUPATIONS}
            onToggle={(id) => update({ occupations: toggleChoice(draft.occupations, id, MAX_OCCUPATIONS) })}
          />
          {draft.occupations.includes(OTHER_OCCUPATION) ? (
            <input
              type="text"
              aria-label="你的职业"
              placeholder="请填写你的职业，例如：独立摄影师"
              className="vantu-field vantu-notepad-field"
              value={draft.customOccupation}
              onChange={(e) => update({ customOccupation: e.target.value })}
              onKeyDown={onFieldKeyDown}
            />
          ) : null}
        </>
      );
    }
    case 2:
      return (
        <>
          {hint("最多选 5 个细分方向（可选）。")}
          {draft.occupations
            .filter((id) => id !== OTHER_OCCUPATION && occupationDetailOptions[id]?.length)
            .map((id) => (
              <section key={id} className="flex flex-col gap-2">
                <h3 className="m-0 text-vantu-t4 font-semibold text-vantu-memo-ink-muted">{occupationLabel(id)}</h3>
                <ChoiceGrid
                  options={occupationDetailOptions[id]}
                  chosen={draft.details}
                  limit={MAX_DETAILS}
                  onToggle={(detail) => update({ details: toggleChoice(draft.details, detail, MAX_DETAILS) })}
                />
              </section>
            ))}
        </>
      );
    case 3:
      return (
        <>
          {hint("选择你关心的主题（可多选，可不选）。")}
          <ChoiceGrid
            options={topicOptions}
            chosen={draft.topics}
            onToggle={(id) => update({ topics: toggleChoice(draft.topics, id) })}
          />
        </>
      );
    case 4:
      return (
        <>
          {hint("资讯语言偏好（单选）。")}
          {languageOptions.map((o) => (
            <ChoiceButton key={o.id} chosen={draft.language === o.id} className="w-full" onClick={() => update({ language: o.id })}>
              <span className="block">{o.label}</span>
              <span className="block text-vantu-t4 font-normal text-vantu-memo-ink-muted">{o.description}</span>
            </ChoiceButton>
          ))}
        </>
      );
  }
}

/** The picker's working copy: a fresh copy of the stored choices at every opening and change. */
function usePickerDraft() {
  const open = useUiStore((s) => s.isOccupationPickerOpen);
  const mode = useUiStore((s) => s.occupationPickerMode);
  const occupations = useUiStore((s) => s.selectedOccupations);
  const details = useUiStore((s) => s.occupationDetails);
  const topics = useUiStore((s) => s.topics);
  const language = useUiStore((s) => s.languagePreference);
  const customOccupation = useUiStore((s) => s.customOccupation);
  const [draft, setDraft] = useState(() => draftFrom({ occupations, details, topics, language, customOccupation }));

  useEffect(() => {
    // A closing picker keeps what it shows while it fades out.
    if (!open) return;
    setDraft(draftFrom({ occupations, details, topics, language, customOccupation }));
  }, [open, mode, occupations, details, topics, language, customOccupation]);

  return [draft, setDraft] as const;
}

function PickerCard() {
  const [colorId] = usePanelColor("occupation");
  const [draft, setDraft] = usePickerDraft();
  const [saving, setSaving] = useState(false);
  const update = (change: Partial<PickerDraft>) => setDraft((d) => ({ ...d, ...change }));

  useEffect(() => {
    const onKeyDown = (event: globalThis.KeyboardEvent) => {
      if (event.key === "Escape" && !event.isComposing && uiStore.getState().isOccupationPickerOpen) close();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, []);

  const finish = () => void saveOccupationChoices(draft, setSaving);
  const nextDisabled = saving || (draft.step === 1 && !isStep1Complete(draft));

  return (
    <m.div
      className="absolute inset-0 z-40 flex items-center justify-center bg-vantu-overlay p-3"
      data-component="PNL-OCCUPATION"
      initial={{ opacity: 0 }}
      animate={{ opacity: 1 }}
      exit={{ opacity: 0 }}
      transition={motionPresets.overlayFade}
      onClick={(event) => {
        if (event.target === event.currentTarget) close();
      }}
    >
      <m.div
        role="dialog"
        aria-label="改偏好设置"
        className="relative flex max-h-full w-full max-w-[420px] flex-col overflow-hidden rounded-vantu-lg border border-solid"
        style={memoSurfaceStyle(colorId)}
        initial={{ opacity: 0, y: 8 }}
        animate={{ opacity: 1, y: 0 }}
        exit={{ opacity: 0, y: 8 }}
        transition={motionPresets.panelSpring}
      >
        <header className="flex shrink-0 items-center gap-2 px-4 pb-2 pt-3">
          <h2 className="m-0 min-w-0 flex-1 truncate text-vantu-t1 font-semibold">{TITLES[draft.step]}</h2>
          <span className="text-vantu-t4 text-vantu-memo-ink-muted" data-picker-step={draft.step}>
            {draft.step}/4
          </span>
          <PanelCloseButton onClick={close} />
        </header>
        <div className="vantu-panel-scroll flex min-h-0 flex-1 flex-col gap-3 overflow-y-auto px-4 pb-3">
          <StepBody draft={draft} update={update} />
        </div>
        <footer className="flex shrink-0 justify-end gap-2 border-t border-solid border-vantu-memo-hairline px-4 py-3">
          {draft.step > 1 ? (
            <button type="button" className="vantu-btn vantu-btn-muted" disabled={saving} onClick={() => setDraft(previousStep)}>
              上一步
            </button>
          ) : null}
          {draft.step < 4 ? (
            <button type="button" className="vantu-btn vantu-btn-primary" disabled={nextDisabled} onClick={() => setDraft(nextStep)}>
              下一步
            </button>
          ) : (
            <button type="button" className="vantu-btn vantu-btn-primary" disabled={saving} onClick={finish}>
              {saving ? "保存中…" : "完成"}
            </button>
          )}
        </footer>
        <ResizeHandles />
      </m.div>
    </m.div>
  );
}

/** What the user does and cares about, in four steps; saved on the page and in the profile. */
export function OccupationPicker() {
  const open = useUiStore((s) => s.isOccupationPickerOpen);
  return (
    <MotionFeatures>
      <AnimatePresence>{open ? <PickerCard key="occupation-picker" /> : null}</AnimatePresence>
    </MotionFeatures>
  );
}
