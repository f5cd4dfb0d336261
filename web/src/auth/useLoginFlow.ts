// The sign-in panel's steps: address, code, a short wait for the profile, and the way out.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { authStore, type AuthUser } from "@/auth/authStore";
import { knownOccupations } from "@/auth/occupationTables";
import { fetchUserProfile } from "@/auth/profileCommands";
import {
  emptyBoxes,
  failureMessage,
  isCodeRejected,
  isValidAddress,
  isValidCode,
  MAX_FAILED_TRIES,
  remainingTriesText,
  verifyFailureText,
} from "@/auth/signInRules";
import { openModal } from "@/shell/keyboard/modalCounter";
import { uiStore } from "@/shell/uiStore";

export type LoginStep = "email" | "code" | "preparing";

const RESEND_SECONDS = 60;
const PROFILE_WAIT_MS = 2000;
const FOCUS_DELAY_MS = 50;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

type ProfileOutcome = { ok: true; occupations: string[] } | { ok: false; failure: unknown };

export function useLoginFlow(cardRef: RefObject<HTMLElement | null>) {
  const [step, setStep] = useState<LoginStep>("email");
  const [address, setAddress] = useState("");
  const [boxes, setBoxes] = useState<string[]>(emptyBoxes);
  const [countdown, setCountdown] = useState(0);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const failures = useRef(0);
  const run = useRef(0);
  const dismissed = useRef(false);
  const boxRefs = useRef<(HTMLInputElement | null)[]>([]);
  // Counted so that each request focuses once the boxes it needs are on screen.
  const [focusRequest, setFocusRequest] = useState(0);

  useLayoutEffect(() => {
    if (!focusRequest) return;
    const timer = setTimeout(() => boxRefs.current[0]?.focus(), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [focusRequest]);

  const counting = countdown > 0;
  useEffect(() => {
    if (!counting) return;
    const timer = setInterval(() => setCountdown((c) => Math.max(0, c - 1)), 1000);
    return () => clearInterval(timer);
  }, [counting]);

  const focusFirstBoxSoon = () => setFocusRequest((n) => n + 1);

  const resetLocal = () => {
    setStep("email");
    setBoxes(emptyBoxes());
    setCountdown(0);
    setError(null);
    failures.current = 0;
    setBusy(false);
  };

  // May run after the panel is gone (the profile wait outlives it); the UI store still follows,
  // but a panel the user opened since stays open.
  const close = useCallback((resume: boolean) => {
    resetLocal();
    authStore.getState().clearVerification();
    const ui = uiStore.getState();
    const panel = ui.resumePanelAfterAuth;
    ui.setResumePanelAfterAuth(null);
    if (!ui.isLoginPanelOpen) return;
    if (resume && panel) ui.openPanel(panel);
    else ui.closePanels();
  }, []);

  const dismiss = useCallback(() => {
    dismissed.current = true;
    close(true);
  }, [close]);

  // While preparing, Escape and a press outside the card leave the wait and still resume. The
  // global Escape would close everything and forget where to resume, so it stands aside.
  useEffect(() => {
    if (step !== "preparing") return;
    const release = openModal();
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.isComposing) return;
      event.preventDefault();
      dismiss();
    };
    const onPointerDown = (event: PointerEvent) => {
      const card = cardRef.current;
      if (card && event.target instanceof Node && card.contains(event.target)) return;
      dismiss();
    };
    window.addEventListener("keydown", onKeyDown);
    window.addEventListener("pointerdown", onPointerDown, true);
    return () => {
      release();
      window.removeEventListener("keydown", onKeyDown);
      window.removeEventListener("pointerdown", onPointerDown, true);
    };
  }, [step, dismiss, cardRef]);

  /** Waits up to 2 s for the profile so the occupations are in place, then leaves the panel. */
  const afterSignIn = async (user: AuthUser) => {
    const r = ++run.current;
    dismissed.current = false;
    let settled = false;
    const outcome: Promise<ProfileOutcome> = fetchUserProfile(user.uid).then(
      (result) => {
        settled = true;
        return { ok: true, occupations: knownOccupations(result?.profile?.selectedOccupations) };
      },
      (failure: unknown) => {
        settled = true;
        return { ok: false, failure };
      },
    );
    await sleep(PROFILE_WAIT_MS);
    if (run.current !== r) return;
    if (!settled) setStep("preparing");
    const result = await outcome;
    if (result.ok) {
      if (run.current !== r) return;
      if (result.occupations.length) uiStore.getState().setSelectedOccupations(result.occupations);
      if (!dismissed.current) close(true);
      return;
    }
    console.error("getUserProfile failed", result.failure);
    if (run.current !== r || dismissed.current) return;
    close(true);
  };

  const send = async () => {
    const email = address.trim();
    if (!isValidAddress(email)) {
      setError("请输入有效的邮箱地址");
      return;
    }
    setBusy(true);
    setError(null);
    try {
      await authStore.getState().sendCode(email);
      setStep("code");
      setBoxes(emptyBoxes());
      setCountdown(RESEND_SECONDS);
      failures.current = 0;
      focusFirstBoxSoon();
    } catch (failure) {
      setError(failureMessage(failure));
    }
    setBusy(false);
  };

  const onVerifyFailure = (failure: unknown) => {
    // A code the service never saw is not a wrong code: the try is kept, the code stays typed.
    if (!isCodeRejected(failure)) {
      setError(verifyFailureText(failure));
      return;
    }
    failures.current += 1;
    setBoxes(emptyBoxes());
    if (failures.current >= MAX_FAILED_TRIES) {
      setError("验证失败次数过多，请重新获取验证码");
      authStore.getState().clearVerification();
      setStep("email");
      setCountdown(0);
      failures.current = 0;
      return;
    }
    setError(remainingTriesText(MAX_FAILED_TRIES - failures.current));
    focusFirstBoxSoon();
  };

  const verify = async (given?: string) => {
    const code = (given ?? boxes.join("")).trim();
    if (!isValidCode(code)) {
      setError("请输入 6 位数字验证码");
      return;
    }
    const verificationId = authStore.getState().verificationId;
    if (!verificationId) {
      setError("验证码已失效，请重新发送");
      setStep("email");
      return;
    }
    setBusy(true);
    setError(null);
    let user: AuthUser;
    try {
      user = await authStore.getState().verifyCode(address.trim(), code, verificationId);
    } catch (failure) {
      onVerifyFailure(failure);
      setBusy(false);
      return;
    }
    setBoxes(emptyBoxes());
    setCountdown(0);
    failures.current = 0;
    await afterSignIn(user);
    setBusy(false);
  };

  const editAddress = () => {
    setStep("email");
    setError(null);
  };

  return {
    step,
    address,
    setAddress,
    boxes,
    setBoxes,
    boxRefs,
    countdown,
    busy,
    error,
    send,
    verify,
    editAddress,
    cancel: () => close(false),
  };
}
