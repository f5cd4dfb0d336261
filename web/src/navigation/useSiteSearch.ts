// Typed and voice search of the navigation panel; one sequence number lets only the latest
// request write its answer.
import { useCallback, useEffect, useRef, useState } from "react";
import { searchSites } from "@/navigation/siteCommands";
import { looksLikeUrl } from "@/navigation/siteUrlRules";
import type { SearchItem } from "@/navigation/types";
import { checkSite, type SiteCheckResult } from "@/navigation/userSiteCommands";
import { networkErrorText } from "@/shell/commandErrors";
import { logSearch } from "@/shell/telemetry";
import { uiStore, useUiStore } from "@/shell/uiStore";

export const SEARCH_DEBOUNCE_MS = 180;

export function useSiteSearch(uid: string | null, leavePersonal: () => void) {
  const [searchText, setSearchText] = useState("");
  const [activeQuery, setActiveQuery] = useState<string | null>(null);
  const [results, setResults] = useState<SearchItem[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [checkResult, setCheckResult] = useState<SiteCheckResult | null>(null);
  const sequence = useRef(0);
  const activeRef = useRef<string | null>(null);
  const uidRef = useRef(uid);
  uidRef.current = uid;

  const leaveSearch = useCallback(() => {
    // A search still out must not write into the category view.
    sequence.current += 1;
    activeRef.current = null;
    setActiveQuery(null);
    setLoading(false);
    setError(null);
    setCheckResult(null);
  }, []);

  const run = useCallback(
    async (query: string, withCheck: boolean) => {
      const seq = ++sequence.current;
      const latest = () => seq === sequence.current;
      leavePersonal();
      activeRef.current = query;
      setActiveQuery(query);
      setLoading(true);
      setError(null);
      setCheckResult(null);
      logSearch(query);
      try {
        const answer = await searchSites(query, uidRef.current);
        if (!latest()) return;
        setResults(answer.items ?? []);
        setLoading(false);
      } catch {
        if (!latest()) return;
        setResults([]);
        setError(networkErrorText);
        setLoading(false);
        return;
      }
      if (!withCheck || !looksLikeUrl(query)) return;
      const check = await checkSite({ url: query }).catch(() => null);
      if (latest()) setCheckResult(check);
    },
    [leavePersonal],
  );

  useEffect(() => {
    const timer = setTimeout(() => {
      const text = searchText.trim();
      if (!text) {
        if (activeRef.current !== null) leaveSearch();
        return;
      }
      if (text === activeRef.current) return;
      void run(text, true);
    }, SEARCH_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [searchText, run, leaveSearch]);

  const voiceQuery = useUiStore((s) => s.voiceSearchQuery);
  useEffect(() => {
    if (voiceQuery === null) return;
    const query = voiceQuery.trim();
    if (query) {
      setSearchText(query);
      void run(query, false);
    }
    uiStore.getState().setVoiceSearchQuery(null);
  }, [voiceQuery, run]);

  /** Empties the box and leaves the search view at once. */
  const clearSearch = useCallback(() => {
    setSearchText("");
    leaveSearch();
  }, [leaveSearch]);

  return { searchText, setSearchText, activeQuery, results, loading, error, checkResult, clearSearch };
}
