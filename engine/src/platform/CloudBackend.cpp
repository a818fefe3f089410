/*
 * Talks to an HTTPS JSON service for user accounts and stored objects, and remembers one signed-in
 * session per device. Client methods build a body or query and hand it to Call, which adds the
 * headers, sends the request and turns the answer into a Reply for the method's callback to
 * convert. Settings, log hook and session live in one shared State, so Initialize must come before
 * any request. Results arrive through callbacks as a value plus an error text; both empty means
 * that nothing was found or nobody is signed in.
 */
#include "engine/platform/CloudBackend.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Http.h"
#include "engine/services/MainThread.h"
#include "engine/services/Paths.h"

namespace engine {
namespace {

using json = nlohmann::json;

constexpr double kTimeoutSeconds = 15;

struct Session {
    std::string objectId, token;
};

// Everything the client remembers between calls. It is kept in one struct so that ResetForTests
// can put it all back by assigning a fresh one.
struct State {
    CloudSettings settings;
    bool initialized = false;
    CloudBackend::LogHook hook;
    // Copied into each request and compared when its answer arrives; a mismatch means the state
    // was reset in between and the answer is dropped.
    std::uint64_t generation = 0;
    // True once the session file has been looked at, even if it was missing. An empty session then
    // means "nobody" rather than "not read yet".
    bool sessionRead = false;
    std::optional<Session> session;
};

State& TheState() {
    static State state;
    return state;
}

struct Reply {
    // Stays 0 when no HTTP answer came or the request was refused before sending.
    int status = 0;
    json doc;
    std::string error;  // empty when the server answered 2xx with JSON
};

// An installed hook receives messages of every level and replaces the log. Without one, errors and
// warnings go to the log and the debug lines are dropped.
void Say(CloudLogLevel level, const std::string& message) {
    State& s = TheState();
    if (s.hook) {
        s.hook(level, message);
        return;
    }
    switch (level) {
        case CloudLogLevel::Error: Log::Error("cloud backend: " + message); break;
        case CloudLogLevel::Warn: Log::Warn("cloud backend: " + message); break;
        default: break;
    }
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// ---- the remembered session ----

std::optional<Session>& CurrentSession() {
    State& s = TheState();
    if (s.sessionRead) return s.session;
    // Set before reading, so a missing or damaged file is tried once and not on every request.
    s.sessionRead = true;
    s.session.reset();
    const auto text = Files::ReadText(CloudBackend::SessionFile());
    if (!text) return s.session;
    const json doc = json::parse(*text, nullptr, false);
    // The object test must come first because value() throws on other JSON types. The null default
    // makes a missing key fail the string test just as a wrong type does.
    if (doc.is_object() && doc.value("objectId", json()).is_string() && doc.value("sessionToken", json()).is_string())
        s.session = Session{doc["objectId"].get<std::string>(), doc["sessionToken"].get<std::string>()};
    else
        Say(CloudLogLevel::Warn, "the remembered session cannot be read and is forgotten");
    return s.session;
}

// Memory is updated before the file, so a failed write costs only the next start: the user stays
// signed in for this run. Mode 0600 limits the token file to its owner.
void Remember(Session session) {
    State& s = TheState();
    s.sessionRead = true;
    s.session = session;
    const auto file = CloudBackend::SessionFile();
    const json doc = {{"objectId", session.objectId}, {"sessionToken", session.token}};
    if (!Files::CreateDirectories(file.parent_path()) || Files::WriteTextAtomicError(file, doc.dump(), 0600))
        Say(CloudLogLevel::Warn, "the session cannot be remembered on this device");
}

// Leaves sessionRead true, so the next lookup trusts the empty session and does not go back to the
// file. The error code overload keeps a missing file from throwing.
void Forget() {
    State& s = TheState();
    s.sessionRead = true;
    s.session.reset();
    std::error_code ec;
    std::filesystem::remove(CloudBackend::SessionFile(), ec);
}

// ---- requests ----

// Runs done on the main thread with the reply; the path is logged, never a query or a body.
void Call(const std::string& method, const std::string& path, const std::string& query, std::string body,
          bool withSession, std::function<void(const Reply&)> done) {
    State& s = TheState();
    const std::uint64_t generation = s.generation;
    // Reports a refusal by a posted task, so the caller's callback does not run inside the
    // caller's own call. It moves done away and can therefore be used once; each use returns from
    // Call at once.
    auto fail = [&](std::string why) {
        Say(CloudLogLevel::Warn, method + " " + path + ": " + why);
        MainThread::Post([done = std::move(done), why, generation] {
            if (generation != TheState().generation) return;
            Reply r;
            r.error = why;
            done(r);
        });
    };
    if (!s.initialized) return fail("the cloud backend is not set up");
    // Checked before the request is built, because the headers carry the app key and perhaps a
    // session token that must not travel unencrypted.
    if (!StartsWithNoCase(s.settings.server, "https://")) return fail("the cloud backend's address is not https");
    HttpRequest req;
    req.method = method;
    req.url = s.settings.server + path + (query.empty() ? "" : "?" + query);
    req.body = std::move(body);
    req.caFile = s.settings.caFile;
    req.timeoutSeconds = kTimeoutSeconds;
    req.headers = {{"X-App-Id", s.settings.appId}, {"X-App-Key", s.settings.appKey},
                   {"Content-Type", "application/json"}};
    if (withSession) {
        auto& session = CurrentSession();
        if (!session) return fail("no user is signed in");
        req.headers.emplace_back("X-Session-Token", session->token);
    }
    Say(CloudLogLevel::Debug, method + " " + path);
    Http::Send(std::move(req), [done = std::move(done), method, path, generation](const HttpResponse& res) {
        if (generation != TheState().generation) return;
        Reply r;
        r.status = res.status;
        // Without a status there is no body worth parsing, so the transport's own error is passed
        // on.
        if (!res.error.empty() && res.status == 0) {
            r.error = res.error;
        } else {
            r.doc = json::parse(res.body, nullptr, false);
            if (!res.ok()) {
                // An error answer may carry any body. {"error":"name taken"} yields "name taken",
                // while a 500 with HTML or a non-string error yields "the server answered 500".
                const json why = r.doc.is_object() ? r.doc.value("error", json()) : json();
                r.error = why.is_string() ? why.get<std::string>() : "the server answered " + std::to_string(res.status);
            } else if (r.doc.is_discarded()) {
                r.error = "the server's reply cannot be read";
            }
        }
        if (r.error.empty()) Say(CloudLogLevel::Debug, method + " " + path + ": " + std::to_string(res.status));
        else Say(CloudLogLevel::Warn, method + " " + path + ": " + r.error);
        done(r);
    });
}

// Keys that ReadFields leaves out of the free fields, so a session token in a log-in reply does
// not end up there. The filter applies to query results as well as to users.
const std::set<std::string, std::less<>>& ReservedUserKeys() {
    static const std::set<std::string, std::less<>> keys = {"objectId", "username", "email", "sessionToken",
                                                           "password", "createdAt", "updatedAt"};
    return keys;
}

// Missing keys and values that are not strings both give an empty string, so callers test for
// emptiness alone.
std::string TextOf(const json& doc, const char* key) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void ReadFields(const json& doc, CloudFields& fields) {
    for (const auto& [key, value] : doc.items())
        if (!ReservedUserKeys().count(key)) fields.SetJson(key, value.dump());
    // SetJson has marked every loaded name as changed. Without clearing the marks, SaveUser would
    // send back the whole record instead of the later edits.
    fields.ClearChanged();
}

// An object id is required; a missing username or email just stays empty.
std::optional<CloudUser> UserOf(const json& doc) {
    if (!doc.is_object() || TextOf(doc, "objectId").empty()) return std::nullopt;
    CloudUser user;
    user.objectId = TextOf(doc, "objectId");
    user.username = TextOf(doc, "username");
    user.email = TextOf(doc, "email");
    ReadFields(doc, user.fields);
    return user;
}

// A log-in or sign-up reply: the user, whose session becomes this device's.
void SignedIn(const Reply& r, const CloudBackend::UserDone& done) {
    if (!r.error.empty()) return done(std::nullopt, r.error);
    auto user = UserOf(r.doc);
    const std::string token = r.doc.is_object() ? TextOf(r.doc, "sessionToken") : std::string();
    if (!user || token.empty()) return done(std::nullopt, "the server's reply names no user");
    // Stored before the callback runs, so the callback can already make requests that need the
    // session.
    Remember({user->objectId, token});
    done(std::move(user), "");
}

}  // namespace

// ---- fields ----

std::optional<std::string> CloudFields::Text(std::string_view name) const {
    // Strings come back without quotes and other values as their JSON text: "5" and 5 both give 5.
    // Missing, null and unreadable values give nothing.
    auto it = json_.find(name);
    if (it == json_.end()) return std::nullopt;
    const json value = json::parse(it->second, nullptr, false);
    if (value.is_discarded() || value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// Works on the text form, so the boolean true and the string "True" both count, while the number 1
// does not.
bool CloudFields::IsTrue(std::string_view name) const {
    auto text = Text(name);
    if (!text) return false;
    std::string lower = *text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "true";
}

void CloudFields::SetText(const std::string& name, const std::string& value) { SetJson(name, json(value).dump()); }

void CloudFields::SetBool(const std::string& name, bool value) { SetJson(name, value ? "true" : "false"); }

// The text is stored as given and parsed again by Text and SaveUser, so it must already be valid
// JSON. Setting the same value again still marks the name as changed.
void CloudFields::SetJson(const std::string& name, std::string jsonText) {
    json_[name] = std::move(jsonText);
    changed_.insert(name);
}

// ---- the client ----

CloudBackend& CloudBackend::Instance() {
    static CloudBackend backend;
    return backend;
}

void CloudBackend::ResetForTests() {
    State& s = TheState();
    // The counter must survive the reset. A request sent at generation 3 finds 4 afterwards and is
    // ignored; restarting from 0 could let an old answer match again.
    const std::uint64_t next = s.generation + 1;
    s = State{};
    s.generation = next;
}

// Call appends paths that begin with a slash, so trailing slashes are removed here: "host//"
// becomes "host".
void CloudBackend::Initialize(CloudSettings settings) {
    State& s = TheState();
    while (!settings.server.empty() && settings.server.back() == '/') settings.server.pop_back();
    s.settings = std::move(settings);
    s.initialized = true;
}

bool CloudBackend::Initialized() const { return TheState().initialized; }

void CloudBackend::SetLogHook(LogHook hook) { TheState().hook = std::move(hook); }

std::filesystem::path CloudBackend::SessionFile() { return Paths::SaveFolder() / "Platform" / "cloud-session.json"; }

void CloudBackend::LogIn(const std::string& email, const std::string& password, UserDone done) {
    const json body = {{"email", email}, {"password", password}};
    Call("POST", "/v1/login", "", body.dump(), false, [done = std::move(done)](const Reply& r) { SignedIn(r, done); });
}

void CloudBackend::SignUp(const std::string& username, const std::string& password, const std::string& email,
                          UserDone done) {
    const json body = {{"username", username}, {"password", password}, {"email", email}};
    Call("POST", "/v1/users", "", body.dump(), false, [done = std::move(done)](const Reply& r) { SignedIn(r, done); });
}

void CloudBackend::CurrentUser(UserDone done) {
    if (!CurrentSession()) {
        const std::uint64_t generation = TheState().generation;
        // Posted rather than called directly, so done runs later here just as it does after a real
        // request.
        MainThread::Post([done = std::move(done), generation] {
            if (generation == TheState().generation) done(std::nullopt, "");
        });
        return;
    }
    Call("GET", "/v1/users/me", "", "", true, [done = std::move(done)](const Reply& r) {
        // Must precede the general error test, since a 401 also sets r.error. The server no longer
        // accepts the token, so it is forgotten and reported as nobody signed in; other failures
        // keep the session.
        if (r.status == 401) {
            Forget();
            return done(std::nullopt, "");
        }
        if (!r.error.empty()) return done(std::nullopt, r.error);
        auto user = UserOf(r.doc);
        if (!user) return done(std::nullopt, "the server's reply names no user");
        done(std::move(user), "");
    });
}

// Sends the changed fields alone, without username or email. The user is const, so its change
// marks remain after a save, and with no changes an empty object is still sent.
void CloudBackend::SaveUser(const CloudUser& user, Done done) {
    json body = json::object();
    for (const std::string& name : user.fields.Changed()) {
        auto it = user.fields.Json().find(name);
        if (it != user.fields.Json().end()) body[name] = json::parse(it->second, nullptr, false);
    }
    Call("PUT", "/v1/users/" + Http::EncodeQueryValue(user.objectId), "", body.dump(), true,
         [done = std::move(done)](const Reply& r) { done(r.error); });
}

void CloudBackend::QueryFirst(const std::string& className, const std::string& field, const std::string& value,
                              ObjectDone done) {
    // The value is matched as a JSON string: field "code" with value "A1" gives {"code":"A1"},
    // which is then encoded for the URL.
    const json where = {{field, value}};
    const std::string query = "where=" + Http::EncodeQueryValue(where.dump()) + "&limit=1";
    // The token is attached when there is one, so the query also works with nobody signed in
    // instead of failing inside Call.
    Call("GET", "/v1/classes/" + Http::EncodeQueryValue(className), query, "", CurrentSession().has_value(),
         [done = std::move(done)](const Reply& r) {
             if (!r.error.empty()) return done(std::nullopt, r.error);
             const json results = r.doc.is_object() ? r.doc.value("results", json()) : json();
             if (!results.is_array()) return done(std::nullopt, "the server's reply holds no results");
             // No match is a normal outcome, told apart from a failure by the empty error text.
             if (results.empty() || !results[0].is_object()) return done(std::nullopt, "");
             CloudObject object;
             object.objectId = TextOf(results[0], "objectId");
             ReadFields(results[0], object.fields);
             done(std::move(object), "");
         });
}

void CloudBackend::LogOut() { Forget(); }

}  // namespace engine
