// Recognition against a fake service over TLS: the body bytes, the headers in their order, the
// Authorization recomputed by Python's hmac and hashlib, every error row with its log line, and
// no recording file left behind by stop_voice_input whatever the service answers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "asr/transcribe.hpp"
#include "audio/audio_worker.hpp"
#include "audio/wav_file.hpp"
#include "fakes/command_harness.hpp"
#include "fakes/fake_capture_service.hpp"
#include "fakes/fake_clock.hpp"
#include "fakes/fake_cloud.hpp"
#include "fakes/scoped_env.hpp"
#include "fakes/stderr_lines.hpp"
#include "fakes/temp_dir.hpp"
#include "fakes/test_files.hpp"
#include "platform/process_runner.hpp"

namespace vantu {
namespace {

namespace fs = std::filesystem;
using testing::FakeCloud;
using testing::Reply;
using testing::StderrLines;
using Lines = std::vector<std::string>;

// The clock stands 999 ms past a whole second, so the timestamp header, which carries only
// seconds, must read 1741305600 and shows that the milliseconds are dropped rather than rounded
// up.
constexpr int64_t kNowMs = 1'741'305'600'999;  // 2025-03-07, second 1741305600
constexpr std::string_view kSecretId = "AKIDtest";
// The spaces at both ends stay in the key given to Python, so the signature check at the end of
// the first test only passes if the key is used exactly as set, with no trimming.
constexpr std::string_view kSecretKey = " secret key ";

// The Authorization value as Python computes it from what the server received.
std::string python_authorization(const testing::RecordedRequest& request, const fs::path& scratch) {
  // The body goes to a file and not on the command line, so Python hashes exactly the bytes the
  // fake server received.
  const fs::path body = scratch / "body.bin", out = scratch / "authorization.txt";
  std::ofstream(body, std::ios::binary) << request.body;
  const char* script = R"(
import sys, hmac, hashlib, datetime
sid, skey, host, ts, body_file, out = sys.argv[1:]
body = open(body_file, 'rb').read()
date = datetime.datetime.fromtimestamp(int(ts), datetime.timezone.utc).strftime('%Y-%m-%d')
headers = 'content-type:application/json; charset=utf-8\nhost:' + host + '\nx-tc-action:sentencerecognition\n'
signed = 'content-type;host;x-tc-action'
canonical = '\n'.join(['POST', '/', '', headers, signed, hashlib.sha256(body).hexdigest()])
scope = date + '/asr/tc3_request'
to_sign = '\n'.join(['TC3-HMAC-SHA256', ts, scope, hashlib.sha256(canonical.encode()).hexdigest()])
key = ('TC3' + skey).encode()
for part in (date, 'asr', 'tc3_request'):
    key = hmac.new(key, part.encode(), hashlib.sha256).digest()
signature = hmac.new(key, to_sign.encode(), hashlib.sha256).hexdigest()
open(out, 'w').write('TC3-HMAC-SHA256 Credential=%s/%s, SignedHeaders=%s, Signature=%s' % (sid, scope, signed, signature))
)";
  // The host and timestamp come from the received request, not from the test's constants, so any
  // difference in the signature can only come from the signing itself.
  const auto exit = system_process_runner().run(
      "python3", {"-c", script, std::string(kSecretId), std::string(kSecretKey), request.header("Host"),
                  request.header("X-TC-Timestamp"), body.string(), out.string()});
  // On failure this returns a text that no real Authorization value can equal, so the comparison
  // fails visibly instead of passing on an empty string.
  if (!exit || !exit->success()) return "python3 failed";
  return testing::read_file(out);
}

class AsrTranscribe : public ::testing::Test {
 protected:
  void SetUp() override {
    // TMPDIR points at a folder of its own, so recordings_left sees any recording file that
    // stop_voice_input leaves behind, and the host points every request at the fake TLS service.
    env.set("TENCENT_ASR_HOST", "127.0.0.1:" + std::to_string(cloud.port()))
        .set("VANTU_CA_FILE", cloud.ca_file().string())
        .set("TENCENT_SECRET_ID", std::string(kSecretId))
        .set("TENCENT_SECRET_KEY", std::string(kSecretKey))
        .set("TMPDIR", (tmp / "recordings").string());
    // The folder must exist before any test runs, because fs::is_empty in recordings_left throws
    // on a missing path.
    fs::create_directory(tmp / "recordings");
    ctx.clock = &clock;
    ctx.audio = &worker;
  }

  // Any earlier sample.wav is removed first, so each call writes a fresh file and no size is
  // carried over from a previous call.
  fs::path wav_file(std::vector<int16_t> samples) {
    const fs::path path = tmp / "sample.wav";
    fs::remove(path);
    EXPECT_TRUE(write_wav_16k_mono(path, samples).has_value());
    return path;
  }

  // Records a few 16 kHz mono samples through the fake microphone and stops: the answer of
  // stop_voice_input.
  CommandResult speak_and_stop() {
    // start_voice_input must answer null; the samples are then fed to the stream it has just
    // opened, which is the last one the fake service holds.
    EXPECT_EQ(testing::invoke("start_voice_input", Json::object(), ctx).result, Json(nullptr));
    service->streams().back()->deliver(std::vector<int16_t>{100, -200, 300, -400});
    return testing::invoke("stop_voice_input", Json::object(), ctx).result;
  }

  bool recordings_left() { return !fs::is_empty(tmp / "recordings"); }

  FakeCloud cloud{FakeCloud::Tls::On};
  testing::TempDir tmp;
  testing::ScopedEnv env;
  testing::FakeClock clock{kNowMs};
  std::shared_ptr<testing::FakeCaptureService> service = std::make_shared<testing::FakeCaptureService>(
      testing::FakeDeviceScript{.config = InputConfig{16000, 1, SampleFormat::I16}});
  AudioWorker worker{service};
  CommandContext ctx;
};

TEST_F(AsrTranscribe, SendsTheFileSignedAndAnswersTheTrimmedResult) {
  // The result has spaces and a line break around it, and the request id holds escaped quotes, so
  // the test covers both trimming and how the id is quoted in the log line.
  const std::string reply = R"({"Response":{"Result":"  打开 工具\n ","RequestId":"req-\"1\""}})";
  cloud.answer("/", Reply::text(200, reply, "application/json"));
  const fs::path path = wav_file({1, 2, 3, -4});
  const std::string file = testing::read_file(path);
  StderrLines stderr_lines;
  // 52 bytes is the 44-byte WAV header plus 4 samples at 2 bytes each.
  EXPECT_EQ(transcribe(path, ctx.http, clock), "打开 工具");
  EXPECT_EQ(stderr_lines.take(),
            (Lines{"[voice] transcribe called, file size: 52 bytes, path=" + path.string(),
                   "[voice/asr] 请求 SentenceRecognition path=" + path.string() + " bytes=52 ts=1741305600",
                   "[voice] ASR HTTP status=200 OK body=" + reply,
                   R"([voice/asr] 识别成功 request_id=Some("req-\"1\"") text=打开 工具)"}));

  const auto requests = cloud.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& request = requests[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/");
  // The body must be exactly what asr_request_body builds from the file's bytes, and DataLen must
  // be the file's length, not the length of its encoded form.
  EXPECT_EQ(request.body, asr_request_body(file));
  EXPECT_EQ(request.json()["DataLen"], 52);
  EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(request.header("Host"), "127.0.0.1:" + std::to_string(cloud.port()));
  EXPECT_EQ(request.header("X-TC-Action"), "SentenceRecognition");
  EXPECT_EQ(request.header("X-TC-Version"), "2019-06-14");
  EXPECT_EQ(request.header("X-TC-Timestamp"), "1741305600");
  // The Authorization must match Python's value byte for byte, and the known prefix is checked as
  // well, so that a Python failure cannot hide behind a mismatch.
  EXPECT_EQ(request.header("Authorization"), python_authorization(request, tmp.path()));
  EXPECT_TRUE(request.header("Authorization").starts_with(
      "TC3-HMAC-SHA256 Credential=AKIDtest/2025-03-07/asr/tc3_request, SignedHeaders=content-type;host;x-tc-action, "));
}

// A file with only its 44-byte header is still sent, while a zero-byte file and a missing file are
// refused before any request, so the request count stays at one.
TEST_F(AsrTranscribe, AHeaderOnlyFileIsSentAndAnEmptyOrMissingFileIsNot) {
  cloud.answer("/", Reply::json({{"Response", Json::object()}}));
  EXPECT_EQ(transcribe(wav_file({}), ctx.http, clock), "");
  ASSERT_EQ(cloud.requests().size(), 1u);
  EXPECT_EQ(cloud.requests()[0].json()["DataLen"], 44);

  const fs::path empty = tmp / "empty.wav";
  std::ofstream(empty).close();
  EXPECT_EQ(transcribe(empty, ctx.http, clock), std::unexpected(std::string("音频文件为空")));
  EXPECT_EQ(transcribe(tmp / "gone.wav", ctx.http, clock),
            std::unexpected("读取音频失败 " + (tmp / "gone.wav").string() + ": No such file or directory"));
  EXPECT_EQ(cloud.requests().size(), 1u);
}

TEST_F(AsrTranscribe, MissingCredentialsSendNothing) {
  struct Case {
    std::optional<std::string> id, key;
    std::string error;
  };
  // The id is checked before the key, so when both are missing the id is reported, and an id that
  // is not valid UTF-8 counts as missing.
  const Case cases[] = {
      {std::nullopt, std::nullopt, "缺少环境变量 TENCENT_SECRET_ID"},
      {std::nullopt, "k", "缺少环境变量 TENCENT_SECRET_ID"},
      {"i", std::nullopt, "缺少环境变量 TENCENT_SECRET_KEY"},
      {std::string("i\xff"), "k", "缺少环境变量 TENCENT_SECRET_ID"},  // not text
  };
  for (const Case& c : cases) {
    // The variables are set or unset per case on the fixture's environment, so each case starts
    // from the values the previous case left.
    if (c.id) env.set("TENCENT_SECRET_ID", *c.id);
    else env.unset("TENCENT_SECRET_ID");
    if (c.key) env.set("TENCENT_SECRET_KEY", *c.key);
    else env.unset("TENCENT_SECRET_KEY");
    StderrLines stderr_lines;
    EXPECT_EQ(speak_and_stop(), std::unexpected(c.error));
    const Lines lines = stderr_lines.take();
    // These failures come before any request is made, so no line with the "[voice/asr]" prefix may
    // appear.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("[voice/asr]"); }));
    // The recording file must be gone even though recognition never started.
    EXPECT_FALSE(recordings_left());
  }
  EXPECT_TRUE(cloud.requests().empty());
}

TEST_F(AsrTranscribe, EveryFailingReplyIsAnsweredLoggedAndLeavesNoFile) {
  struct Case {
    std::string label;
    Reply reply;
    std::string error;
  };
  // Each row pairs a reply with the error that stop_voice_input must answer. Parse errors must
  // name the field path and quote the whole body, and a service error must win over a Result that
  // is present alongside it.
  const Case cases[] = {
      {"status 500", Reply::text(500, "{\"Response\":{\"Result\":\"ignored\"}}"),
       "ASR HTTP 500 Internal Server Error: {\"Response\":{\"Result\":\"ignored\"}}"},
      {"an empty object", Reply::text(200, "{}"), "解析 ASR JSON 失败: missing field `Response`; body={}"},
      {"a result of the wrong type", Reply::text(200, R"({"Response":{"Result":5}})"),
       R"(解析 ASR JSON 失败: invalid type: integer `5`, expected a string at `Response.Result`; body={"Response":{"Result":5}})"},
      {"a response of the wrong type", Reply::text(200, R"({"Response":"x"})"),
       R"(解析 ASR JSON 失败: invalid type: string "x", expected struct AsrResponse at `Response`; body={"Response":"x"})"},
      {"a null response", Reply::text(200, R"({"Response":null})"),
       R"(解析 ASR JSON 失败: invalid type: null, expected struct AsrResponse at `Response`; body={"Response":null})"},
      {"a top level of the wrong type", Reply::text(200, R"([1])"),
       R"(解析 ASR JSON 失败: invalid type: sequence, expected struct AsrEnvelope; body=[1])"},
      {"a member twice", Reply::text(200, R"({"Response":{"Result":"a","Result":"b"}})"),
       R"(解析 ASR JSON 失败: duplicate field `Result` at `Response`; body={"Response":{"Result":"a","Result":"b"}})"},
      {"a service error with a result", Reply::text(200, R"({"Response":{"Result":"x","RequestId":"r-2","Error":{"Code":"AuthFailure"}}})"),
       R"(ASR 业务错误 code=Some("AuthFailure") message=None request_id=Some("r-2") body={"Response":{"Result":"x","RequestId":"r-2","Error":{"Code":"AuthFailure"}}})"},
      {"an empty service error", Reply::text(200, R"({"Response":{"Error":{}}})"),
       R"(ASR 业务错误 code=None message=None request_id=None body={"Response":{"Error":{}}})"},
      {"a service error with a line break", Reply::text(200, R"({"Response":{"Error":{"Message":"bad\nkey"}}})"),
       R"(ASR 业务错误 code=None message=Some("bad\nkey") request_id=None body={"Response":{"Error":{"Message":"bad\nkey"}}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The answer is set again for each case, so every row runs against its own reply.
    cloud.answer("/", c.reply);
    StderrLines stderr_lines;
    EXPECT_EQ(speak_and_stop(), std::unexpected(c.error));
    const Lines lines = stderr_lines.take();
    ASSERT_FALSE(lines.empty());
    // The last log line must be the same error text, with the prefix added.
    EXPECT_EQ(lines.back(), "[voice/asr] " + c.error);
    EXPECT_FALSE(recordings_left());
  }
}

TEST_F(AsrTranscribe, RemoteTextInLogLinesHasItsControlCharactersEscaped) {
  cloud.answer("/", Reply::text(502, "bad\x1b[2J\ngateway"));
  StderrLines stderr_lines;
  EXPECT_EQ(speak_and_stop(), std::unexpected(std::string("ASR HTTP 502 Bad Gateway: bad\x1b[2J\ngateway")));
  const Lines lines = stderr_lines.take();
  ASSERT_GE(lines.size(), 2u);
  // The HTTP status line comes second to last and the error comes last.
  EXPECT_EQ(lines[lines.size() - 2], R"([voice] ASR HTTP status=502 Bad Gateway body=bad\u{1b}[2J\ngateway)");
  EXPECT_EQ(lines.back(), R"([voice/asr] ASR HTTP 502 Bad Gateway: bad\u{1b}[2J\ngateway)");
}

TEST_F(AsrTranscribe, SuccessesLeaveNoFileEither) {
  struct Case {
    std::string reply;
    std::string text;
  };
  // Null members count as absent, a whitespace-only result trims to an empty text, and an unknown
  // member at the top level is ignored.
  const Case cases[] = {
      {R"({"Response":{}})", ""},
      {R"({"Response":{"Result":null,"RequestId":null,"Error":null}})", ""},
      {R"({"Response":{"Result":"  \t "},"Extra":1})", ""},
      {R"({"Response":{"Result":" 打开工具 "}})", "打开工具"},
  };
  for (const Case& c : cases) {
    cloud.answer("/", Reply::text(200, c.reply));
    EXPECT_EQ(speak_and_stop(), Json(c.text)) << c.reply;
    EXPECT_FALSE(recordings_left());
  }
}

TEST_F(AsrTranscribe, TransportFailuresAreNamedByTheirStep) {
  struct Case {
    std::string label;
    std::function<void(testing::ScopedEnv&, CommandContext&)> arrange;
    std::string prefix;
  };
  auto closed_port = [] {
    testing::RawPeer peer("");
    return peer.base_url().substr(std::string("http://").size());
  }();
  const Case cases[] = {
      {"an untrusted certificate", [](auto& e, auto&) { e.unset("VANTU_CA_FILE"); }, "ASR HTTP 请求失败: "},
      {"nobody listening", [&](auto& e, auto&) { e.set("TENCENT_ASR_HOST", closed_port); }, "ASR HTTP 请求失败: "},
      {"a secret id with a line break", [](auto& e, auto&) { e.set("TENCENT_SECRET_ID", "AKID\r\nX-Evil: 1"); },
       "ASR HTTP 请求失败: failed to parse header value"},
      {"a reply cut short",
       [this](auto&, auto&) { cloud.answer("/", Reply::truncated(R"({"Response":{"Result":"long enough to cut"}})")); },
       "读取 ASR 响应失败: "},
      {"a service that never answers",
       [this](auto&, auto& c) {
         cloud.answer("/", Reply::hang());
         c.http.total_timeout = std::chrono::milliseconds(500);
       },
       "ASR HTTP 请求失败: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case makes its changes through its own ScopedEnv and a copy of the context, so the
    // short timeout set on the copy never reaches the fixture's ctx.
    testing::ScopedEnv scoped;
    CommandContext local = ctx;
    // The normal answer is set before arrange runs, so a truncated or hanging reply from an
    // earlier case does not carry over into the next one.
    cloud.answer("/", Reply::json({{"Response", {{"Result", "unused"}}}}));
    c.arrange(scoped, local);
    // The count is taken before the request, so the line-break case can show that nothing reached
    // the server.
    const std::size_t before = cloud.requests().size();
    ASSERT_EQ(testing::invoke("start_voice_input", Json::object(), local).result, Json(nullptr));
    service->streams().back()->deliver(std::vector<int16_t>{1, 2});
    StderrLines stderr_lines;
    const CommandResult result = testing::invoke("stop_voice_input", Json::object(), local).result;
    const Lines lines = stderr_lines.take();
    ASSERT_FALSE(result.has_value());
    // Only the prefix is checked, since the rest of the text comes from the HTTP or TLS library
    // and depends on the step that failed.
    EXPECT_TRUE(result.error().starts_with(c.prefix)) << result.error();
    EXPECT_EQ(lines.back(), "[voice/asr] " + result.error());
    EXPECT_EQ(result.error().find("AKID"), std::string::npos);  // credentials never reach a text
    EXPECT_FALSE(recordings_left());
    // A header value holding CR LF is refused while the request is built, so the request count
    // must not grow.
    if (c.label == "a secret id with a line break") EXPECT_EQ(cloud.requests().size(), before);
  }
}

// A TLS peer that keeps the head of the one request it reads exactly as sent.
class RawTlsPeer {
 public:
  // The peer uses its own certificate, and the test points VANTU_CA_FILE at it so the client
  // trusts it. Binding to port 0 on loopback lets the system choose a free port, which getsockname
  // then reads back.
  explicit RawTlsPeer(const fs::path& folder) : certificate_(folder) {
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_file(ctx_, certificate_.cert_file().c_str(), SSL_FILETYPE_PEM);
    SSL_CTX_use_PrivateKey_file(ctx_, certificate_.key_file().c_str(), SSL_FILETYPE_PEM);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      throw std::runtime_error("raw TLS peer: cannot listen");
    port_ = ntohs(addr.sin_port);
    // Only one connection is served, on a thread of its own, so the client under test can run on
    // the test's thread.
    thread_ = std::thread([this] { serve_one(); });
  }
  // Shutting down the listener makes a pending accept return with an error when no client ever
  // came, so the join cannot hang.
  ~RawTlsPeer() {
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
    SSL_CTX_free(ctx_);
  }
  int port() const { return port_; }
  const fs::path& ca_file() const { return certificate_.cert_file(); }
  // Joining first makes sure serve_one has finished writing head_ before it is read.
  std::string head() {
    if (thread_.joinable()) thread_.join();
    return head_;
  }

 private:
  void serve_one() {
    const int conn = ::accept(listener_, nullptr, nullptr);
    if (conn < 0) return;
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, conn);
    if (SSL_accept(ssl) == 1) {
      std::string seen;
      char buffer[4096];
      // Reading stops at the blank line that ends the head; a peer that closes earlier leaves
      // whatever arrived, and find then gives npos, so substr keeps all of it.
      while (seen.find("\r\n\r\n") == std::string::npos) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(n));
      }
      head_ = seen.substr(0, seen.find("\r\n\r\n"));
      // Content-Length 30 is the byte count of the JSON body: 12 for {"Response":, 10 for
      // {"Result":, 6 for "head" and 2 for the closing braces.
      const std::string answer =
          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 30\r\nConnection: close\r\n\r\n"
          R"({"Response":{"Result":"head"}})";
      SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ::close(conn);
  }

  testing::TestCertificate certificate_;
  SSL_CTX* ctx_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::string head_;
};

TEST_F(AsrTranscribe, TheHeadersGoOutInTheirOrder) {
  testing::TempDir certs;
  RawTlsPeer peer(certs.path());
  env.set("TENCENT_ASR_HOST", "127.0.0.1:" + std::to_string(peer.port())).set("VANTU_CA_FILE", peer.ca_file().string());
  EXPECT_EQ(transcribe(wav_file({5}), ctx.http, clock), "head");
  std::vector<std::string> names;
  std::istringstream head(peer.head());
  std::string line;
  std::getline(head, line);
  // getline splits on \n only, so each line keeps the \r of the CR LF that HTTP uses.
  EXPECT_EQ(line, "POST / HTTP/1.1\r");
  const std::set<std::string> ours = {"Content-Type", "Host", "X-TC-Action", "X-TC-Version", "X-TC-Timestamp",
                                      "Authorization"};
  // Only the headers this code sets are kept; any other header the client adds is skipped, so its
  // position does not matter.
  while (std::getline(head, line))
    if (const auto name = line.substr(0, line.find(':')); ours.contains(name)) names.push_back(name);
  // The HTTP client sends Host first, as HTTP/1.1 asks of it; the others keep their order.
  EXPECT_EQ(names, (std::vector<std::string>{"Host", "Content-Type", "X-TC-Action", "X-TC-Version", "X-TC-Timestamp",
                                             "Authorization"}));
}

}  // namespace
}  // namespace vantu
