// The synthesis client against a TLS fake of the service: the request as sent, the error
// table, and the two ways audio comes back.
#include <gtest/gtest.h>

#include "fakes/stderr_lines.hpp"
#include "tts/speech_http.hpp"
#include "tts/speech_synthesis.hpp"
#include "tts_fixture.hpp"

namespace vantu {
namespace {

using testing::kSynthesisPath;
using testing::Reply;
using testing::TtsFixture;

const std::string kPath(kSynthesisPath);

// Both limits are five seconds here; the time-out test shortens only the second argument to half a
// second, which is enough to turn a hung reply into the time-out error.
HttpOptions quick() { return speech_http_options(std::chrono::seconds(5), std::chrono::seconds(5)); }

TEST(TtsSynthesisTest, SendsTheRequestByteForByteAndDecodesBase64) {
  TtsFixture f;
  f.env.set("DASHSCOPE_TTS_VOICE", "   ");  // blank: the built-in voice
  // An empty code counts as success, and the base64 data carries a space on each side, so the
  // client has to trim it before decoding to get the expected five bytes.
  f.cloud.answer(kPath, Reply::json({{"code", ""}, {"output", {{"audio", {{"data", " aGVsbG8= "}}}}}}));
  // Captures the standard-error lines written during the call, so the test can later check that
  // none of them carries the API key.
  testing::StderrLines log;
  // The text has spaces on both ends and embedded quotes; the expected body shows the ends trimmed
  // and the quotes JSON-escaped.
  auto audio = synthesize_speech("  你好 \"world\"  ", quick());
  const auto lines = log.take();
  ASSERT_TRUE(audio) << audio.error();
  EXPECT_EQ(*audio, "hello");
  const auto sent = f.cloud.requests_to(kPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  // The Host header names the fixture's service host plus the fake's port, which shows the request
  // went to the configured host.
  EXPECT_EQ(sent[0].header("Host"), "ws1.localhost:" + std::to_string(f.cloud.port()));
  EXPECT_EQ(sent[0].header("Authorization"), "Bearer sk-secret-key");
  EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
  // Compared byte for byte: members come out in sorted key order, the format, sample rate and
  // model are fixed, and the blank voice setting falls back to the built-in voice name.
  EXPECT_EQ(sent[0].body,
            R"({"input":{"format":"mp3","sample_rate":24000,"text":"你好 \"world\"","voice":"longxiaochun_v3"},)"
            R"("model":"cosyvoice-v3-flash"})");
  // Every captured line is searched for the key, so a diagnostic that printed the Authorization
  // value would fail here.
  for (const auto& line : lines) EXPECT_EQ(line.find("sk-secret-key"), std::string::npos) << line;
}

TEST(TtsSynthesisTest, UrlWinsOverDataAndIsFetchedOverHttps) {
  TtsFixture f;
  f.cloud.answer("/out.mp3", Reply::text(200, "ID3-from-url", "audio/mpeg"));
  // The reply carries both a url and data; the test expects the URL's bytes, so url takes
  // precedence. The url is padded with spaces and uses the plain scheme, yet the log must report
  // https=true.
  f.cloud.answer(kPath, Reply::json({{"code", "Success"},
                                     {"output", {{"audio", {{"url", " " + f.plain_url("/out.mp3") + " "}, {"data", "aGVsbG8="}}}}}}));
  testing::StderrLines log;
  auto audio = synthesize_speech("text", quick());
  const auto lines = log.take();
  ASSERT_TRUE(audio) << audio.error();
  EXPECT_EQ(*audio, "ID3-from-url");
  EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& l) { return l.find("https=true") != std::string::npos; }));
}

TEST(TtsSynthesisTest, CutsLongTextsBeforeSending) {
  TtsFixture f;
  f.cloud.answer(kPath, Reply::json({{"output", {{"audio", {{"data", "aGVsbG8="}}}}}}));
  // 900 characters go in; the expected body holds the first 800 followed by the two-character
  // ellipsis.
  ASSERT_TRUE(synthesize_speech(std::string(900, 'x'), quick()));
  EXPECT_EQ(f.cloud.requests_to(kPath)[0].json()["input"]["text"], std::string(800, 'x') + "……");
}

TEST(TtsSynthesisTest, ErrorTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Reply>> replies;
    std::string error;
  };
  // Three hundred characters of error body; after the padding is trimmed, the expected message
  // keeps only the first 240 plus an ellipsis.
  const std::string long_body(300, 'e');
  // Each entry gives the replies to register and a prefix of the expected error; prefixes are used
  // because parse and decode failures append a detail that the test does not pin.
  const std::vector<Case> cases{
      {"service error with a record", {{kPath, Reply::json({{"code", "InvalidApiKey"}, {"message", "bad"}}, 401)}},
       "语音合成失败: InvalidApiKey bad（HTTP 401 Unauthorized）"},
      {"server error without JSON", {{kPath, Reply::text(500, "  " + long_body + "  ")}},
       "语音合成失败: " + std::string(240, 'e') + "…（HTTP 500 Internal Server Error）"},
      {"2xx not a record", {{kPath, Reply::text(200, "not json")}}, "语音合成响应解析失败: "},
      {"business code", {{kPath, Reply::json({{"code", "Throttled"}, {"output", {{"audio", {{"data", "aGVsbG8="}}}}}})}},
       "语音合成失败: Throttled 语音合成服务报错"},
      {"no output", {{kPath, Reply::json({{"code", "Success"}})}}, "语音合成未返回音频"},
      {"blank data, no url", {{kPath, Reply::json({{"output", {{"audio", {{"data", "   "}}}}}})}},
       "语音合成未返回可用音频"},
      {"bad base64", {{kPath, Reply::json({{"output", {{"audio", {{"data", "@@@="}}}}}})}}, "音频 base64 解码失败: "},
      {"audio address 404", {{"/gone.mp3", Reply::text(404, "")}, {kPath, Reply::json({{"output", {{"audio", {{"url", "/gone.mp3"}}}}}})}},
       "下载音频失败（HTTP 404 Not Found）"},
      {"audio address empty", {{"/empty.mp3", Reply::text(200, "")}, {kPath, Reply::json({{"output", {{"audio", {{"url", "/empty.mp3"}}}}}})}},
       "语音合成音频为空"},
  };
  for (const auto& c : cases) {
    TtsFixture f;
    // The structured binding copies each pair, so rewriting the reply body leaves the shared case
    // table unchanged for later iterations.
    for (auto [path, reply] : c.replies) {
      // Audio addresses are given relative to the fake; make them absolute plain-scheme ones.
      if (reply.body.find("\"url\":\"/") != std::string::npos) {
        auto value = Json::parse(reply.body);
        value["output"]["audio"]["url"] = f.plain_url(value["output"]["audio"]["url"].get<std::string>());
        reply.body = value.dump();
      }
      f.cloud.answer(path, reply);
    }
    auto audio = synthesize_speech("text", quick());
    // Every case must fail, and no error text may echo the key.
    ASSERT_FALSE(audio) << c.name;
    EXPECT_TRUE(audio.error().starts_with(c.error)) << c.name << ": " << audio.error();
    EXPECT_EQ(audio.error().find("sk-secret-key"), std::string::npos);
  }
}

TEST(TtsSynthesisTest, MissingKeyAndTimeOut) {
  TtsFixture f;
  // A key made only of spaces counts as missing, and the client answers before any request reaches
  // the fake.
  f.env.set("DASHSCOPE_API_KEY", "  ");
  auto missing = synthesize_speech("text", quick());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "未配置 DASHSCOPE_API_KEY");
  EXPECT_TRUE(f.cloud.requests().empty());

  f.env.set("DASHSCOPE_API_KEY", "sk-secret-key");
  // With the key restored, the service never answers, and the half-second second limit turns the
  // wait into the time-out message.
  f.cloud.answer(kPath, Reply::hang());
  auto hung = synthesize_speech("text", speech_http_options(std::chrono::seconds(5), std::chrono::milliseconds(500)));
  ASSERT_FALSE(hung);
  EXPECT_EQ(hung.error(), "语音合成超时，请稍后重试");
}

}  // namespace
}  // namespace vantu
