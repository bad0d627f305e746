#pragma once
// A small HTTP/1.1 server inside the test process, on 127.0.0.1 and a port the system picks. It answers
// from routes held in memory, so a test can serve hostile bytes without writing them anywhere, and it
// can misbehave on purpose: cut a body short, trickle it a byte at a time, or accept a request and then
// send nothing at all.
// One thread accepts; each connection gets a thread of its own, so a stalled one holds up nobody.
// Everything stops and is joined when the server is destroyed.

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace velmora::reliability {

class LocalHttpServer {
 public:
  enum class Behaviour {
    Serve,              // status line, Content-Length, the whole body
    CutShort,           // the full Content-Length, half the body, then the connection closes
    StallAfterRequest,  // reads the request and never answers (until the client or the server gives up)
    Trickle,            // the head at once, then one byte of the body every kTrickleIntervalMs: fast enough
                        // for any low-speed rule, so only a total timeout ends it
  };
  static constexpr int kTrickleIntervalMs = 100;
  struct Route {
    std::string body;
    Behaviour behaviour = Behaviour::Serve;
    int status = 200;
  };

  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool running() const { return port_ > 0; }
  // "http://127.0.0.1:PORT/" + path.
  std::string URL(std::string_view path = {}) const;
  // Serves `route` for requests of `path` (with the leading "/", the query ignored). Unknown paths get 404.
  void Set(const std::string& path, Route route);
  void Remove(const std::string& path);
  // Called on the server's thread with each request line before it is answered (it may change routes).
  void SetRequestHook(std::function<void(const std::string& requestLine)> hook);
  // Request lines seen so far, "METHOD /path?query", in arrival order.
  std::vector<std::string> Requests() const;
  // How many connections are being held by a stalled or trickling route right now.
  int stalledConnections() const { return stalled_.load(); }

 private:
  void AcceptLoop();
  void Serve(int client);
  // False when the client closed or the server is stopping before a whole request head arrived.
  bool ReadRequestHead(int client, std::string& buffer, std::string& head);
  bool WaitReadable(int fd);
  void Answer(int client, const std::string& method, const std::string& target, bool& keepOpen);
  void HoldUntilGone(int client);
  void TrickleBody(int client, std::string_view body);
  // Waits `ms`; false when the server began to stop meanwhile.
  bool PauseUnlessStopping(int ms);

  int listener_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> stalled_{0};
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::function<void(const std::string&)> hook_;
  std::vector<std::string> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace velmora::reliability
