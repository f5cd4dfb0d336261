import { useEffect, useRef, type FormEvent } from "react";
import { m } from "framer-motion";
import { MotionFeatures } from "@/shell/MotionFeatures";
import { LoaderCircle } from "lucide-react";
import wordmarkUrl from "@/assets/vantu-wordmark.svg";
import { CodeBoxes } from "@/auth/CodeBoxes";
import { useLoginFlow } from "@/auth/useLoginFlow";
import { invokeCommand } from "@/shell/invokeCommand";
import { motionPresets } from "@/shell/motionPresets";
import { memoSurfaceStyle } from "@/shell/preferences/panelColors";
import { usePanelColor } from "@/shell/preferences/usePanelColor";

const SUBTITLES = {
  email: "输入邮箱，验证码登录。新用户自动注册，无需密码。",
  code: "验证码 10 分钟内有效，请检查收件箱和垃圾邮件文件夹",
} as const;

/** Sign-in with an e-mail code; a new address is signed up on the way. */
export function LoginPanel() {
  const [colorId] = usePanelColor("login");
  const cardRef = useRef<HTMLDivElement>(null);
  const flow = useLoginFlow(cardRef);

  // The panel is a moment of intent: let the bar stay in front while it is open.
  useEffect(() => {
    invokeCommand("window_clear_float_guard").catch(() => {});
  }, []);

  const onSend = (event: FormEvent) => {
    event.preventDefault();
    void flow.send();
  };
  const onVerify = (event: FormEvent) => {
    event.preventDefault();
    void flow.verify();
  };

  return (
    <div role="dialog" aria-modal="true" aria-label="邮箱登录" data-component="PNL-LOGIN" className="flex h-full justify-center">
      <MotionFeatures>
        <m.div
          ref={cardRef}
          className="vantu-panel-scroll max-h-full w-full max-w-[340px] self-start overflow-y-auto rounded-vantu-lg border border-solid px-5 py-4"
          style={memoSurfaceStyle(colorId)}
          initial={{ opacity: 0, y: -8 }}
          animate={{ opacity: 1, y: 0 }}
          transition={motionPresets.panelSpring}
        >
          {flow.step === "preparing" ? (
            <div role="status" aria-live="polite" className="flex flex-col items-center gap-3 py-16 text-vantu-t3 text-vantu-memo-ink-muted">
              <LoaderCircle size={24} className="animate-spin text-[var(--vantu-primary)]" aria-hidden="true" />
              <span>正在准备...</span>
            </div>
          ) : (
            <div className="flex flex-col gap-3">
              <header className="flex flex-col items-center gap-1.5 text-center">
                <img src={wordmarkUrl} alt="Vantu" draggable={false} className="h-7 w-auto" />
                <h2 className="m-0 text-vantu-18 font-semibold text-vantu-memo-ink">登录 Vantu</h2>
                <p className="m-0 text-vantu-t4 text-vantu-memo-ink-muted">{SUBTITLES[flow.step]}</p>
              </header>

              {flow.step === "email" ? (
                <form className="flex flex-col gap-3" noValidate onSubmit={onSend}>
                  <input
                    type="email"
                    autoComplete="email"
                    autoFocus
                    data-vantu-first-field
                    placeholder="name@example.com"
                    aria-label="邮箱"
                    className="vantu-field vantu-notepad-field"
                    value={flow.address}
                    disabled={flow.busy}
                    onChange={(e) => flow.setAddress(e.target.value)}
                  />
                  <button type="submit" className="vantu-btn vantu-btn-primary w-full py-2.5" disabled={flow.busy}>
                    {flow.busy ? "发送中…" : "发送验证码"}
                  </button>
                </form>
              ) : (
                <form className="flex flex-col gap-3" noValidate onSubmit={onVerify}>
                  <p className="m-0 truncate text-vantu-t4 text-vantu-memo-ink-muted">已发送至 {flow.address.trim()}</p>
                  <CodeBoxes
                    boxes={flow.boxes}
                    disabled={flow.busy}
                    boxRefs={flow.boxRefs}
                    onBoxesChange={flow.setBoxes}
                    onVerify={(code) => void flow.verify(code)}
                  />
                  <button type="submit" className="vantu-btn vantu-btn-primary w-full py-2.5" disabled={flow.busy}>
                    {flow.busy ? "登录中…" : "登录"}
                  </button>
                  <div className="flex items-center justify-between">
                    <button type="button" className="vantu-btn vantu-btn-text" disabled={flow.busy} onClick={flow.editAddress}>
                      修改邮箱
                    </button>
                    <button
                      type="button"
                      className="vantu-btn vantu-btn-text"
                      disabled={flow.busy || flow.countdown > 0}
                      onClick={() => void flow.send()}
                    >
                      {flow.countdown > 0 ? `${flow.countdown}s 后可重发` : "重新发送"}
                    </button>
                  </div>
                </form>
              )}

              {flow.error ? (
                <p role="alert" className="m-0 text-center text-vantu-t4 text-[var(--vantu-error)]">
                  {flow.error}
                </p>
              ) : null}

              <button type="button" className="vantu-btn vantu-btn-muted w-full py-2" disabled={flow.busy} onClick={flow.cancel}>
                取消
              </button>
            </div>
          )}
        </m.div>
      </MotionFeatures>
    </div>
  );
}
