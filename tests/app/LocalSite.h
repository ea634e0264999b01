/*
 * Serves test pages from a cpp-httplib server bound to a free port on 127.0.0.1. The server's
 * listen loop runs on its own thread from construction until destruction. Page and File register
 * GET handlers that record each request's path and query before answering. Asked and AskedCount
 * read that record under the same mutex, because handlers run on server threads while tests ask
 * from their own.
 */
#pragma once
// A local site for the web music window's browser.

#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavio::test {

// A site on 127.0.0.1 that records the paths asked for.
class LocalSite {
 public:
  LocalSite() {
    // The port is chosen and bound before listening starts, so Base and Url work as soon as
    // construction ends.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalSite() {
    // stop ends listen_after_bind, so the join below can return.
    server_.stop();
    thread_.join();
  }
  void Page(const std::string& path, std::string html) {
    // The handlers capture this, and they run only while the server member exists.
    server_.Get(path, [html = std::move(html), this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      response.set_content(html, "text/html; charset=utf-8");
    });
  }
  void File(const std::string& path, std::string bytes, const char* type) {
    server_.Get(path,
                [bytes = std::move(bytes), type, this](const httplib::Request& request, httplib::Response& response) {
                  Record(request);
                  response.set_content(bytes, type);
                });
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& path) const { return Base() + path; }
  int Port() const { return port_; }
  bool Asked(const std::string& target) const {
    std::lock_guard lock(mutex_);
    return std::find(asked_.begin(), asked_.end(), target) != asked_.end();
  }
  // How many requests asked for a target beginning with prefix.
  int AskedCount(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(asked_.begin(), asked_.end(), [&](const std::string& t) { return t.starts_with(prefix); }));
  }

 private:
  void Record(const httplib::Request& request) {
    std::lock_guard lock(mutex_);
    std::string target = request.path;
    // The query is rebuilt from the parsed parameters, so its order and encoding follow
    // params_to_query_str rather than the URL as sent.
    if (!request.params.empty()) target += "?" + httplib::detail::params_to_query_str(request.params);
    asked_.push_back(target);
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  // mutable so that the const readers can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> asked_;
};

}  // namespace tavio::test
