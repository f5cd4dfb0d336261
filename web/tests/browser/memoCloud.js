// A small cloud for the memo commands, inside the page: it wraps the fake bridge, keeps its
// records in session storage (so a reload keeps them) and fails like an unreachable cloud while
// it is down (`__memoCloud.down(true)`). Run as an init script, and once by hand on a page already loaded.
(() => {
  if (window.__memoCloudInstalled) return;
  window.__memoCloudInstalled = true;
  const KEY = "__memoCloud";
  const DOWN = "__memoCloudDown";
  const load = () => JSON.parse(sessionStorage.getItem(KEY) ?? '{"next":0,"memos":[],"log":[]}');
  const save = (state) => sessionStorage.setItem(KEY, JSON.stringify(state));
  const names = { get_memos: "getMemos", create_memo: "createMemo", update_memo: "updateMemo", delete_memo: "deleteMemo" };
  const PAGE = 50;

  const handlers = {
    get_memos(state, { uid, offset, kind }) {
      const mine = state.memos
        .filter((m) => m.uid === uid && (!kind || m.intentType === kind))
        .sort((a, b) => b.createdAt.localeCompare(a.createdAt));
      return { items: mine.slice(offset, offset + PAGE), hasMore: mine.length > offset + PAGE };
    },
    create_memo(state, args) {
      const now = new Date(Date.now() + state.next).toISOString();
      const memo = {
        id: `cloud-${++state.next}`,
        uid: args.uid,
        content: args.content,
        isTodo: args.intentType === "todo",
        isDone: false,
        intentType: args.intentType,
        intentTags: [],
        aiProcessedAt: null,
        dueDate: args.dueDate ?? null,
        goalId: args.goalId ?? null,
        createdAt: now,
        updatedAt: now,
      };
      state.memos.push(memo);
      return { memo, deduped: false };
    },
    update_memo(state, args) {
      const memo = state.memos.find((m) => m.id === args.id);
      if (!memo) throw "[NOT_FOUND] 没有这条记录";
      for (const key of ["content", "isDone", "dueDate", "goalId"]) {
        if (key in args && args[key] !== null) memo[key] = args[key] === "" ? null : args[key];
      }
      memo.updatedAt = new Date().toISOString();
      return { memo, deduped: false };
    },
    delete_memo(state, args) {
      state.memos = state.memos.filter((m) => m.id !== args.id);
      return { ok: true };
    },
  };

  const bridge = window.__vantuTestBridge;
  const inner = bridge.invoke.bind(bridge);
  bridge.invoke = async (cmd, args) => {
    if (!(cmd in handlers)) return inner(cmd, args);
    window.__vantuCalls.push({ cmd, args });
    if (sessionStorage.getItem(DOWN)) throw `云函数请求失败 (${names[cmd]}): error sending request`;
    const state = load();
    state.log.push({ cmd, args });
    const answer = handlers[cmd](state, args);
    save(state);
    return JSON.parse(JSON.stringify(answer));
  };
  window.__memoCloud = {
    state: load,
    down: (isDown) => (isDown ? sessionStorage.setItem(DOWN, "1") : sessionStorage.removeItem(DOWN)),
  };
})();
