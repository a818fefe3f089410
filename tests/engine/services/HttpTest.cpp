/*
 * Runs the HTTP client against a local server whose handlers echo, delay or fail on request. The
 * fixture listens on its own thread, so the blocking calls can wait in the test thread while the
 * server answers. Handlers count their calls, which lets a test prove that a request was refused
 * before it was sent. Asynchronous results travel another way: a worker finishes the request, the
 * callback is queued, and MainThread::Pump runs it in the test thread. The https test has its own
 * server, since it needs a certificate.
 */
#include "engine/services/Clock.h"
#include "engine/services/Http.h"
#include "engine/services/MainThread.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "support/TestCertificate.h"

#include <algorithm>
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace engine;

namespace {
HttpRequest Req(std::string url, double timeoutSeconds = 10) {
    HttpRequest req;
    req.url = std::move(url);
    req.timeoutSeconds = timeoutSeconds;
    return req;
}
} // namespace

// A server on 127.0.0.1 only, on a port the system picks.
class HttpTest : public ::testing::Test {
protected:
    // Handlers are set before the server starts, and the port is bound before the thread exists,
    // so Url has its port as soon as a test begins.
    void SetUp() override {
        server_.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_header("X-Reply", "yes");
            res.set_content("hello body", "text/plain");
        });
        server_.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits_;
            res.set_content(req.get_header_value("X-Token"), "text/plain");
        });
        server_.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        // What arrived: the method, then the body.
        auto echoBody = [this](const httplib::Request& req, httplib::Response& res) {
            ++hits_;
            res.set_content(req.method + " " + req.body, "text/plain");
        };
        server_.Post("/body", echoBody);
        server_.Put("/body", echoBody);
        server_.Delete("/body", echoBody);
        server_.Get("/body", echoBody);
        // Holds the answer until TearDown releases it or three seconds pass, so a client that gave
        // up early does not leave the server busy for long.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            const double until = Clock::MonotonicSeconds() + 3;
            while (!release_ && Clock::MonotonicSeconds() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks until the server stops, hence the separate thread.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the server to accept work, but at most five seconds, so a failed start cannot
        // hang the test.
        const double until = Clock::MonotonicSeconds() + 5;
        while (!server_.is_running() && Clock::MonotonicSeconds() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Runs callbacks left queued earlier, so they do not count in this test's pump.
        MainThread::Pump();
    }

    // The order matters: first let slow handlers finish, then wait for open requests, then deliver
    // their callbacks, and stop the server last. The thread must be joined before it is destroyed,
    // or the program terminates; it is not joinable if binding failed in SetUp.
    void TearDown() override {
        release_ = true;
        Http::WaitIdle(5);
        MainThread::Pump();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Written by server threads and read by the test, like release_, so both are atomic.
    std::atomic<int> hits_{0};
    std::atomic<bool> release_{false};
};

TEST_F(HttpTest, BlockingGetReturnsStatusBodyAndHeaders) {
    const HttpResponse res = Http::GetBlocking(Req(Url("/hello")));
    EXPECT_TRUE(res.ok()) << res.error;
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, "hello body");
    EXPECT_EQ(res.Header("x-reply"), "yes");
    // Header names match whatever their case; the server sent X-Reply.
    EXPECT_EQ(res.Header("X-REPLY"), "yes");
    EXPECT_EQ(res.Header("Content-Type"), "text/plain");
    EXPECT_EQ(res.Header("X-Absent"), std::nullopt);
}

TEST_F(HttpTest, ErrorStatusIsReportedButNotOk) {
    const HttpResponse res = Http::GetBlocking(Req(Url("/missing")));
    EXPECT_EQ(res.status, 404);
    EXPECT_EQ(res.body, "no such thing");
    // A 404 is a complete answer, so error stays empty and ok() fails on the status alone.
    EXPECT_TRUE(res.error.empty());
    EXPECT_FALSE(res.ok());
}

TEST_F(HttpTest, RequestHeadersAreSent) {
    HttpRequest req{Url("/echo"), {{"X-Token", "abc 123"}}};
    EXPECT_EQ(Http::GetBlocking(req).body, "abc 123");
}

TEST_F(HttpTest, TimeoutEndsASlowRequest) {
    // The client gives up after 0.2 s while the handler waits up to 3 s. The 2 s bound below lies
    // between them, so waiting for the full answer would fail the test.
    const HttpRequest req = Req(Url("/slow"), 0.2);
    const double start = Clock::MonotonicSeconds();
    const HttpResponse res = Http::GetBlocking(req);
    EXPECT_LT(Clock::MonotonicSeconds() - start, 2.0);
    EXPECT_FALSE(res.ok());
    EXPECT_FALSE(res.error.empty());
    // Status 0 means that no answer arrived.
    EXPECT_EQ(res.status, 0);
}

TEST_F(HttpTest, RefusedPortGivesAnError) {
    // A socket bound but not listening holds the port so that nobody answers on it.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroed, so the port is 0 and the system picks a free one; getsockname then reads back which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // The port is stored in network byte order, so ntohs turns it back before it goes into the
    // URL.
    const HttpResponse res = Http::GetBlocking(Req("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", 2));
    ::close(fd);
    EXPECT_FALSE(res.ok());
    EXPECT_EQ(res.status, 0);
    EXPECT_FALSE(res.error.empty());
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreRequested) {
    // The refused schemes point at the running server, so a request sent despite the scheme could
    // reach it and raise the count.
    const std::string hostPath = "127.0.0.1:" + std::to_string(port_) + "/hello";
    for (const std::string& url : std::vector<std::string>{"ftp://" + hostPath, "file:///etc/hostname", "gopher://" + hostPath, hostPath,
                                   std::string("")}) {
        const HttpResponse res = Http::GetBlocking(Req(url));
        EXPECT_FALSE(res.ok()) << url;
        EXPECT_FALSE(res.error.empty()) << url;
        EXPECT_TRUE(res.body.empty()) << url;
    }
    EXPECT_TRUE(Http::GetBlocking(Req("HTTP://" + hostPath)).ok()); // schemes ignore case
    // The one hit belongs to the upper-case HTTP URL.
    EXPECT_EQ(hits_, 1);
}

TEST_F(HttpTest, HeaderWithLineBreakIsRefusedWithoutARequest) {
    // Sent as it is, the value would end its own header and start a second one, X-Other.
    HttpRequest req{Url("/echo"), {{"X-Token", "a\r\nX-Other: b"}}};
    const HttpResponse res = Http::GetBlocking(req);
    EXPECT_FALSE(res.ok());
    EXPECT_FALSE(res.error.empty());
    EXPECT_EQ(hits_, 0);
}

TEST_F(HttpTest, AsyncGetDeliversOnTheMainThreadAtPump) {
    const auto mainId = std::this_thread::get_id();
    // Callbacks fill these by reference and without a lock. That works because they run inside
    // Pump on this thread, while the variables are still in scope.
    std::vector<std::string> bodies;
    std::vector<int> statuses;
    bool onMain = true;
    for (const char* path : {"/hello", "/missing"})
        Http::Get(Req(Url(path)), [&](const HttpResponse& res) {
            bodies.push_back(res.body);
            statuses.push_back(res.status);
            onMain = onMain && std::this_thread::get_id() == mainId;
        });
    // A refused URL is reported through the callback too; 0 marks that it carried an error, -1
    // that it did not.
    Http::Get(Req("ftp://127.0.0.1/"), [&](const HttpResponse& res) { statuses.push_back(res.error.empty() ? -1 : 0); });
    // Waits for the requests to finish, which queues their callbacks but does not run them.
    Http::WaitIdle(5);
    EXPECT_TRUE(bodies.empty()); // nothing runs before the pump
    EXPECT_EQ(MainThread::Pump(), 3);
    // Requests may finish in any order, so both lists are sorted before the comparison.
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, (std::vector<int>{0, 200, 404}));
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{"hello body", "no such thing"}));
    EXPECT_TRUE(onMain);
}

TEST_F(HttpTest, MethodAndBodyReachTheServer) {
    struct Case {
        const char* method;
        const char* body;
        const char* arrives;
    } cases[] = {
        {"GET", "", "GET "},
        {"POST", "{\"a\": 1}", "POST {\"a\": 1}"},
        {"POST", "", "POST "},
        {"PUT", "x=1&y=\u00e9", "PUT x=1&y=\u00e9"},
        {"DELETE", "", "DELETE "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        HttpRequest req = Req(Url("/body"));
        req.method = c.method;
        req.body = c.body;
        const HttpResponse res = Http::SendBlocking(req);
        EXPECT_TRUE(res.ok()) << res.error;
        EXPECT_EQ(res.body, c.arrives);
    }
    HttpRequest odd = Req(Url("/body"));
    odd.method = "TRACE";
    EXPECT_FALSE(Http::SendBlocking(odd).error.empty());
    // The five hits are the five cases above; TRACE adds none.
    EXPECT_EQ(hits_, 5) << "an unknown method is refused without a request";
}

TEST(HttpQueryTest, QueryValuesArePercentEncodedByteByByte) {
    struct Case {
        const char* value;
        const char* encoded;
    } cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"\u5f20\u4e09", "%E5%BC%A0%E4%B8%89"},
        {"11010119900101123X", "11010119900101123X"},
        {"{\"k\":\"v\"}", "%7B%22k%22%3A%22v%22%7D"},
        {"/?#%+", "%2F%3F%23%25%2B"},
    };
    for (const Case& c : cases) EXPECT_EQ(Http::EncodeQueryValue(c.value), c.encoded) << c.value;
}

// An https server with a throwaway certificate: trusted when the request names it, refused when
// only the system's authorities are trusted.
TEST(HttpsTest, ThePeersCertificateIsCheckedAgainstTheTrustedAuthorities) {
    TempDir dir;
    std::string why;
    ASSERT_TRUE(WriteTestCertificate(dir / "cert.pem", dir / "key.pem", &why)) << why;
    httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // Uses the local server by reference, so it has to be joined before the server goes out of
    // scope.
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    HttpRequest req = Req("https://127.0.0.1:" + std::to_string(port) + "/hello", 5);
    // The first attempt names no authority, so the handshake fails before any HTTP answer and the
    // status stays 0.
    const HttpResponse untrusted = Http::SendBlocking(req);
    EXPECT_FALSE(untrusted.ok());
    EXPECT_EQ(untrusted.status, 0);
    EXPECT_FALSE(untrusted.error.empty());

    // The same request now names the server's certificate as its authority; nothing else changes,
    // so the trust setting alone decides the outcome.
    req.caFile = (dir / "cert.pem").string();
    const HttpResponse trusted = Http::SendBlocking(req);
    EXPECT_TRUE(trusted.ok()) << trusted.error;
    EXPECT_EQ(trusted.body, "secure");

    // Stopping makes listen_after_bind return; without it the join would wait forever.
    server.stop();
    thread.join();
}
