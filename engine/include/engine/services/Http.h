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

namespace Http {

// Runs on a worker thread and posts onDone through MainThread::Post.
void Get(HttpRequest req, std::function<void(const HttpResponse&)> onDone);
HttpResponse GetBlocking(const HttpRequest& req);
// Waits until no request is in flight, at most maxSeconds. Callbacks still need a MainThread::Pump.
void WaitIdle(double maxSeconds);

} // namespace Http
} // namespace engine
