#include "support/LocalServices.h"

#include <httplib.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/services/Clock.h"
#include "support/TestCertificate.h"

using json = nlohmann::json;

namespace {

struct User {
    std::string objectId, email, username, password;
    json fields = json::object();
};

// An answer or delay planned for requests whose path begins with the prefix; times counts the
// requests it still applies to.
struct Scripted {
    std::string prefix;
    int status = 0;  // 0: a delay
    std::string body;
    double seconds = 0;
    int times = 1;
};

// Gives two characters per byte, so RandomHex(12) is 24 characters long. Being plain hex, an
// objectId made here fits the \w+ of the user route.
std::string RandomHex(int bytes) {
    static const char* const kHex = "0123456789abcdef";
    std::random_device rd;
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const unsigned b = rd() & 0xff;
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

// Weighs the 17 digits, sums them and uses the remainder by 11 as an index into the table of check
// characters. For 11010120000101123 the sum is 65, 65 % 11 is 10, and the character at index 10 is
// 2. Remainder 2 gives a capital X. The caller must pass at least 17 characters, all digits.
char CheckDigit(const std::string& first17) {
    static const int kWeights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) sum += (first17[i] - '0') * kWeights[i];
    return "10X98765432"[sum % 11];
}

// The length and digit tests come first because CheckDigit indexes and subtracts without checking.
// The last character must match exactly, so a small x is refused. The birthday inside the number
// is not examined.
bool WellFormedCard(const std::string& no) {
    if (no.size() != 18) return false;
    for (size_t i = 0; i < 17; ++i)
        if (no[i] < '0' || no[i] > '9') return false;
    return CheckDigit(no.substr(0, 17)) == no[17];
}

// Monday 1 .. Sunday 7 of a yyyyMMdd day.
int WeekDayOf(int day) {
    // For 20240101 the divisions give year 124 (counted from 1900), month 0 and day 1; mktime then
    // fills in tm_wday, here 1 for Monday. Noon keeps a daylight saving shift of an hour from
    // moving the result to a neighbouring day.
    std::tm tm{};
    tm.tm_year = day / 10000 - 1900;
    tm.tm_mon = day / 100 % 100 - 1;
    tm.tm_mday = day % 100;
    tm.tm_hour = 12;
    std::mktime(&tm);
    // The C library counts Sunday as 0, while the callers expect it as 7, after Saturday.
    return tm.tm_wday == 0 ? 7 : tm.tm_wday;
}

void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, int code, const std::string& why) {
    Reply(res, status, {{"code", code}, {"error", why}});
}

}  // namespace

struct LocalServices::Impl {
    httplib::SSLServer server;
    std::thread thread;
    int port = 0;

    // Guards the members below: the server runs its handlers on its own threads while the test
    // reads and changes the same data.
    mutable std::mutex mutex;
    std::vector<User> users;
    std::map<std::string, std::string> sessions;  // token -> objectId
    std::map<std::string, json> records;          // email -> Record object
    std::vector<std::pair<std::string, std::string>> refused;
    std::map<int, std::string> holidays;
    std::optional<std::chrono::system_clock::time_point> now;
    std::vector<Scripted> scripted;
    std::vector<Request> requests;

    Impl(const std::filesystem::path& cert, const std::filesystem::path& key)
        : server(cert.c_str(), key.c_str()) {}

    // The pointer leads into the users vector, so it holds only while the mutex is held and no
    // user is added. Of two users with the same e-mail the first is found.
    User* FindUser(const std::string& email) {
        for (auto& u : users)
            if (u.email == email) return &u;
        return nullptr;
    }
    // Goes from token to objectId to user. A request without the header reads as an empty token,
    // which is not in the map, so it gives null like an unknown one. The caller holds the mutex.
    User* SessionUser(const httplib::Request& req) {
        auto it = sessions.find(req.get_header_value("X-Session-Token"));
        if (it == sessions.end()) return nullptr;
        for (auto& u : users)
            if (u.objectId == it->second) return &u;
        return nullptr;
    }
    json UserJson(const User& u, bool withSession) {
        // Starts from the free fields and sets the identity afterwards, so a stored field named
        // objectId, username or email cannot replace the real one in the reply.
        json doc = u.fields;
        doc["objectId"] = u.objectId;
        doc["username"] = u.username;
        doc["email"] = u.email;
        if (withSession) {
            // Each call with a session adds a token and leaves earlier ones valid, so one user can
            // be logged in several times over. As this changes sessions, the caller must hold the
            // mutex.
            const std::string token = RandomHex(16);
            sessions[token] = u.objectId;
            doc["sessionToken"] = token;
        }
        return doc;
    }
    bool AppKnown(const httplib::Request& req) {
        return req.get_header_value("X-App-Id") == kAppId && req.get_header_value("X-App-Key") == kAppKey;
    }
    bool CodeKnown(const httplib::Request& req) {
        return req.get_header_value("Authorization") == std::string("APPCODE ") + kAppCode;
    }

    // Logs the request and plays a scripted answer; true when the answer was given.
    bool Before(const httplib::Request& req, httplib::Response& res) {
        std::optional<Scripted> hit;
        {
            // The lock lasts for this block only. Handlers take the same non-recursive mutex after
            // Before returns, so calling Before with it held would deadlock, and a delay slept
            // under it would hold up the other requests.
            std::lock_guard lock(mutex);
            std::string query;
            for (const auto& [k, v] : req.params) query += (query.empty() ? "" : "&") + k + "=" + v;
            // Logged before any key is checked, so refused requests show up in Requests() as well.
            requests.push_back({req.method, req.path, query, req.get_header_value("Authorization")});
            // The earliest entry that fits wins, and one entry at most is used per request. The
            // match is by prefix: /v1/users also catches /v1/users/me.
            for (auto it = scripted.begin(); it != scripted.end(); ++it)
                if (req.path.rfind(it->prefix, 0) == 0) {
                    // Copied, because the entry may be erased on the next line while its answer is
                    // still needed. With times 2 the first hit leaves 1 and the second erases it;
                    // a count of 0 or less still plays once.
                    hit = *it;
                    if (--it->times <= 0) scripted.erase(it);
                    break;
                }
        }
        if (!hit) return false;
        if (hit->status == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(hit->seconds));
            // After a delay the route goes on to give its normal answer.
            return false;
        }
        res.status = hit->status;
        res.set_content(hit->body, "application/json");
        return true;
    }

    // The handlers capture this, so the Impl must stay at its address and outlive the server
    // thread. Each calls Before first and takes the mutex only afterwards.
    void Routes() {
        server.Post("/v1/login", [this](const httplib::Request& req, httplib::Response& res) {
            if (Before(req, res)) return;
            std::lock_guard lock(mutex);
            if (!AppKnown(req)) return Refuse(res, 401, 1, "unknown application");
            // With exceptions turned off, malformed text parses to a discarded value, which is not
            // an object and so falls into the refusal below.
            const json body = json::parse(req.body, nullptr, false);
            if (!body.is_object()) return Refuse(res, 400, 107, "malformed request");
            User* u = FindUser(body.value("email", ""));
            if (!u || u->password != body.value("password", "")) return Refuse(res, 400, 210, "wrong e-mail or password");
            Reply(res, 200, UserJson(*u, true));
        });
        server.Post("/v1/users", [this](const httplib::Request& req, httplib::Response& res) {
            if (Before(req, res)) return;
            std::lock_guard lock(mutex);
            if (!AppKnown(req)) return Refuse(res, 401, 1, "unknown application");
            const json body = json::parse(req.body, nullptr, false);
            if (!body.is_object() || body.value("email", "").empty() || body.value("password", "").empty())
                return Refuse(res, 400, 107, "malformed request");
            if (FindUser(body.value("email", ""))) return Refuse(res, 400, 203, "this e-mail is taken");
            // Signing up also logs the user in: the reply carries a session token, as after a
            // login.
            users.push_back({RandomHex(12), body.value("email", ""), body.value("username", ""), body.value("password", "")});
            Reply(res, 201, UserJson(users.back(), true));
        });
        server.Get("/v1/users/me", [this](const httplib::Request& req, httplib::Response& res) {
            if (Before(req, res)) return;
            std::lock_guard lock(mutex);
            if (!AppKnown(req)) return Refuse(res, 401, 1, "unknown application");
            User* u = SessionUser(req);
            if (!u) return Refuse(res, 401, 211, "no such session");
            Reply(res, 200, UserJson(*u, false));
        });
        server.Put(R"(/v1/users/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            if (Before(req, res)) return;
            std::lock_guard lock(mutex);
            if (!AppKnown(req)) return Refuse(res, 401, 1, "unknown application");
            User* u = SessionUser(req);
            // A missing session and a session of another user get the same 403 answer.
            if (!u || u->objectId != req.matches[1].str()) return Refuse(res, 403, 206, "not this session's user");
            const json body = json::parse(req.body, nullptr, false);
            if (!body.is_object()) return Refuse(res, 400, 107, "malformed request");
            // Merges by top-level key: a value sent replaces the old one whole, and keys not sent
            // stay. The e-mail and password used for login are separate members and do not change
            // here.
            for (const auto& [k, v] : body.items()) u->fields[k] = v;
            Reply(res, 200, json::object());
        });
        server.Get(R"(/v1/classes/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            if (Before(req, res)) return;
            std::lock_guard lock(mutex);
            if (!AppKnown(req)) return Refuse(res, 401, 1, "unknown application");
            const json where = json::parse(req.get_param_value("where"), nullptr, false);
            json results = json::array();
            // Another class, or a filter without UserName, gets status 200 with an empty list, not
            // an error. Records are kept by e-mail, so there is at most one result.
            if (req.matches[1].str() == "Record" && where.is_object() && where.contains("UserName")) {
                auto it = records.find(where["UserName"].is_string() ? where["UserName"].get<std::string>() : "");
                if (it != records.end()) results.push_back(it->second);
            }
            Reply(res, 200, {{"results", results}});
        });
        server.Get("/nidCard", [this](const httplib::Request& req, httplib::Response& res) {
            if (Before(req, res)) return;
            std::lock_guard lock(mutex);
            if (!CodeKnown(req)) return Refuse(res, 401, 1, "unknown application code");
            const std::string no = req.get_param_value("idCard"), name = req.get_param_value("name");
            bool match = WellFormedCard(no) && !name.empty();
            // A refused pair overrides a well-formed number, but only when name and number both
            // agree; the same number under another name still matches.
            for (const auto& [n, c] : refused)
                if (n == name && c == no) match = false;
            Reply(res, 200, {{"status", match ? "01" : "02"}, {"msg", match ? "一致" : "不一致"}, {"idCard", no},
                             {"name", name}, {"traceId", RandomHex(8)}});
        });
        server.Get("/holiday/search", [this](const httplib::Request& req, httplib::Response& res) {
            if (Before(req, res)) return;
            std::lock_guard lock(mutex);
            if (!CodeKnown(req)) return Refuse(res, 401, 1, "unknown application code");
            const std::string text = req.get_param_value("day");
            int day = 0;
            try {
                day = std::stoi(text);
            } catch (const std::exception&) {
                return Reply(res, 200, {{"msg", "bad day"}, {"success", false}, {"code", 0}});
            }
            // A reply set by the test goes out word for word and takes precedence over the
            // computed one, so it can also play a malformed answer.
            if (auto it = holidays.find(day); it != holidays.end()) {
                res.status = 200;
                res.set_content(it->second, "application/json");
                return;
            }
            const int weekDay = WeekDayOf(day);
            // Without a set reply a day is judged by its weekday alone: 20240101, a Monday, gets
            // weekDay 1 and type 0, while a Saturday or Sunday gets type 1.
            const json data = {{"orderNo", RandomHex(8)}, {"holiday", ""}, {"ret_code", "0"}, {"weekDay", weekDay},
                               {"cn", ""}, {"holiday_remark", ""}, {"en", ""}, {"day", text},
                               {"type", weekDay >= 6 ? "1" : "0"}, {"end", ""}, {"begin", ""}};
            Reply(res, 200, {{"msg", "ok"}, {"success", true}, {"code", 1}, {"data", data}});
        });
        server.Get("/date", [this](const httplib::Request& req, httplib::Response& res) {
            if (Before(req, res)) return;
            std::lock_guard lock(mutex);
            // A time given by SetNow stands still: each request gets the same Date until it is set
            // again. Unlike the other routes, this one asks for no key.
            const auto at = now.value_or(std::chrono::system_clock::now());
            res.set_header("Date", engine::Clock::FormatUtc(at, "%a, %d %b %Y %H:%M:%S GMT"));
            res.set_content("ok", "text/plain");
        });
    }
};

LocalServices::LocalServices(std::filesystem::path folder) : folder_(std::move(folder)) {}

LocalServices::~LocalServices() { Stop(); }

// Port 0 takes any free port. A running server must be stopped before another Start, since
// replacing an Impl whose thread is not joined ends the program.
bool LocalServices::Start(int port) {
    std::filesystem::create_directories(folder_);
    const auto key = folder_ / "services-key.pem";
    // The certificate files must exist before the Impl is made, because the server's constructor
    // loads them.
    if (!WriteTestCertificate(CaFile(), key, &error_)) return false;
    impl_ = std::make_unique<Impl>(CaFile(), key);
    if (!impl_->server.is_valid()) {
        error_ = "the server does not take the certificate";
        return false;
    }
    impl_->Routes();
    // Binding happens here and not on the thread, so the port is known, and a failure can be
    // reported, before Start returns.
    impl_->port = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1") : (impl_->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (impl_->port <= 0) {
        error_ = "cannot listen on 127.0.0.1";
        return false;
    }
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // Waits up to five seconds for the thread to reach its listening loop, so true means that the
    // server is running.
    const double until = engine::Clock::MonotonicSeconds() + 5;
    while (!impl_->server.is_running() && engine::Clock::MonotonicSeconds() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return impl_->server.is_running();
}

void LocalServices::Stop() {
    if (!impl_) return;
    impl_->server.stop();
    // The thread uses the server inside impl_, so it must have ended before the reset. A second
    // Stop, or one without a Start, returns at the top.
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_.reset();
}

std::string LocalServices::Url() const { return "https://127.0.0.1:" + std::to_string(impl_ ? impl_->port : 0); }

std::filesystem::path LocalServices::CaFile() const { return folder_ / "services-cert.pem"; }

// Call it after Start: before that Url() gives port 0. The keys written are the same constants
// that AppKnown and CodeKnown compare with, so a client using this file is let in.
void LocalServices::WriteSettings(const std::filesystem::path& file) const {
    const json doc = {
        {"cloud", {{"appId", kAppId}, {"appKey", kAppKey}, {"server", Url()}}},
        {"store", {{"clientId", kStoreClientId}, {"clientToken", kStoreClientToken}, {"publicKey", kStorePublicKey}}},
        {"lookup", {{"appCode", kAppCode}, {"idCardServer", Url()}, {"holidayServer", Url()}}},
        {"networkDate", {{"url", Url() + "/date"}}},
        {"trustedCertificates", CaFile().string()}};
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << doc.dump(2);
}

void LocalServices::AddUser(const std::string& email, const std::string& password,
                            const std::map<std::string, std::string>& fields) {
    std::lock_guard lock(impl_->mutex);
    User u{RandomHex(12), email, email, password};
    // Each value is JSON text, so a string needs its own quotes: "abc" with quotes is a string,
    // abc without them throws and the user is not added.
    for (const auto& [k, v] : fields) u.fields[k] = json::parse(v);
    impl_->users.push_back(std::move(u));
}

std::optional<std::string> LocalServices::UserField(const std::string& email, const std::string& name) const {
    std::lock_guard lock(impl_->mutex);
    for (const auto& u : impl_->users)
        if (u.email == email && u.fields.contains(name)) return u.fields[name].dump();
    return std::nullopt;
}

bool LocalServices::HasUser(const std::string& email) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->FindUser(email) != nullptr;
}

// The users stay, so they can log in again; only the tokens handed out so far stop working.
void LocalServices::EndSessions() {
    std::lock_guard lock(impl_->mutex);
    impl_->sessions.clear();
}

void LocalServices::SetRecord(const std::string& email, std::optional<std::string> gameProcess,
                              std::optional<std::string> playingRecord, std::optional<std::string> config) {
    std::lock_guard lock(impl_->mutex);
    // Builds a new record with a new objectId and replaces the old one whole, so a model left out
    // here is absent afterwards even if it was set before. The models are stored as strings and
    // not parsed.
    json r = {{"objectId", RandomHex(12)}, {"UserName", email}};
    if (gameProcess) r["GameProcessModel"] = *gameProcess;
    if (playingRecord) r["PlayingRecordModel"] = *playingRecord;
    if (config) r["ConfigModel"] = *config;
    impl_->records[email] = r;
}

void LocalServices::RefusePerson(const std::string& name, const std::string& cardNo) {
    std::lock_guard lock(impl_->mutex);
    impl_->refused.emplace_back(name, cardNo);
}

void LocalServices::SetHolidayReply(int dayNumber, const std::string& jsonBody) {
    std::lock_guard lock(impl_->mutex);
    impl_->holidays[dayNumber] = jsonBody;
}

void LocalServices::SetNow(std::chrono::system_clock::time_point now) {
    std::lock_guard lock(impl_->mutex);
    impl_->now = now;
}

void LocalServices::FailNext(const std::string& pathPrefix, int status, const std::string& body, int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripted.push_back({pathPrefix, status, body, 0, times});
}

void LocalServices::DelayNext(const std::string& pathPrefix, double seconds, int times) {
    std::lock_guard lock(impl_->mutex);
    // Status 0 marks the entry as a delay, which is why its body stays empty.
    impl_->scripted.push_back({pathPrefix, 0, "", seconds, times});
}

std::vector<LocalServices::Request> LocalServices::Requests() const {
    // Returns a copy made under the lock, so the caller can walk through it while further requests
    // arrive.
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::string LocalServices::CardNumber(int birthDayNumber) {
    // The day must have eight digits, as in 20000101, to make up the 17 that CheckDigit reads;
    // that day gives 110101200001011232. The same birthday gives the same number each time.
    const std::string first = "110101" + std::to_string(birthDayNumber) + "123";
    return first + CheckDigit(first);
}
