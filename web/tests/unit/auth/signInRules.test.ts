import { codeDigits, isCodeRejected, isValidAddress, verifyFailureText } from "@/auth/signInRules";

describe("address rule", () => {
  it.each([
    ["ada@example.com", true],
    ["a.b+c@mail.example.co", true],
    ["a@b.c", true],
    ["ada lovelace@example.com", false],
    ["ada@example", false],
    ["ada@@example.com", false],
    ["ada@ex@ample.com", false],
    ["@example.com", false],
    ["ada@.com", false],
    ["ada@example.", false],
    ["", false],
  ])("%j is valid: %s", (address, valid) => {
    expect(isValidAddress(address)).toBe(valid);
  });
});

describe("pasted code", () => {
  it.each([
    ["code: 123-456", "123456"],
    ["您的验证码是 654 321，10 分钟内有效", "654321"],
    ["12345678", "123456"],
    ["1234", "1234"],
    ["no digits", ""],
  ])("%j gives %j", (text, digits) => {
    expect(codeDigits(text)).toBe(digits);
  });
});

describe("a failed verification", () => {
  it.each([
    // The service looked at the code and said no.
    ["Auth API 错误 [invalid_argument]: verification code mismatch", true],
    ["Auth API 错误 [400 Bad Request]: {}", true],
    ["Auth API HTTP 403 Forbidden: denied", true],
    // The service was not reached, broke, or failed after the code was accepted.
    ["Auth 请求失败 (/auth/v1/verification/verify): error sending request", false],
    ["读取 Auth 响应失败 (/auth/v1/verification/verify): connection reset", false],
    ["Auth API HTTP 502 Bad Gateway: <html>", false],
    ["Auth API 错误 [503 Service Unavailable]: busy", false],
    ["登录失败: Auth API 错误 [x]: a；注册失败: Auth API 错误 [y]: b", false],
    ["打开 Keychain(device-id) 失败: locked", false],
  ])("%j counts as a refused code: %s", (failure, refused) => {
    expect(isCodeRejected(failure)).toBe(refused);
  });

  it("is never a refused code when it arrives as an error object", () => {
    expect(isCodeRejected(new Error("Auth API 错误 [x]: y"))).toBe(false);
  });

  it("shows a failure to reach the service in the network wording", () => {
    expect(verifyFailureText("Auth 请求失败 (/auth/v1/verification/verify): timeout")).toBe("网络开小差了，稍后再试");
    expect(verifyFailureText(new Error("出错了"))).toBe("出错了");
  });
});
