// The add-site dialog: save a site to the user's own list, or submit it to the public library.
import { AnimatePresence, motion } from "framer-motion";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { createPortal } from "react-dom";
import type { AddSitePrefill } from "@/navigation/addSitePrefill";
import { childrenOf } from "@/navigation/categoryHelpers";
import { compareNodes } from "@/navigation/categoryIndex";
import { navStore } from "@/navigation/navStore";
import { normalizeSiteUrl } from "@/navigation/siteUrlRules";
import { addMySite, checkSite, submitSite, type SiteCheckResult, type SiteDraft } from "@/navigation/userSiteCommands";
import { PanelCloseButton } from "@/shell/chrome/PanelHeader";
import { commandErrorMessage } from "@/shell/commandErrors";
import { openModal } from "@/shell/keyboard/modalCounter";
import { motionPresets } from "@/shell/motionPresets";
import { openExternalUrl } from "@/shell/openExternalUrl";
import { memoSurfaceStyle, type ColorId } from "@/shell/preferences/panelColors";

export const ADD_SITE_NAME_MAX = 40;
export const ADD_SITE_DESCRIPTION_MAX = 100;
export const ADD_SITE_CHECK_DEBOUNCE_MS = 450;

type Mode = "local" | "cloud";
type Finished = { kind: Mode; name: string; duplicate: boolean };

type AddSiteDialogProps = {
  open: boolean;
  colorId?: ColorId;
  prefill?: AddSitePrefill | null;
  onClose: () => void;
  onLocalAdded?: () => void;
  onOpenMySites?: () => void;
};

const codePoints = (text: string) => Array.from(text).length;

type Form = { name: string; url: string; description: string; levelThree: string };

/** The first rule the form breaks for a mode, as the text to show; null when it passes. */
export function validateSiteForm(form: Form, mode: Mode): string | null {
  const name = form.name.trim();
  if (!name) return "请填写站点名称";
  if (codePoints(name) > ADD_SITE_NAME_MAX) return `名称最多 ${ADD_SITE_NAME_MAX} 个字`;
  if (normalizeSiteUrl(form.url) === null) return "请输入有效的网址（http/https，不能是本机地址）";
  if (codePoints(form.description.trim()) > ADD_SITE_DESCRIPTION_MAX) return `简介最多 ${ADD_SITE_DESCRIPTION_MAX} 个字`;
  if (mode === "cloud" && !form.levelThree) return "请选择到三级分类";
  return null;
}

function siteDraft(form: Form): SiteDraft {
  const name = form.name.trim();
  const url = normalizeSiteUrl(form.url) ?? form.url.trim();
  const description = form.description.trim();
  return form.levelThree ? { name, url, category: form.levelThree, description } : { name, url, description };
}

/** Checks the typed address against the library 450 ms after the last edit; only the newest answer shows. */
function useAddressCheck() {
  const [check, setCheck] = useState<SiteCheckResult | null>(null);
  const [checking, setChecking] = useState(false);
  const generation = useRef(0);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const cancel = useCallback(() => clearTimeout(timer.current), []);
  const addressChanged = useCallback((text: string) => {
    const gen = ++generation.current;
    setCheck(null);
    clearTimeout(timer.current);
    const url = normalizeSiteUrl(text);
    if (url === null) {
      setChecking(false);
      return;
    }
    timer.current = setTimeout(() => {
      setChecking(true);
      checkSite({ url })
        .then((answer) => {
          if (gen === generation.current) setCheck(answer);
        }, () => {})
        .finally(() => {
          if (gen === generation.current) setChecking(false);
        });
    }, ADD_SITE_CHECK_DEBOUNCE_MS);
  }, []);

  useEffect(() => cancel, [cancel]);
  return { check, checking, addressChanged, cancel };
}

export function AddSiteDialog({ open, colorId = "yellow", prefill, onClose, onLocalAdded, onOpenMySites }: AddSiteDialogProps) {
  const nodes = navStore((s) => s.categoryNodes);
  const [form, setForm] = useState<Form>({ name: "", url: "", description: "", levelThree: "" });
  const [levelOne, setLevelOne] = useState("");
  const [levelTwo, setLevelTwo] = useState("");
  const [busy, setBusy] = useState<Mode | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [finished, setFinished] = useState<Finished | null>(null);
  const address = useAddressCheck();
  const { addressChanged, cancel } = address;

  useEffect(() => {
    if (!open) {
      cancel();
      return;
    }
    const url = prefill?.url ?? "";
    setForm({ name: prefill?.name ?? "", url, description: "", levelThree: "" });
    setLevelOne("");
    setLevelTwo("");
    setBusy(null);
    setError(null);
    setFinished(null);
    addressChanged(url);
  }, [open, prefill, addressChanged, cancel]);

  const busyRef = useRef(busy);
  busyRef.current = busy;
  const close = useCallback(() => {
    if (!busyRef.current) onClose();
  }, [onClose]);

  useEffect(() => {
    if (!open) return;
    const release = openModal();
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape" && !event.isComposing) close();
    };
    window.addEventListener("keydown", onKey);
    return () => {
      window.removeEventListener("keydown", onKey);
      release();
    };
  }, [open, close]);

  const levelOneNodes = useMemo(() => nodes.filter((n) => n.level === 1).sort(compareNodes), [nodes]);
  const levelTwoNodes = useMemo(() => childrenOf(nodes, levelOne, 2), [nodes, levelOne]);
  const levelThreeNodes = useMemo(() => childrenOf(nodes, levelTwo, 3), [nodes, levelTwo]);
  const noLevelThree = useMemo(() => !nodes.some((n) => n.level === 3), [nodes]);

  const save = async (mode: Mode) => {
    const failure = validateSiteForm(form, mode);
    if (failure) {
      setError(failure);
      return;
    }
    setBusy(mode);
    setError(null);
    const draft = siteDraft(form);
    try {
      if (mode === "local") {
        const answer = await addMySite(draft);
        onLocalAdded?.();
        setFinished({ kind: "local", name: answer.item?.name || draft.name, duplicate: answer.duplicate === true });
      } else {
        const answer = await submitSite(draft);
        setFinished({ kind: "cloud", name: answer.item?.name || draft.name, duplicate: false });
      }
    } catch (failure) {
      setError(commandErrorMessage(failure));
    } finally {
      setBusy(null);
    }
  };

  const { check, checking } = address;
  const exact = check?.exact ?? null;
  const ownPending = exact ? null : (check?.ownPending ?? null);
  const similar = exact || ownPending ? [] : (check?.similar ?? []);
  const primary: Mode = prefill?.initialAction === "cloud" ? "cloud" : "local";
  const disabled = busy !== null;
  const buttonClass = (mode: Mode) => `vantu-btn ${primary === mode ? "vantu-btn-primary" : "vantu-btn-muted"} w-full`;

  const dialog = (
    <AnimatePresence>
      {open ? (
        <motion.div
          key="add-site-backdrop"
          className="fixed inset-0 z-50 flex items-start justify-center overflow-y-auto p-4"
          style={{ background: "rgba(0, 0, 0, 0.22)" }}
          initial={{ opacity: 0 }}
          animate={{ opacity: 1 }}
          exit={{ opacity: 0 }}
          transition={motionPresets.overlayFade}
          onMouseDown={(event) => {
            if (event.target === event.currentTarget) close();
          }}
        >
          <motion.div
            role="dialog"
            aria-modal="true"
            aria-label="添加站点"
            className="w-full max-w-[420px] rounded-vantu-lg border border-solid p-4"
            style={memoSurfaceStyle(colorId)}
            initial={motionPresets.enterFrom}
            animate={motionPresets.atRest}
            exit={motionPresets.exitTo}
            transition={motionPresets.panelSpring}
          >
            {finished ? (
              <FinishedView finished={finished} onClose={onClose} onOpenMySites={() => {
                onOpenMySites?.();
                onClose();
              }} />
            ) : (
              <form
                className="flex flex-col gap-3"
                onSubmit={(event) => event.preventDefault()}
              >
                <div className="flex items-start gap-2">
                  <div className="min-w-0 flex-1">
                    <h2 className="m-0 text-vantu-t1 font-semibold">添加站点</h2>
                    <p className="m-0 text-vantu-t4 text-vantu-memo-ink-muted">先存到我的站点，或提交到公开站点库</p>
                  </div>
                  <fieldset disabled={disabled} className="m-0 border-0 p-0">
                    <PanelCloseButton onClick={close} />
                  </fieldset>
                </div>
                <fieldset disabled={disabled} className="m-0 flex flex-col gap-3 border-0 p-0">
                  <label className="flex flex-col gap-1 text-vantu-t4">
                    名称
                    <input
                      className="vantu-field"
                      placeholder="例如：Figma"
                      maxLength={ADD_SITE_NAME_MAX}
                      value={form.name}
                      onChange={(e) => setForm((f) => ({ ...f, name: e.target.value }))}
                    />
                  </label>
                  <label className="flex flex-col gap-1 text-vantu-t4">
                    网址
                    <input
                      className="vantu-field"
                      placeholder="figma.com 或 https://…"
                      value={form.url}
                      onChange={(e) => {
                        const url = e.target.value;
                        setForm((f) => ({ ...f, url }));
                        addressChanged(url);
                      }}
                      onBlur={() => {
                        const normal = normalizeSiteUrl(form.url);
                        if (normal && normal !== form.url.trim()) setForm((f) => ({ ...f, url: normal }));
                      }}
                    />
                  </label>
                  {checking ? <p className="m-0 text-vantu-t4 text-vantu-memo-ink-muted">正在检查是否已收录…</p> : null}
                  {exact ? (
                    <div className="flex items-start gap-2 rounded-vantu-md bg-[var(--vantu-memo-input-bg)] p-2 text-vantu-t4">
                      <div className="min-w-0 flex-1">
                        <p className="m-0 font-medium">站内已收录：{exact.name}</p>
                        <p className="m-0 truncate text-vantu-memo-ink-muted">{exact.description || exact.url}</p>
                      </div>
                      <button type="button" className="vantu-btn vantu-btn-text" onClick={() => void openExternalUrl(exact.url)}>
                        打开
                      </button>
                    </div>
                  ) : ownPending ? (
                    <p className="m-0 text-vantu-t4">你已提交「{ownPending.name}」，正在审核中，可先存到我的站点。</p>
                  ) : similar.length > 0 ? (
                    <p className="m-0 text-vantu-t4">站内相似：{similar.slice(0, 3).map((s) => s.name).join("、")}</p>
                  ) : null}
                  {exact ? null : (
                    <>
                      <div className="flex flex-col gap-1 text-vantu-t4">
                        <span>分类</span>
                        <div className="grid grid-cols-3 gap-2">
                          <CategorySelect label="一级分类" empty="一级" nodes={levelOneNodes} value={levelOne} disabled={false} onChange={(id) => {
                            setLevelOne(id);
                            setLevelTwo("");
                            setForm((f) => ({ ...f, levelThree: "" }));
                          }} />
                          <CategorySelect label="二级分类" empty="二级" nodes={levelTwoNodes} value={levelTwo} disabled={!levelOne} onChange={(id) => {
                            setLevelTwo(id);
                            setForm((f) => ({ ...f, levelThree: "" }));
                          }} />
                          <CategorySelect label="三级分类" empty="三级" nodes={levelThreeNodes} value={form.levelThree} disabled={!levelTwo} onChange={(id) => setForm((f) => ({ ...f, levelThree: id }))} />
                        </div>
                        {noLevelThree ? <p className="m-0 text-vantu-memo-ink-muted">分类数据还在加载：可先存到我的站点，稍后再提交收录。</p> : null}
                      </div>
                      <label className="flex flex-col gap-1 text-vantu-t4">
                        简介
                        <textarea
                          className="vantu-field min-h-[64px]"
                          placeholder="一句话介绍（选填，最多 100 字）"
                          maxLength={ADD_SITE_DESCRIPTION_MAX}
                          value={form.description}
                          onChange={(e) => setForm((f) => ({ ...f, description: e.target.value }))}
                        />
                      </label>
                    </>
                  )}
                  {error ? (
                    <p role="alert" className="m-0 text-vantu-t4 text-[var(--vantu-danger,#d93025)]">
                      {error}
                    </p>
                  ) : null}
                  {exact ? null : (
                    <>
                      <div className="flex flex-col gap-2">
                        <button type="button" className={buttonClass("local")} onClick={() => void save("local")}>
                          {busy === "local" ? "保存中…" : "本地 · 只存到我的站点"}
                        </button>
                        <button type="button" className={buttonClass("cloud")} disabled={disabled || ownPending !== null} onClick={() => void save("cloud")}>
                          {busy === "cloud" ? "提交中…" : "云端 · 提交收录（需审核）"}
                        </button>
                      </div>
                      <p className="m-0 text-vantu-t4 text-vantu-memo-ink-muted">本地添加免审核、跨设备同步；提交收录通过审核后所有人可见。</p>
                    </>
                  )}
                </fieldset>
              </form>
            )}
          </motion.div>
        </motion.div>
      ) : null}
    </AnimatePresence>
  );
  return createPortal(dialog, document.body);
}

function CategorySelect({ label, empty, nodes, value, disabled, onChange }: {
  label: string;
  empty: string;
  nodes: { id: string; name: string }[];
  value: string;
  disabled: boolean;
  onChange: (id: string) => void;
}) {
  return (
    <select aria-label={label} className="vantu-field min-w-0" value={value} disabled={disabled} onChange={(e) => onChange(e.target.value)}>
      <option value="">{empty}</option>
      {nodes.map((n) => (
        <option key={n.id} value={n.id}>
          {n.name}
        </option>
      ))}
    </select>
  );
}

function FinishedView({ finished, onClose, onOpenMySites }: { finished: Finished; onClose: () => void; onOpenMySites: () => void }) {
  const local = finished.kind === "local";
  const title = !local ? "已提交，等待审核" : finished.duplicate ? "已在「我的站点」中" : "已加入我的站点";
  const text = local ? `「${finished.name}」已保存，登录后跨设备同步` : `「${finished.name}」审核通过后会出现在公开站点库`;
  return (
    <div className="flex flex-col gap-3">
      <h2 className="m-0 text-vantu-t1 font-semibold">{title}</h2>
      <p className="m-0 text-vantu-t3">{text}</p>
      <div className="flex gap-2">
        {local ? (
          <button type="button" className="vantu-btn vantu-btn-primary" onClick={onOpenMySites}>
            查看我的站点
          </button>
        ) : null}
        <button type="button" className="vantu-btn vantu-btn-muted" onClick={onClose}>
          关闭
        </button>
      </div>
    </div>
  );
}
