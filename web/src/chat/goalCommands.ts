// The page's wrappers of the goal and review commands. The work store is their only caller: it
// lists goals and reviews with the list wrappers and replays its queued changes through the rest.
import { currentUid, requireUid } from "@/auth/authStore";
import { invokeCommand } from "@/shell/invokeCommand";

export type GoalKeyResult = {
  title: string;
  metric: string | null;
  target: string | null;
  current: string | null;
};

export type Goal = {
  id: string;
  uid: string;
  title: string;
  keyResults: GoalKeyResult[];
  periodType: string;
  deadline: string | null;
  status: string;
  sortOrder: number;
  matchConcepts: string[];
  conceptsHash: string | null;
  conceptsAt: string | null;
  conceptsSource: string | null;
  createdAt: string;
  updatedAt: string;
};

export type Review = {
  id: string;
  uid: string;
  goalId: string | null;
  periodType: string;
  periodStart: string;
  periodEnd: string;
  content: string;
  aiContent: string | null;
  aiPromptVersion: string | null;
  status: string;
  createdAt: string;
  updatedAt: string;
};

export type ListGoalsResult = { items: Goal[] };
export type GoalMutationResult = { item: Goal };
export type DeleteGoalResult = { ok: boolean };
export type ListReviewsResult = { items: Review[] };
export type ReviewMutationResult = { item: Review };

/** A key result as the page writes it; the command forwards whatever it is given. */
export type GoalKeyResultInput = {
  title: string;
  metric?: string | null;
  target?: string | null;
  current?: string | null;
};

// An input member left undefined is not sent. A null one reaches the command as absent too, so a
// goal's deadline or a review's goalId or aiContent cannot be cleared this way; no screen does.
export type CreateGoalInput = {
  uid?: string | null;
  title: string;
  periodType?: string | null;
  deadline?: string | null;
  keyResults?: GoalKeyResultInput[] | null;
  sortOrder?: number | null;
};

export type UpdateGoalInput = {
  uid?: string | null;
  id: string;
  title?: string | null;
  periodType?: string | null;
  deadline?: string | null;
  status?: string | null;
  keyResults?: GoalKeyResultInput[] | null;
  sortOrder?: number | null;
  matchConcepts?: string[] | null;
};

export type ReviewFilter = { periodType?: string | null; goalId?: string | null };

export type CreateReviewInput = {
  uid?: string | null;
  periodType: string;
  periodStart: string;
  periodEnd: string;
  content?: string | null;
  goalId?: string | null;
  status?: string | null;
};

export type UpdateReviewInput = {
  uid?: string | null;
  id: string;
  content?: string | null;
  status?: string | null;
  goalId?: string | null;
  aiContent?: string | null;
};

/** The uid a list is read for: the given one, the signed-in one when none is given; "" is nobody. */
function listUid(uid: string | null | undefined): string | null {
  const target = uid === undefined ? currentUid() : uid;
  return target ? target : null;
}

/** The uid a change is made for: the given one, else the signed-in one, else "请先登录" is thrown. */
function changeUid(uid: string | null | undefined): string {
  return uid === undefined || uid === null ? requireUid() : uid;
}

/** The named members of `input` that are not undefined. */
function givenMembers<T extends object>(input: T, keys: readonly (keyof T & string)[]): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const key of keys) if (input[key] !== undefined) out[key] = input[key];
  return out;
}

export async function listGoals(uid?: string | null): Promise<ListGoalsResult> {
  const target = listUid(uid);
  if (!target) return { items: [] };
  return invokeCommand<ListGoalsResult>("manage_goals", { action: "list", uid: target });
}

export async function createGoal(input: CreateGoalInput): Promise<GoalMutationResult> {
  const uid = changeUid(input.uid);
  return invokeCommand<GoalMutationResult>("manage_goals", {
    action: "create",
    uid,
    title: input.title,
    periodType: input.periodType ?? "month",
    deadline: input.deadline ?? null,
    keyResults: input.keyResults ?? [],
    sortOrder: input.sortOrder ?? 0,
  });
}

const GOAL_CHANGES = ["title", "periodType", "deadline", "status", "keyResults", "sortOrder", "matchConcepts"] as const;

export async function updateGoal(input: UpdateGoalInput): Promise<GoalMutationResult> {
  const uid = changeUid(input.uid);
  return invokeCommand<GoalMutationResult>("manage_goals", {
    action: "update",
    uid,
    id: input.id,
    ...givenMembers(input, GOAL_CHANGES),
  });
}

export async function deleteGoal(id: string, uid?: string | null): Promise<DeleteGoalResult> {
  const target = changeUid(uid);
  return invokeCommand<DeleteGoalResult>("manage_goals", { action: "delete", uid: target, id });
}

export async function listReviews(uid?: string | null, filter: ReviewFilter = {}): Promise<ListReviewsResult> {
  const target = listUid(uid);
  if (!target) return { items: [] };
  const args: Record<string, unknown> = { action: "list", uid: target };
  if (typeof filter.periodType === "string" && filter.periodType) args.periodType = filter.periodType;
  if (typeof filter.goalId === "string" && filter.goalId) args.goalId = filter.goalId;
  return invokeCommand<ListReviewsResult>("manage_reviews", args);
}

export async function createReview(input: CreateReviewInput): Promise<ReviewMutationResult> {
  const uid = changeUid(input.uid);
  return invokeCommand<ReviewMutationResult>("manage_reviews", {
    action: "create",
    uid,
    periodType: input.periodType,
    periodStart: input.periodStart,
    periodEnd: input.periodEnd,
    content: input.content ?? "",
    goalId: input.goalId ?? null,
    status: input.status ?? "draft",
  });
}

const REVIEW_CHANGES = ["content", "status", "goalId", "aiContent"] as const;

export async function updateReview(input: UpdateReviewInput): Promise<ReviewMutationResult> {
  const uid = changeUid(input.uid);
  return invokeCommand<ReviewMutationResult>("manage_reviews", {
    action: "update",
    uid,
    id: input.id,
    ...givenMembers(input, REVIEW_CHANGES),
  });
}
