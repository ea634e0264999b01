#pragma once
// An HttpClient that answers canned bodies by address and records what it was
// asked, for tests of the protocol functions without any network.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "net/HttpClient.h"

namespace tavio::test {

class FakeHttpClient final : public HttpClient {
 public:
  // Answers GETs of url with 200 and body; other addresses fail, and so does
  // a body over the transfer's MaxBodyBytes, as with the real transport.
  void serve(const std::string& url, std::string body) { bodies_[url] = std::move(body); }

  HttpTransferResult Perform(const HttpTransfer& transfer) const override {
    std::lock_guard lock(mutex_);
    asked_.push_back(transfer);
    HttpTransferResult result;
    if (auto it = bodies_.find(transfer.Url); it != bodies_.end() && it->second.size() <= transfer.MaxBodyBytes) {
      result.Completed = true;
      result.Status = 200;
      result.Body = it->second;
      result.RawHeaders = "HTTP/1.1 200 OK\r\n\r\n";
    }
    return result;
  }

  std::vector<HttpTransfer> asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
  }

 private:
  std::map<std::string, std::string> bodies_;
  mutable std::mutex mutex_;
  mutable std::vector<HttpTransfer> asked_;
};

}  // namespace tavio::test
