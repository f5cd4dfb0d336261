// Goals and reviews as the page reaches them.
import { currentUid, requireUid } from "@/auth/authStore";
import { invokeCommand } from "@/shell/invokeCommand";

export type GoalKeyResult = { title: string; metric: string | null; target: string | null; current: string | null };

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

type Uid = string | null | undefined;

export async function listGoals(uid?: Uid): Promise<{ items: Goal[] }> {
  const target = uid === undefined ? currentUid() : uid;
  if (!target) return { items: [] };
  return invokeCommand("manage_goals", { action: "list", uid: target });
}

export async function createGoal(input: {
  uid?: Uid;
  title: string;
  periodType?: string | null;
  deadline?: string | null;
  keyResults?: unknown;
  sortOrder?: number | null;
}): Promise<{ item: Goal }> {
  const uid = input.uid ?? requireUid();
  return invokeCommand("manage_goals", {
    action: "create",
    uid,
    title: input.title,
    periodType: input.periodType ?? "month",
    deadline: input.deadline ?? null,
    keyResults: input.keyResults ?? [],
    sortOrder: input.sortOrder ?? 0,
  });
}

export async function updateGoal(input: { uid?: Uid; id: string } & Record<string, unknown>): Promise<{ item: Goal }> {
  const { uid, id, ...rest } = input;
  return invokeCommand("manage_goals", { action: "update", uid: (uid as Uid) ?? requireUid(), id, ...rest });
}

export async function deleteGoal(id: string, uid?: Uid): Promise<{ ok: boolean }> {
  return invokeCommand("manage_goals", { action: "delete", uid: uid ?? requireUid(), id });
}

export async function listReviews(uid?: Uid): Promise<{ items: Review[] }> {
  const target = uid === undefined ? currentUid() : uid;
  if (!target) return { items: [] };
  return invokeCommand("manage_reviews", { action: "list", uid: target });
}

export async function createReview(input: {
  uid?: Uid;
  periodType: string;
  periodStart: string;
  periodEnd: string;
  content?: string | null;
  goalId?: string | null;
}): Promise<{ item: Review }> {
  return invokeCommand("manage_reviews", {
    action: "create",
    uid: input.uid ?? requireUid(),
    periodType: input.periodType,
    periodStart: input.periodStart,
    periodEnd: input.periodEnd,
    content: input.content ?? "",
    goalId: input.goalId ?? null,
    status: "draft",
  });
}

export async function updateReview(input: { uid?: Uid; id: string } & Record<string, unknown>): Promise<{ item: Review }> {
  const { uid, id, ...rest } = input;
  return invokeCommand("manage_reviews", { action: "update", uid: (uid as Uid) ?? requireUid(), id, ...rest });
}
