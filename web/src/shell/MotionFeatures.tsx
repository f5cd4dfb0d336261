import type { ReactNode } from "react";
import { domAnimation, LazyMotion } from "framer-motion";

/**
 * The animation features of the `m` components inside: animations, exit and tap, given at once.
 * Without layout projection and drag, which the page never uses, the bar's first render builds
 * no projection tree and the initial script carries none of that code.
 */
export function MotionFeatures({ children }: { children: ReactNode }) {
  return <LazyMotion features={domAnimation}>{children}</LazyMotion>;
}
