/*
 * Serves canned HTTP responses to tests over loopback sockets. The acceptor thread hands each
 * client to Serve, which loops over ReadRequestHead and Answer until keepOpen turns false or no
 * further head arrives. Routes, the hook, the request log and the connection threads share mutex_,
 * which is held only for short copies and never during a send or a hook call. Shutdown travels
 * through stopping_ and a wake pipe that every blocking wait polls beside its own socket.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora::reliability {
namespace {

// Checked before each recv, so a buffer of exactly 65536 bytes still takes one more chunk of up to
// 4096; past the limit without a blank line, the connection is dropped.
constexpr std::size_t kMaxRequestHead = 64 * 1024;

std::string ReasonFor(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    default: return "Status";
  }
}

// Sends everything or gives up quietly (false): a client that went away is part of these tests.
bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
    // would end the whole test process. One send may take only part of the bytes, hence the loop.
    ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      if (sent < 0 && errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  int wake[2];
  // Each early return leaves port_ at 0, so running() reports false, and the destructor closes
  // whatever was opened.
  if (::pipe(wake) != 0) return;
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  // With port 0 the kernel chooses at bind, and getsockname then overwrites address with the real
  // port.
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return;
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

// The wake byte is never read back, so the pipe stays readable and one write releases every thread
// that polls it. The acceptor is joined first, because after that no new entry can reach
// connections_. The descriptors close last, once no thread can still poll them.
LocalHttpServer::~LocalHttpServer() {
  stopping_ = true;
  if (wakeWrite_ >= 0) {
    const char byte = 'x';
    [[maybe_unused]] ssize_t ignored = ::write(wakeWrite_, &byte, 1);
  }
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> threads;
  {
    // The threads are moved out under the lock but joined without it, since a connection thread
    // may itself need mutex_ before it can finish.
    std::lock_guard lock(mutex_);
    threads.swap(connections_);
  }
  for (std::thread& thread : threads) thread.join();
  for (int fd : {listener_, wakeRead_, wakeWrite_}) {
    if (fd >= 0) ::close(fd);
  }
}

std::string LocalHttpServer::URL(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + std::string(path);
}

void LocalHttpServer::Set(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

void LocalHttpServer::Remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  routes_.erase(path);
}

void LocalHttpServer::SetRequestHook(std::function<void(const std::string& requestLine)> hook) {
  std::lock_guard lock(mutex_);
  hook_ = std::move(hook);
}

std::vector<std::string> LocalHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Waits until `fd` has something to read; false once the server is stopping.
bool LocalHttpServer::WaitReadable(int fd) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
  while (!stopping_) {
    int ready = ::poll(fds, 2, 200);
    if (ready < 0 && errno != EINTR) return false;
    // The wake pipe is looked at before the client, so a stopping server takes no further input.
    // Any event on fd counts as readable, including a hang-up, which the following recv reports as
    // 0 or an error.
    if (fds[1].revents != 0) return false;
    if (ready > 0 && fds[0].revents != 0) return true;
  }
  return false;
}

void LocalHttpServer::AcceptLoop() {
  while (WaitReadable(listener_)) {
    int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, client] {
      Serve(client);
      ::close(client);
    });
  }
}

bool LocalHttpServer::ReadRequestHead(int client, std::string& buffer, std::string& head) {
  while (buffer.find("\r\n\r\n") == std::string::npos) {
    if (buffer.size() > kMaxRequestHead || !WaitReadable(client)) return false;
    char chunk[4096];
    ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(got));
  }
  // Bytes after the blank line stay in buffer, so a second request that arrived in the same chunk
  // is served on the next call without waiting.
  std::size_t end = buffer.find("\r\n\r\n") + 4;
  head = buffer.substr(0, end);
  buffer.erase(0, end);  // the requests of this game have no body
  return true;
}

void LocalHttpServer::Serve(int client) {
  std::string buffer;
  std::string head;
  bool keepOpen = true;
  while (keepOpen && ReadRequestHead(client, buffer, head)) {
    std::string line = head.substr(0, head.find("\r\n"));
    std::size_t space = line.find(' ');
    std::string method = line.substr(0, space);
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // position 4. Without a second space the oversized count is clamped and the rest of the line
    // is taken.
    std::string target = space == std::string::npos ? "/" : line.substr(space + 1, line.find(' ', space + 1) - space - 1);
    std::function<void(const std::string&)> hook;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(method + " " + target);
      // The hook is copied so that it runs unlocked: it may call Set or Remove, which would
      // deadlock on mutex_ otherwise.
      hook = hook_;
    }
    if (hook) hook(method + " " + target);
    if (LowerCase(head).find("connection: close") != std::string::npos) keepOpen = false;
    Answer(client, method, target, keepOpen);
  }
}

// Works on its own copy of the route, so a Set or Remove during a slow send doesn't affect this
// response. Content-Length is always the full body size: a CutShort body of 5 bytes announces 5
// and sends 2. HEAD gets the head alone, except on a stalling route, which never answers.
void LocalHttpServer::Answer(int client, const std::string& method, const std::string& target, bool& keepOpen) {
  Route route{"", Behaviour::Serve, 404};
  {
    std::lock_guard lock(mutex_);
    auto it = routes_.find(target.substr(0, target.find('?')));
    if (it != routes_.end()) route = it->second;
  }
  if (route.behaviour == Behaviour::StallAfterRequest) {
    keepOpen = false;
    return HoldUntilGone(client);
  }
  std::string response = "HTTP/1.1 " + std::to_string(route.status) + " " + ReasonFor(route.status) + "\r\n" +
                         "Content-Type: application/octet-stream\r\nContent-Length: " +
                         std::to_string(route.body.size()) + "\r\n\r\n";
  if (route.behaviour == Behaviour::Trickle && method != "HEAD") {
    keepOpen = false;
    if (SendAll(client, response)) TrickleBody(client, route.body);
    return;
  }
  if (method != "HEAD") {
    bool cut = route.behaviour == Behaviour::CutShort;
    response += cut ? route.body.substr(0, route.body.size() / 2) : route.body;
    if (cut) keepOpen = false;
  }
  SendAll(client, response);
}

// Sends nothing; returns once the client closes its end or the server stops.
void LocalHttpServer::HoldUntilGone(int client) {
  ++stalled_;
  while (WaitReadable(client)) {
    char chunk[256];
    if (::recv(client, chunk, sizeof chunk, 0) <= 0) break;
  }
  --stalled_;
}

// One byte at a time until the body is out, the client stops taking it, or the server stops.
void LocalHttpServer::TrickleBody(int client, std::string_view body) {
  ++stalled_;
  for (char byte : body) {
    if (!PauseUnlessStopping(kTrickleIntervalMs) || !SendAll(client, std::string_view(&byte, 1))) break;
  }
  --stalled_;
}

// A sleep that the wake pipe can interrupt: a poll that times out returns 0 and counts as a full
// pause.
bool LocalHttpServer::PauseUnlessStopping(int ms) {
  pollfd wake{wakeRead_, POLLIN, 0};
  int ready = ::poll(&wake, 1, ms);
  return !stopping_ && !(ready > 0 && wake.revents != 0);
}

}  // namespace velmora::reliability
