/*
 * Keeps one running instance per socket path. A new launch either connects to the instance already
 * listening and sends it its working directory and arguments, or binds the socket itself. claim
 * decides which; it removes a socket that refuses connections only when that socket is owned by
 * this user, and it creates the service when it binds. serve then gives the listening descriptor
 * to a Listener that accepts on the runtime pool, and each accepted peer becomes a Connection that
 * reads one hand-over message, bounded in size and time, and passes it to the handler.
 * hand_over_message and parse_hand_over share the message format; the destructor stops the handler
 * and removes the socket file this service created.
 */
#include "shell/single_instance.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <asio/local/stream_protocol.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>

#include "lib/runtime_pool.hpp"
#include "platform/unix_socket.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

using asio::local::stream_protocol;
// Paths and arguments come from C strings and hold no NUL, so this two-byte pair never occurs
// inside a field.
constexpr std::string_view kSeparator{"\0\0", 2};
// When this expires, the timer closes the socket; the pending read then fails, and a message read
// only in part is dropped.
constexpr auto kReadDeadline = std::chrono::seconds(2);
constexpr int kBacklog = 16;

// Logs the reason the service cannot be provided.
void unavailable(std::string_view why) { log_line("[single-instance] 单实例服务不可用: {}", why); }

// One hand-over connection: read to the end within the bounds, then run the handler.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(stream_protocol::socket socket, SingleInstanceService::Handler handler,
             std::shared_ptr<std::atomic<bool>> serving)
      : socket_(std::move(socket)),
        deadline_(socket_.get_executor()),
        handler_(std::move(handler)),
        serving_(std::move(serving)) {}

  void start() {
    // Returning without starting the timer or the read leaves nothing holding this object, so it
    // and its socket are released.
    if (!peer_is_same_user(socket_.native_handle())) {
      log_line("[single-instance] 拒绝其他用户的连接");
      return;  // closed as the connection goes out of scope
    }
    deadline_.expires_after(kReadDeadline);
    // The timer keeps the connection alive until it fires or finish cancels it. A cancel gives
    // operation_aborted, so the close runs only on expiry.
    deadline_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
      if (!ec) self->socket_.close();
    });
    read();
  }

 private:
  void read() {
    socket_.async_read_some(asio::buffer(buffer_), [self = shared_from_this()](
                                                       const asio::error_code& ec, size_t n) {
      self->message_.append(self->buffer_.data(), n);
      // The cap applies to the running total, so a peer sending more than kMaxMessageBytes is cut
      // off at the first read that crosses it.
      if (self->message_.size() > SingleInstanceService::kMaxMessageBytes) {
        log_line("[single-instance] 消息过长，已忽略");
        self->finish();
        return;
      }
      // Reading goes on until the peer shuts down its side, which arrives as eof; only then is the
      // whole message parsed.
      if (!ec) return self->read();
      self->finish();
      // Cut off, timed out or empty: not a hand-over. Nor is anything after the service closed.
      if (ec != asio::error::eof || self->message_.empty() || !*self->serving_) return;
      const HandOver launch = parse_hand_over(self->message_);
      // The handler runs on this connection's strand in the runtime pool, not on the caller of
      // serve.
      self->handler_(launch.args, launch.cwd);
    });
  }

  // Cancelling the timer releases its hold on this object; errors from closing are ignored.
  void finish() {
    asio::error_code ignored;
    deadline_.cancel();
    socket_.close(ignored);
  }

  stream_protocol::socket socket_;
  asio::steady_timer deadline_;
  SingleInstanceService::Handler handler_;
  std::shared_ptr<std::atomic<bool>> serving_;
  std::array<char, 4096> buffer_{};
  std::string message_;
};

}  // namespace

struct SingleInstanceService::Listener : std::enable_shared_from_this<Listener> {
  Listener(UniqueFd fd, Handler on_hand_over)
      : acceptor(asio::make_strand(runtime_pool())), handler(std::move(on_hand_over)) {
    // release passes ownership of the listening descriptor to the acceptor, which closes it from
    // then on.
    acceptor.assign(stream_protocol(), fd.release());
  }

  void accept() {
    // Each accepted socket gets its own strand, so connections proceed in parallel while the
    // acceptor's handlers stay serialised on its strand.
    acceptor.async_accept(asio::make_strand(runtime_pool()),
                          [self = shared_from_this()](const asio::error_code& ec,
                                                      stream_protocol::socket socket) {
                            // operation_aborted or a closed acceptor means the destructor has
                            // closed it, so the loop ends and drops its reference. Any other error
                            // skips only that connection and accepting continues.
                            if (ec == asio::error::operation_aborted || !self->acceptor.is_open())
                              return;
                            if (!ec)
                              std::make_shared<Connection>(std::move(socket), self->handler, self->serving)
                                  ->start();
                            self->accept();
                          });
  }

  stream_protocol::acceptor acceptor;
  Handler handler;
  // Shared with every Connection, so the destructor can silence connections that are still
  // reading.
  std::shared_ptr<std::atomic<bool>> serving = std::make_shared<std::atomic<bool>>(true);
};

// For example, cwd "/home/u" and args {"app", "-v"} give "/home/u\0\0app\0\0-v"; with no args, the
// message ends in the separator.
std::string hand_over_message(const HandOver& launch) {
  std::string message = launch.cwd;
  message += kSeparator;
  for (size_t i = 0; i < launch.args.size(); ++i) {
    if (i > 0) message += kSeparator;
    message += launch.args[i];
  }
  return message;
}

HandOver parse_hand_over(std::string_view message) {
  HandOver launch;
  const size_t first = message.find(kSeparator);
  launch.cwd = std::string(message.substr(0, first));
  // A message with no separator is taken as a working directory only.
  if (first == std::string_view::npos) return launch;
  std::string_view rest = message.substr(first + kSeparator.size());
  // Nothing after the separator means no arguments, matching what hand_over_message writes for an
  // empty list.
  if (rest.empty()) return launch;
  for (;;) {
    const size_t next = rest.find(kSeparator);
    // substr with npos takes the rest of the text, so the last argument needs no trailing
    // separator.
    launch.args.emplace_back(rest.substr(0, next));
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + kSeparator.size());
  }
  return launch;
}

HandOver this_launch() {
  HandOver launch;
  std::error_code ec;
  // The error_code overload returns an empty path on failure, so cwd is left empty instead of an
  // exception being thrown.
  launch.cwd = std::filesystem::current_path(ec).string();
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = 0;
  // cmdline ends with a NUL after the last argument, and the loop stops once start reaches the
  // size, so no empty trailing argument is added.
  while (start < raw.size()) {
    const size_t end = raw.find('\0', start);
    launch.args.push_back(raw.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return launch;
}

SingleInstanceService::Claim SingleInstanceService::claim(
    const std::filesystem::path& socket, const HandOver& launch,
    std::unique_ptr<SingleInstanceService>& service) {
  // A successful connect means an instance is listening at this path.
  if (auto running = connect_unix(socket)) {
    // This launch's arguments are never sent to a listener run by another user.
    if (!peer_is_same_user(running->get())) {
      unavailable("套接字属于其他用户");
      return Claim::Unavailable;
    }
    (void)write_all(running->get(), hand_over_message(launch));
    return Claim::HandedOver;
  } else if (running.error() == std::errc::connection_refused) {
    // Left behind by an instance that did not exit normally: ours to remove, nobody else's.
    struct stat info{};
    // lstat does not follow links, so only a socket owned by this effective user is removed. A
    // regular file, a link, or another user's socket at the path makes the service unavailable.
    if (::lstat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid()) {
      unavailable("套接字路径被占用");
      return Claim::Unavailable;
    }
    ::unlink(socket.c_str());
  } else if (running.error() != std::errc::no_such_file_or_directory) {
    unavailable(running.error().message());
    return Claim::Unavailable;
  }

  auto bound = bind_unix(socket);
  if (!bound) {
    unavailable(bound.error().message());
    return Claim::Unavailable;
  }
  // Nobody can connect before listen(), so tightening the mode here leaves no gap.
  struct stat info{};
  // The lstat after chmod records the bound file's device and inode for the destructor. On any
  // failure, the file just bound is unlinked, so the next launch does not find a socket that
  // nobody serves.
  if (::chmod(socket.c_str(), 0600) != 0 || ::lstat(socket.c_str(), &info) != 0 ||
      ::listen(bound->get(), kBacklog) != 0) {
    unavailable(std::error_code(errno, std::generic_category()).message());
    ::unlink(socket.c_str());
    return Claim::Unavailable;
  }
  service.reset(new SingleInstanceService(socket, std::move(*bound), info.st_dev, info.st_ino));
  return Claim::Listening;
}

SingleInstanceService::SingleInstanceService(std::filesystem::path socket, UniqueFd fd, dev_t device,
                                             ino_t inode)
    : socket_(std::move(socket)), fd_(std::move(fd)), device_(device), inode_(inode) {}

void SingleInstanceService::serve(Handler handler) {
  // A second call does nothing, because fd_ was moved into the listener; nothing happens either if
  // no descriptor is held.
  if (listener_ || !fd_) return;
  listener_ = std::make_shared<Listener>(std::move(fd_), std::move(handler));
  // The first accept is posted onto the acceptor's strand, so every use of the acceptor happens
  // there.
  asio::post(listener_->acceptor.get_executor(), [listener = listener_] { listener->accept(); });
}

SingleInstanceService::~SingleInstanceService() {
  if (listener_) {
    // Cleared before the close is posted, so a connection that reaches eof afterwards skips the
    // handler even though its read still completes.
    listener_->serving->store(false);
    // The close runs on the acceptor's strand, where the accept handlers run. The lambda keeps the
    // Listener alive until the close has run.
    asio::post(listener_->acceptor.get_executor(), [listener = listener_] {
      asio::error_code ignored;
      listener->acceptor.close(ignored);
    });
  }
  // Only the file this service bound: a later instance may already have replaced it.
  struct stat info{};
  // Device and inode must both match the ones recorded at bind; a socket recreated at the same
  // path by a later instance has a different inode and is left in place.
  if (::lstat(socket_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_)
    ::unlink(socket_.c_str());
}

}  // namespace vantu
