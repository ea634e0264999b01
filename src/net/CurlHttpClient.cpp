/*
 * Carries out one HTTP exchange on libcurl per Perform call, with a fresh easy handle and header
 * list each time. Perform sets every option from the HttpTransfer, then curl_easy_perform runs
 * while OnBody and OnHeaderLine fill the result through a Reception on Perform's stack, and
 * OnProgress polls the stop token when one can fire. The result counts as completed only when
 * libcurl succeeds and the body stayed within its limit; otherwise the body is dropped.
 */
#include "net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string_view>

#include "base/TextCodec.h"
#include "net/UrlParts.h"

namespace tavio {
namespace {

// Deleters that free the handle and the header list on every return path of Perform.
struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using HeaderList = std::unique_ptr<curl_slist, ListCleanup>;

void InitialiseCurlOnce() {
  static std::once_flag once;
  // curl_global_init must run before any easy handle and must not run twice at once; call_once
  // covers callers on several threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the callbacks fill while the exchange runs.
struct Reception {
  HttpTransferResult* result;
  std::size_t maxBodyBytes;
  bool bodyTooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* context) {
  auto& reception = *static_cast<Reception*>(context);
  const std::size_t bytes = size * count;
  // Compared by subtraction so the sum cannot overflow; Body never exceeds maxBodyBytes, since
  // nothing past it is appended. With a limit of 100, 90 bytes held and a 20-byte chunk, 20 > 10
  // aborts.
  if (bytes > reception.maxBodyBytes - reception.result->Body.size()) {
    reception.bodyTooLarge = true;
    return 0;  // makes libcurl abort the exchange
  }
  reception.result->Body.append(data, bytes);
  return bytes;
}

// Keeps the header block of the last response only: each status line (of a
// redirect, of a "100 Continue") starts the block afresh.
std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* context) {
  auto& headers = static_cast<Reception*>(context)->result->RawHeaders;
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) headers.clear();
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  headers.append(line);
  headers += "\r\n";
  return size * count;
}

// Called by libcurl about once a second even while nothing arrives.
int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::stop_token*>(context)->stop_requested() ? 1 : 0;
}

bool HasHeader(const std::vector<std::string>& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const std::string& line) {
    // Matches the name in any letter case directly followed by a colon: "content-type: x" counts,
    // "Content-Type : x" does not.
    return line.size() > name.size() && line[name.size()] == ':' &&
           EqualsIgnoringAsciiCase(std::string_view(line).substr(0, name.size()), name);
  });
}

bool AppendHeader(HeaderList& list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list.get(), line.c_str());
  if (grown == nullptr) return false;
  // curl_slist_append returns the head, which after the first append is the pointer already owned;
  // releasing first keeps reset from freeing the grown list.
  static_cast<void>(list.release());
  list.reset(grown);
  return true;
}

std::optional<HeaderList> BuildHeaderList(const HttpTransfer& transfer) {
  HeaderList list;
  for (const std::string& line : transfer.Headers) {
    // The explicit length keeps NUL among the bytes searched for; a line with any of them would
    // break the request's line structure, so it is skipped.
    if (line.empty() || line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) continue;
    if (!AppendHeader(list, line)) return std::nullopt;
  }
  // No "Expect: 100-continue" round trip, and no Content-Type nobody asked for.
  if (!AppendHeader(list, "Expect:")) return std::nullopt;
  // A header with nothing after the colon makes libcurl leave out its own header of that name.
  if (!HasHeader(transfer.Headers, "Content-Type") && !AppendHeader(list, "Content-Type:")) return std::nullopt;
  return list;
}

long Seconds(std::chrono::milliseconds duration) {
  // Rounds up to whole seconds, at least 1: 1500 ms gives 2, 0 ms gives 1.
  return std::max<long>(1, static_cast<long>((duration.count() + 999) / 1000));
}

}  // namespace

HttpTransferResult CurlHttpClient::Perform(const HttpTransfer& transfer) const {
  InitialiseCurlOnce();
  HttpTransferResult result;
  EasyHandle easy(curl_easy_init());
  std::optional<HeaderList> headers = BuildHeaderList(transfer);
  if (!easy || !headers) return result;
  CURL* handle = easy.get();
  Reception reception{&result, transfer.MaxBodyBytes};
  const std::string url = EncodeUnsafeUrlBytes(transfer.Url);
  const std::string proxy = transfer.Proxy ? "http://" + *transfer.Proxy : std::string();

  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_DEFAULT_PROTOCOL, "http");
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(url));
  // Header names exactly as the server writes them: HTTP/2 would lower-case them.
  curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, transfer.FollowRedirects ? 1L : 0L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);          // time-outs without signals: safe on any thread
  curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str());  // "" means direct, whatever the environment says
  curl_easy_setopt(handle, CURLOPT_USERAGENT, transfer.UserAgent.c_str());
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers->get());
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfer.ConnectTimeout.count()));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.TotalTimeout.count()));
  // Less than 1 byte per second for the stall time aborts the exchange.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, Seconds(transfer.StallTimeout));
  // Lets libcurl refuse a body whose announced length is over the limit; OnBody catches bodies
  // without one.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.MaxBodyBytes));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reception);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeaderLine);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &reception);
  // A local copy, so the pointer handed to libcurl stays valid for the whole exchange.
  std::stop_token stop = transfer.Stop;
  if (stop.stop_possible()) {
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &stop);
    // libcurl calls the progress function only with this switched off.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  }

  if (transfer.Body) {
    // The size is set first so libcurl copies exactly that many bytes, zero bytes included,
    // instead of measuring with strlen.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.Body->size()));
    curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, transfer.Body->c_str());
    // Any other method, GET included, is sent under its own name with the body.
    if (transfer.Method != "POST") curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, transfer.Method.c_str());
  } else if (transfer.Method == "GET") {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  } else if (transfer.Method == "HEAD") {
    // A HEAD answer has no body: without this curl would wait for the one its length announces.
    curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, transfer.Method.c_str());
  }

  const CURLcode code = curl_easy_perform(handle);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  result.Status = static_cast<int>(status);
  result.Completed = code == CURLE_OK && !reception.bodyTooLarge;
  // Only the body is dropped; RawHeaders keeps whatever arrived.
  if (!result.Completed) result.Body.clear();
  return result;
}

const char* RedirectProtocols(std::string_view url) {
  return EqualsIgnoringAsciiCase(url.substr(0, 8), "https://") ? "https" : "http,https";
}

}  // namespace tavio
