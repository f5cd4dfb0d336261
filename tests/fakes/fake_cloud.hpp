#pragma once
// A fake of the cloud's HTTP services on 127.0.0.1 (cloud functions, the REST gateway, the
// authentication service): it records every request exactly as it arrived and answers scripted
// replies per path. HTTP, or HTTPS with a certificate made for the test.
//
//   FakeCloud cloud;
//   cloud.answer("/getUserProfile", Reply::json({{"ok", true}, ...}));
//   env.set("CLOUDBASE_FUNCTION_BASE_URL", cloud.base_url());
//   ... run the command ...
//   cloud.requests()[0].body
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fakes/temp_dir.hpp"
#include "fakes/test_certificate.hpp"
#include "lib/command.hpp"

namespace vantu::testing {

struct RecordedRequest {
  std::string method;
  std::string target;  // path and query exactly as sent
  std::string path;
  httplib::Headers headers;
  std::string body;  // the exact bytes

  bool has_header(const std::string& name) const { return headers.find(name) != headers.end(); }
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
  Json json() const { return Json::parse(body); }
};

struct Reply {
  enum class Kind {
    Normal,
    Truncated,  // announces the whole body's length, sends half of it and closes
    Stall,      // announces the whole body's length, sends half of it and waits
    Hang,       // never answers while the fake lives
  };
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  Kind kind = Kind::Normal;
  std::chrono::milliseconds delay{0};  // waited before answering

  static Reply json(const Json& value, int status = 200) {
    return Reply{status, value.dump()};
  }
  static Reply text(int status, std::string body, std::string type = "text/plain") {
    return Reply{status, std::move(body), std::move(type)};
  }
  // A cloud-function success: {"ok":true} followed by the given members.
  static Reply ok(const Json& members = Json::object()) {
    Json value = {{"ok", true}};
    for (const auto& [k, v] : members.items()) value[k] = v;
    return json(value);
  }
  static Reply truncated(std::string body) {
    Reply r{200, std::move(body)};
    r.kind = Kind::Truncated;
    return r;
  }
  static Reply stall(std::string body) {
    Reply r{200, std::move(body)};
    r.kind = Kind::Stall;
    return r;
  }
  static Reply hang() {
    Reply r;
    r.kind = Kind::Hang;
    return r;
  }
  Reply after(std::chrono::milliseconds wait) && {
    delay = wait;
    return std::move(*this);
  }
};

class FakeCloud {
 public:
  enum class Tls { Off, On };

  explicit FakeCloud(Tls tls = Tls::Off) {
    if (tls == Tls::On) {
      folder_.emplace();
      certificate_.emplace(folder_->path());
      server_ = std::make_unique<httplib::SSLServer>(certificate_->cert_file().c_str(),
                                                     certificate_->key_file().c_str());
    } else {
      server_ = std::make_unique<httplib::Server>();
    }
    scheme_ = tls == Tls::On ? "https" : "http";
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("fake cloud: cannot bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  FakeCloud(const FakeCloud&) = delete;
  FakeCloud& operator=(const FakeCloud&) = delete;

  ~FakeCloud() {
    {
      std::lock_guard guard(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }

  std::string base_url() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  // The certificate to trust for Tls::On.
  std::filesystem::path ca_file() const { return certificate_->cert_file(); }

  // Answers every request to `path` with `reply` (replacing anything scripted for it).
  void answer(const std::string& path, Reply reply) {
    std::lock_guard guard(mutex_);
    scripts_[path] = {std::move(reply)};
  }
  // Queues a reply: queued replies are used in order, and the last one keeps answering.
  void then(const std::string& path, Reply reply) {
    std::lock_guard guard(mutex_);
    scripts_[path].push_back(std::move(reply));
  }

  std::vector<RecordedRequest> requests() const {
    std::lock_guard guard(mutex_);
    return requests_;
  }
  std::vector<RecordedRequest> requests_to(const std::string& path) const {
    std::vector<RecordedRequest> out;
    for (auto& r : requests())
      if (r.path == path) out.push_back(r);
    return out;
  }

 private:
  void serve(const httplib::Request& req, httplib::Response& res) {
    Reply reply;
    {
      std::unique_lock guard(mutex_);
      requests_.push_back({req.method, req.target, req.path, req.headers, req.body});
      auto it = scripts_.find(req.path);
      if (it == scripts_.end() || it->second.empty()) {
        reply = Reply::text(404, "no script for " + req.path);
      } else {
        reply = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
      }
      if (reply.kind == Reply::Kind::Hang) {
        wake_.wait(guard, [this] { return stopping_; });
        return;
      }
      if (reply.delay.count() > 0 && wake_.wait_for(guard, reply.delay, [this] { return stopping_; }))
        return;
    }
    res.status = reply.status;
    if (reply.kind == Reply::Kind::Truncated || reply.kind == Reply::Kind::Stall) {
      auto body = std::make_shared<std::string>(std::move(reply.body));
      const bool stall = reply.kind == Reply::Kind::Stall;
      res.set_content_provider(body->size(), reply.content_type,
                               [this, body, stall](size_t, size_t, httplib::DataSink& sink) {
                                 sink.write(body->data(), body->size() / 2);
                                 if (stall) {
                                   std::unique_lock guard(mutex_);
                                   wake_.wait(guard, [this] { return stopping_; });
                                 }
                                 return false;
                               });
      return;
    }
    res.set_content(std::move(reply.body), reply.content_type.c_str());
  }

  std::optional<TempDir> folder_;
  std::optional<TestCertificate> certificate_;
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::string, std::deque<Reply>> scripts_;
  std::vector<RecordedRequest> requests_;
};

// A bare TCP peer on 127.0.0.1 for faults below HTTP: it reads each request's head and then
// writes `answer` (possibly nothing) and closes the connection.
class RawPeer {
 public:
  explicit RawPeer(std::string answer);
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;
  ~RawPeer();
  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void loop();
  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace vantu::testing

#include "fakes/raw_peer_impl.hpp"
