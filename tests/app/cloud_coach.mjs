// The goal and review coaches of the fake cloud for the whole-app tests: "coachChallengeGoal"
// and "coachReviewValue", each demanding a uid and only the members its command may send.
import { demand } from "./fake_http.mjs";

const GOAL_MEMBERS = ["uid", "goalId", "title", "periodType", "deadline", "keyResults"];
const REVIEW_MEMBERS = ["uid", "reviewId", "content", "periodType", "periodStart", "periodEnd", "goalId"];

function checkPayload(payload, members) {
  demand(payload && typeof payload.uid === "string" && payload.uid, `payload ${JSON.stringify(payload)}`);
  const unknown = Object.keys(payload).filter((k) => !members.includes(k));
  demand(unknown.length === 0, `unknown members ${unknown.join(", ")}`);
  demand(Object.values(payload).every((v) => v !== null), `a null member in ${JSON.stringify(payload)}`);
}

/** Functions for `startFakeCloud({functions})`. */
export function coachFunctions() {
  return {
    coachChallengeGoal(payload) {
      checkPayload(payload, GOAL_MEMBERS);
      return { challenge: { questions: ["怎样算完成？"], rewrite: `${payload.title ?? "目标"}（可衡量）`, verdict: "sharpen" }, promptVersion: "fake-1" };
    },
    coachReviewValue(payload) {
      checkPayload(payload, REVIEW_MEMBERS);
      return { aiContent: "", challenge: { questions: ["哪件事最值？"], summary: "本周做了三件事。", cutCandidates: [] }, promptVersion: "fake-1" };
    },
  };
}
