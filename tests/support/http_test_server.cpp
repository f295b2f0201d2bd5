#include "support/http_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tavra::test {
namespace {

// Binds port 0 so the kernel picks a free port, then reads the chosen port back with getsockname.
// Returns -1 and leaves `port` unchanged when bind or listen fails.
int Listen(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0) {
    close(fd);
    return -1;
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// Both a timeout and a poll error give false, so callers can loop every few milliseconds and
// recheck `stop_`.
bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

// send may write only part of the bytes, so it loops. MSG_NOSIGNAL turns a closed peer into an
// error return instead of a SIGPIPE that would end the test process.
bool SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// The reason phrase is always "X". Only the blank line is appended, so each header in `headers`
// must end in "\r\n" itself; Reply(404, "no") gives "HTTP/1.0 404 X\r\n\r\nno".
HttpReply Reply(int status, const std::string& body, const std::string& headers) {
  return {"HTTP/1.0 " + std::to_string(status) + " X\r\n" + headers + "\r\n" + body};
}

HttpTestServer::HttpTestServer(std::function<HttpReply(const std::string&)> script)
    : script_(std::move(script)) {
  // `port_` is set before the thread starts. If Listen fails, `listener_` stays -1, Serve returns
  // at once and port() is 0.
  listener_ = Listen(port_);
  thread_ = std::thread([this] { Serve(); });
}

HttpTestServer::~HttpTestServer() {
  // Serve, Answer's read loop, the delay and the endless loop all check `stop_`, so join returns
  // after at most one short wait.
  stop_ = true;
  thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::vector<std::string> HttpTestServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void HttpTestServer::Serve() {
  // A 20 ms poll stands in for a blocking accept so that `stop_` is seen. Each client is answered
  // and closed before the next accept.
  while (!stop_ && listener_ >= 0) {
    if (!Readable(listener_, 20)) continue;
    int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Answer(client);
    close(client);
  }
}

void HttpTestServer::Answer(int client) {
  std::string head;
  char buf[4096];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Reading stops at the blank line, at stop, or after 5 s; any request body is never read. A head
  // cut short by the deadline is still recorded. A closed connection returns unrecorded.
  while (head.find("\r\n\r\n") == std::string::npos && !stop_ &&
         std::chrono::steady_clock::now() < deadline) {
    if (!Readable(client, 20)) continue;
    ssize_t n = recv(client, buf, sizeof buf, 0);
    if (n <= 0) return;
    head.append(buf, static_cast<size_t>(n));
  }
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(head);
  }
  // "GET /path HTTP/1.0"
  const size_t a = head.find(' ');
  // For "GET /v HTTP/1.0", a=3 and b=6, so the path is "/v". With no space at all the path is
  // empty; with one space, b is npos and substr takes the rest.
  const size_t b = head.find(' ', a + 1);
  const std::string path = a == std::string::npos ? "" : head.substr(a + 1, b - a - 1);
  const HttpReply reply = script_(path);
  // Waits in 10 ms steps so that stopping cuts the delay short.
  for (int waited = 0; waited < reply.delayMs && !stop_; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!SendAll(client, reply.raw)) return;
  // Keeps sending until send fails, which means the client is gone, or until the server stops.
  while (reply.endless && !stop_ && SendAll(client, "X-More: yes\r\n"))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The port was bound and then closed, so nothing listens on it once this returns.
int UnusedPort() {
  int port = 0;
  int fd = Listen(port);
  if (fd >= 0) close(fd);
  return port;
}

// The folder is wrapped in single quotes in the shell command. The certificates last two days, and
// `ca.d` gets a rehashed copy of the authority.
HttpsTestServer::HttpsTestServer(const std::string& folder) : folder_(folder) {
  // P-256 keys are made in milliseconds.
  const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  const std::string make =
      "mkdir -p '" + folder_ + "' && cd '" + folder_ +
      "' && mkdir -p www ca.d && { openssl req -x509 -days 2" + key +
      " -keyout ca.key -out ca.pem -subj /CN=ca && openssl req -x509 -days 2" + key +
      " -keyout other.key -out other.pem -subj /CN=other && openssl req" + key +
      " -keyout server.key -out server.csr -subj /CN=127.0.0.1"
      " -addext subjectAltName=IP:127.0.0.1 && openssl x509 -req -in server.csr -CA ca.pem"
      " -CAkey ca.key -set_serial 1 -days 2 -copy_extensions copy -out server.pem &&"
      " cp ca.pem ca.d && openssl rehash ca.d; } >/dev/null 2>&1";
  // On failure `pid_` stays -1, so the destructor does nothing.
  if (std::system(make.c_str()) != 0) {
    error_ = "the openssl tool cannot make the test certificates in " + folder_;
    return;
  }
  // Port 0: the server takes a free one and names it in its "ACCEPT host:port" line.
  const std::string log = folder_ + "/s_server.log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child starts in WebRoot(), so `-WWW` serves paths relative to it. Its stdin is /dev/null
  // and stdout and stderr go to the log.
  posix_spawn_file_actions_addchdir_np(&actions, WebRoot().c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const std::string cert = folder_ + "/server.pem", privateKey = folder_ + "/server.key";
  const char* argv[] = {"openssl",    "s_server", "-accept",          "127.0.0.1:0", "-cert",
                        cert.c_str(), "-key",     privateKey.c_str(), "-WWW",        nullptr};
  if (posix_spawnp(&pid_, "openssl", &actions, nullptr, const_cast<char* const*>(argv), environ) !=
      0)
    pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pid_ > 0 && port_ == 0 && std::chrono::steady_clock::now() < deadline) {
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    const std::string said = text.str();
    if (size_t at = said.find("ACCEPT 127.0.0.1:");
        at != std::string::npos && said.find('\n', at) != std::string::npos) {
      port_ = std::atoi(said.c_str() + at + 17);
    } else if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;  // it ended: the log says why
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (port_ == 0) error_ = "openssl s_server did not start (see " + log + ")";
}

HttpsTestServer::~HttpsTestServer() {
  if (pid_ <= 0) return;
  // Waiting after SIGTERM reaps the child so no zombie remains.
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace tavra::test
