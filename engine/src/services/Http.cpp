/*
 * Runs HTTP requests through libcurl, either on the calling thread or on a thread of its own whose
 * result goes to the main-thread queue. Both ways meet in SendBlocking, which checks the method,
 * scheme and headers before it creates a curl handle. One Workers object, built on first use, sets
 * curl up, counts the requests in flight and, through the progress callback, cuts transfers short
 * at exit. A callback given to Send runs only when that queue is pumped, so WaitIdle can return
 * before it has run.
 */
#include "engine/services/Http.h"

#include "engine/services/MainThread.h"
#include "engine/services/Text.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

bool HasAllowedScheme(std::string_view url) {
    const size_t at = url.find("://");
    if (at == std::string_view::npos) return false;
    const auto scheme = url.substr(0, at);
    return EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https");
}

// A line break inside a header would end it early and let the rest pass as another header.
bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Owns the request threads; its destruction (at exit) aborts transfers in flight and joins them.
class Workers {
public:
    Workers() {
        // Touch the main-thread queue first so it is destroyed after us: late results post into it.
        MainThread::Pending();
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }

    ~Workers() {
        // Set before the joins, so that OnProgress aborts running transfers and a join need not
        // wait out a whole timeout.
        stopping_.store(true);
        std::vector<Worker> all;
        {
            std::lock_guard lock(mutex_);
            // The threads are joined without the mutex, because each still has to take it in
            // Finish; joining under it would deadlock.
            all.swap(workers_);
        }
        for (auto& w : all)
            if (w.thread.joinable()) w.thread.join();
        curl_global_cleanup();
    }

    bool Stopping() const { return stopping_.load(); }

    void Start(HttpRequest req, std::function<void(const HttpResponse&)> onDone) {
        std::lock_guard lock(mutex_);
        Reap();
        auto done = std::make_shared<std::atomic<bool>>(false);
        // Counted before the thread exists, so its Finish always has a count to take away.
        ++inFlight_;
        try {
            std::thread t([this, done, req = std::move(req), onDone = std::move(onDone)]() mutable {
                HttpResponse res = Http::SendBlocking(req);
                // Once shutdown has begun the result is dropped, not posted.
                if (onDone && !Stopping())
                    MainThread::Post([onDone = std::move(onDone), res = std::move(res)] { onDone(res); });
                // The order matters. Posting comes before Finish, so a count of zero means the
                // results are already queued. The done flag comes after Finish has released the
                // mutex, so Reap can join this thread while holding it.
                Finish();
                done->store(true);
            });
            workers_.push_back({std::move(t), std::move(done)});
        } catch (const std::system_error&) {
            --inFlight_;
            HttpResponse res;
            res.error = "could not start a request thread";
            if (onDone) MainThread::Post([onDone = std::move(onDone), res] { onDone(res); });
        }
    }

    // Waits until no request is in flight or the time is up, without telling the caller which. A
    // negative limit counts as zero. The wait releases the mutex, which lets the threads reach
    // Finish.
    void WaitIdle(double maxSeconds) {
        std::unique_lock lock(mutex_);
        const auto wait = std::chrono::duration<double>(std::max(0.0, maxSeconds));
        idle_.wait_for(lock, wait, [this] { return inFlight_ == 0; });
        Reap();
    }

private:
    struct Worker {
        std::thread thread;
        // Shared with the thread, so the flag keeps its address when the vector moves its entries.
        std::shared_ptr<std::atomic<bool>> done;
    };

    void Finish() {
        std::lock_guard lock(mutex_);
        if (--inFlight_ == 0) idle_.notify_all();
    }

    // Joins finished threads; called with mutex_ held.
    void Reap() {
        // The join must happen inside the predicate: remove_if moves later entries over the
        // finished ones, and assigning over a thread that is still joinable ends the program.
        auto finished = [](Worker& w) {
            if (!w.done->load()) return false;
            w.thread.join();
            return true;
        };
        workers_.erase(std::remove_if(workers_.begin(), workers_.end(), finished), workers_.end());
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<Worker> workers_;
    // Guarded by mutex_.
    int inFlight_ = 0;
    // Atomic because transfers read it from the progress callback without the mutex.
    std::atomic<bool> stopping_{false};
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

// Called once per chunk, so the body grows piece by piece. Returning any other count than the one
// received would make curl fail the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Gets one header line per call and splits it at the first colon, so "Host: a:80" gives "Host" and
// "a:80". Trim also takes off the line ending, and the blank line that closes the headers has no
// colon and is skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        headers->clear(); // a new response (after an interim 1xx) starts its own header list
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        headers->emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

int OnProgress(void* workers, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Workers*>(workers)->Stopping() ? 1 : 0; // non-zero aborts the transfer at shutdown
}

} // namespace

// A 3xx answer is not ok; redirects are not followed, so the caller sees it as it came.
bool HttpResponse::ok() const { return error.empty() && status >= 200 && status < 300; }

// Names match without regard to case, and the first match wins when a header is repeated.
std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsNoCase(key, name)) return value;
    return std::nullopt;
}

namespace Http {

HttpResponse GetBlocking(const HttpRequest& req) { return SendBlocking(req); }

HttpResponse SendBlocking(const HttpRequest& req) {
    HttpResponse res;
    // Methods are compared exactly, so "post" is refused. A body set on a GET or DELETE is not
    // sent.
    const bool withBody = req.method == "POST" || req.method == "PUT";
    if (!withBody && req.method != "GET" && req.method != "DELETE") {
        res.error = "unsupported request method";
        return res;
    }
    if (!HasAllowedScheme(req.url)) {
        res.error = "only http and https URLs are allowed";
        return res;
    }
    for (const auto& [name, value] : req.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            res.error = "invalid request header";
            return res;
        }
    }
    Workers& workers = TheWorkers(); // curl_global_init, once

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        res.error = "could not create a request";
        return res;
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : req.headers)
        // "Name;" is curl's way to send a header with an empty value.
        list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(list, &curl_slist_free_all);

    double seconds = req.timeoutSeconds;
    // Written as a negation so that NaN gets the default too, along with zero and negative values.
    if (!(seconds > 0)) seconds = 10;
    // Rounded up because curl takes a timeout of 0 as no limit: 0.0004 s becomes 1 ms. The cap of
    // one day keeps the product within a long.
    const long ms = static_cast<long>(std::ceil(std::min(seconds, 86400.0) * 1000.0));
    char errbuf[CURL_ERROR_SIZE] = {};

    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for timeouts, which would not work with several request
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &res.body);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &res.headers);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &workers);
    // curl calls the progress function only when this is 0; without it, shutdown could not abort a
    // transfer.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(h, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host being contacted.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!req.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, req.caFile.c_str());
    if (withBody) {
        // curl keeps the pointer and copies nothing, so req must stay unchanged until the transfer
        // ends. The explicit size lets the body hold zero bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, req.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    }
    // PUT goes out as a POST with another verb, and DELETE as a GET with another verb.
    if (req.method != "GET" && req.method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, req.method.c_str());

    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    res.status = static_cast<int>(status);
    // Only transport failures set error; a 404 leaves it empty and shows in status. After a
    // failure, body and headers may hold what arrived before it.
    if (code != CURLE_OK) res.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
    return res;
}

void Send(HttpRequest req, std::function<void(const HttpResponse&)> onDone) {
    TheWorkers().Start(std::move(req), std::move(onDone));
}

// Works byte by byte, so UTF-8 text gets one escape per byte: "a b" gives "a%20b" and "é" gives
// "%C3%A9".
std::string EncodeQueryValue(std::string_view value) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : value) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

void WaitIdle(double maxSeconds) { TheWorkers().WaitIdle(maxSeconds); }

} // namespace Http
} // namespace engine
