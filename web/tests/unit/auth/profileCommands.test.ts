import { loadProfileAndBookmarks } from "@/auth/loadProfile";
import { fetchUserProfile, saveUserProfile } from "@/auth/profileCommands";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

const signedOut = {
  profile: {
    id: "",
    email: null,
    selectedOccupations: [],
    occupationDetails: [],
    topics: [],
    languagePreference: "zh",
    customOccupation: "",
    subscription: "free",
    subscriptionExpiry: null,
  },
  exists: false,
};

const profileOf = (fields: Record<string, unknown>) => ({
  profile: { id: "u-1", email: "ada@example.com", subscription: "free", subscriptionExpiry: null, ...fields },
  exists: true,
});

describe("profile commands", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    resetStores();
    bridge = installFakeBridge();
  });
  afterEach(removeFakeBridge);

  describe("fetchUserProfile", () => {
    it.each([
      ["nobody signed in", undefined],
      ["an explicit empty uid", ""],
      ["an explicit null uid", null],
    ])("answers the signed-out profile for %s and invokes nothing", async (_case, uid) => {
      if (uid !== undefined) resetStores(testUser);
      expect(await fetchUserProfile(uid)).toEqual(signedOut);
      expect(bridge.calls).toEqual([]);
    });

    it("reads the given uid, else the signed-in one, and passes a failure on unchanged", async () => {
      resetStores(testUser);
      bridge.on("get_user_profile", profileOf({}));
      await fetchUserProfile();
      await fetchUserProfile("u-9");
      expect(bridge.calls.map((c) => c.args)).toEqual([{ uid: "u-1" }, { uid: "u-9" }]);
      bridge.fail("get_user_profile", "云函数请求失败 (getUserProfile): offline");
      await expect(fetchUserProfile()).rejects.toBe("云函数请求失败 (getUserProfile): offline");
    });
  });

  describe("saveUserProfile", () => {
    it("refuses with 请先登录 before invoking when nobody is signed in", async () => {
      await expect(saveUserProfile({ topics: ["ai"] })).rejects.toThrow("请先登录");
      expect(bridge.calls).toEqual([]);
    });

    it("sends the signed-in uid, email null, and only the fields given (an empty list included)", async () => {
      resetStores(testUser);
      await saveUserProfile({ topics: [] });
      expect(bridge.calls).toEqual([{ cmd: "update_user_profile", args: { uid: "u-1", email: null, topics: [] } }]);
    });
  });

  describe("loadProfileAndBookmarks", () => {
    it.each([
      ["zh", "zh"],
      ["en", "en"],
      ["both", "zh"],
      ["fr", null],
      [undefined, null],
    ])("keeps known occupations in order and reads the language %j as %j", async (language, expected) => {
      bridge.on(
        "get_user_profile",
        profileOf({
          selectedOccupations: ["developer", "astronaut", "designer"],
          occupationDetails: ["frontend"],
          topics: ["ai"],
          languagePreference: language,
          customOccupation: "",
        }),
      );
      bridge.on("get_bookmarks", { items: [{ id: "b1" }] });
      expect(await loadProfileAndBookmarks("u-1")).toEqual({
        occupations: ["developer", "designer"],
        occupationDetails: ["frontend"],
        topics: ["ai"],
        languagePreference: expected,
        customOccupation: "",
        bookmarks: [{ id: "b1" }],
      });
      expect(bridge.calls.map((c) => [c.cmd, c.args])).toEqual([
        ["get_user_profile", { uid: "u-1" }],
        ["get_bookmarks", { uid: "u-1" }],
      ]);
    });

    it("answers empty fields for a profile without them", async () => {
      bridge.on("get_user_profile", { profile: null, exists: false });
      bridge.on("get_bookmarks", {});
      expect(await loadProfileAndBookmarks("u-1")).toEqual({
        occupations: [],
        occupationDetails: [],
        topics: [],
        languagePreference: null,
        customOccupation: "",
        bookmarks: [],
      });
    });

    it.each(["get_user_profile", "get_bookmarks"])("rejects when %s fails", async (failing) => {
      bridge.on("get_user_profile", profileOf({}));
      bridge.on("get_bookmarks", { items: [] });
      bridge.fail(failing, "该功能尚未接入");
      await expect(loadProfileAndBookmarks("u-1")).rejects.toBe("该功能尚未接入");
    });
  });
});
