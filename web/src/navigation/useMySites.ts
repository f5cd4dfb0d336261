// The user's own sites ("我的站点"): loaded on mount and per user, removed with a confirm step.
import { useCallback, useEffect, useRef, useState } from "react";
import { showAuthToast } from "@/auth/authStore";
import { listMySites, removeMySite, type UserWebsiteItem } from "@/navigation/userSiteCommands";
import { commandErrorMessage } from "@/shell/commandErrors";

export const CONFIRM_REMOVE_MS = 4000;

export function useMySites(uid: string | null) {
  const [items, setItems] = useState<UserWebsiteItem[]>([]);
  const [loading, setLoading] = useState(false);
  const [confirmId, setConfirmId] = useState<string | null>(null);
  const [removingId, setRemovingId] = useState<string | null>(null);
  const sequence = useRef(0);

  const reload = useCallback(async () => {
    const seq = ++sequence.current;
    if (!uid) {
      setItems([]);
      setLoading(false);
      return;
    }
    setLoading(true);
    try {
      const answer = await listMySites();
      if (seq === sequence.current) setItems(answer.items ?? []);
    } catch (error) {
      console.warn("[mySites] 拉取失败", error);
      if (seq === sequence.current) setItems([]);
    } finally {
      if (seq === sequence.current) setLoading(false);
    }
  }, [uid]);

  useEffect(() => {
    void reload();
  }, [reload]);

  useEffect(() => {
    if (!confirmId) return;
    const timer = setTimeout(() => setConfirmId(null), CONFIRM_REMOVE_MS);
    return () => clearTimeout(timer);
  }, [confirmId]);

  const remove = useCallback(
    async (id: string) => {
      if (removingId) return;
      setRemovingId(id);
      try {
        await removeMySite(id);
        setItems((list) => list.filter((item) => item.id !== id));
        showAuthToast("已从我的站点移除");
      } catch (error) {
        showAuthToast(commandErrorMessage(error));
      } finally {
        setRemovingId(null);
        setConfirmId(null);
      }
    },
    [removingId],
  );

  return { items, loading, confirmId, askRemove: setConfirmId, removingId, remove, reload };
}
