#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url = {};                                          // http:// or https:// only
    std::vector<std::pair<std::string, std::string>> headers = {}; // names and values without CR/LF
    double timeoutSeconds = 10;                                    // connect and total; <= 0 means 10
    std::string method = "GET";                                    // GET, POST, PUT or DELETE
    std::string body = {};                                         // sent with POST and PUT
    // A PEM file of the certificates trusted for https instead of the system's (a private service's
    // own authority); empty: the system's. Peers are always verified.
    std::string caFile = {};
};

struct HttpResponse {
    int status = 0; // 0 when no response arrived
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error; // empty when the exchange completed
    bool ok() const;   // completed with a 2xx status
    // First header of that name, compared case-insensitively.
    std::optional<std::string> Header(std::string_view name) const;
};

// Requests carry only what they are given: no stored or system credentials (netrc, proxy
// logins) are added, and no redirect is followed.
namespace Http {

// Runs on a worker thread and posts onDone through MainThread::Post.
void Send(HttpRequest req, std::function<void(const HttpResponse&)> onDone);
HttpResponse SendBlocking(const HttpRequest& req);
// The same as Send and SendBlocking; the names read better for a GET.
inline void Get(HttpRequest req, std::function<void(const HttpResponse&)> onDone) {
    Send(std::move(req), std::move(onDone));
}
HttpResponse GetBlocking(const HttpRequest& req);
// Waits until no request is in flight, at most maxSeconds. Callbacks still need a MainThread::Pump.
void WaitIdle(double maxSeconds);

// Percent-encodes everything but unreserved characters (letters, digits, "-", ".", "_", "~"),
// byte by byte, for a query value.
std::string EncodeQueryValue(std::string_view value);

} // namespace Http
} // namespace engine
