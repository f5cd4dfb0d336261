// What the tests of due reminders share: the real bar signed in through its panel, a fake cloud
// holding the user's to-dos, and a recording notification service of our own on the keyring's
// private session bus, all held by the test's fixture.
//
// The bar checks for due to-dos when it starts and once a minute; a to-do that only the start-up
// sync brings in is reminded at the minute check.
import { memoCloudState, memoFunctions } from "./cloud_memo.mjs";
import { tempDir } from "./harness.mjs";
import { startNotificationService } from "./notification_service.mjs";
import { ACCOUNT_BUTTON, signInThroughPanel, startAccountServices } from "./sign_in_panel.mjs";

const EMAIL = "ada@example.com";
const UID = "user-ada";
const CODE = "123456";
export const MEMO_BUTTON = 'button[aria-label^="正事"]';

const pad2 = (n) => String(n).padStart(2, "0");
const today = () => {
  const d = new Date();
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
};

/** An open to-do of the user, due today. */
export const dueToday = (id, content) => ({ id, uid: UID, content, intentType: "todo", dueDate: today() });

/**
 * Starts, through the fixture `app`, a display, the account services with the to-dos `memos`
 * (see dueToday), a keyring and the notification service on its bus. Answers
 * { x, cloud, service, bar, runs, addDue(id, content), restart(), remindedAtStart() }: `bar` is
 * the latest launch, `runs` all of them.
 */
export async function startReminderDesk(app, memos) {
  const x = await app.display();
  const state = memoCloudState({ memos });
  const { auth, cloud } = await startAccountServices(app, { email: EMAIL, uid: UID, code: CODE, functions: memoFunctions({ state }) });
  const home = tempDir("vantu-home-");
  const singletonDir = tempDir();
  const keyring = await app.keyring({ home });
  // A program on the keyring's bus, as the desktop's own: it leaves before the bus does.
  const service = app.own(await startNotificationService({ env: keyring.env }), { kind: "client" });

  const desk = {
    x,
    cloud,
    service,
    bar: null,
    runs: [],
    /** Adds an open to-do due today to the cloud. */
    addDue(id, content) {
      state.memos.push({ ...structuredClone(state.memos[0]), id, content, createdAt: state.now() });
    },
    async start() {
      desk.bar = app.bar({ singletonDir, home, env: { ...auth.env, ...cloud.env, ...keyring.env } });
      desk.runs.push(desk.bar);
      await desk.bar.ready();
      await desk.bar.window();
    },
    /** A new launch, signed in by the session it stored. */
    async restart() {
      await desk.bar.stop();
      await desk.start();
      await desk.bar.element(ACCOUNT_BUTTON, (e) => e.label === "账户");
    },
    /**
     * Starts the bar and signs in; once the sign-in's sync has the to-dos in the bar's list, a
     * restart reminds them at once (unless the minute check just before it did: once either
     * way). Answers the first notification.
     */
    async remindedAtStart() {
      await desk.start();
      await signInThroughPanel(desk.bar, x, { email: EMAIL, code: CODE });
      await desk.bar.element(MEMO_BUTTON, (e) => e.label === `正事，${memos.length} 条待办到期`);
      await desk.restart();
      const [first] = await service.waitForNotifies(1);
      return first;
    },
  };
  return desk;
}
