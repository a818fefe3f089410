#pragma once
// The client of the cloud backend that keeps the players of the cloud-account edition: users with
// custom fields, and objects of named classes. It speaks JSON over HTTPS to the server of its
// settings (every request carries "X-App-Id" and "X-App-Key", and "X-Session-Token" once signed in):
//   POST /v1/login             {"email", "password"}             -> the user
//   POST /v1/users             {"username", "password", "email"} -> the new user
//   GET  /v1/users/me                                            -> the session's user (401: none)
//   PUT  /v1/users/<objectId>  {field: value, ...}               -> {}
//   GET  /v1/classes/<class>?where={"<field>":"<value>"}&limit=1 -> {"results": [object, ...]}
// A user is {"objectId", "username", "email", "sessionToken", custom fields...}; a refusal is a
// 4xx or 5xx reply {"code": n, "error": "why"}.
// The client remembers the signed-in user across starts by its session (never the password) in a
// file of the save folder that only its owner may read; field values are never written locally.
// Results arrive later on the main thread. Nothing it logs carries a value that was sent.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// The custom fields of a user or an object, each kept as the JSON text of its value.
class CloudFields {
public:
    // The value as text: a string as it stands, a boolean or number as written; nothing when the
    // field is absent or null.
    std::optional<std::string> Text(std::string_view name) const;
    // The value is the boolean true, or a text reading "true" in any case.
    bool IsTrue(std::string_view name) const;
    bool Has(std::string_view name) const { return json_.find(name) != json_.end(); }
    void SetText(const std::string& name, const std::string& value);
    void SetBool(const std::string& name, bool value);
    // Sets a value from its JSON text (the client reading a reply).
    void SetJson(const std::string& name, std::string jsonText);
    // Name to JSON text of every field, and the names set since the value was read.
    const std::map<std::string, std::string, std::less<>>& Json() const { return json_; }
    const std::set<std::string>& Changed() const { return changed_; }
    void ClearChanged() { changed_.clear(); }

private:
    std::map<std::string, std::string, std::less<>> json_;
    std::set<std::string> changed_;
};

struct CloudUser {
    std::string objectId, username, email;
    CloudFields fields;
};

struct CloudObject {
    std::string objectId;
    CloudFields fields;
};

enum class CloudLogLevel { Debug, Info, Warn, Error };

struct CloudSettings {
    std::string appId, appKey;
    std::string server;  // https://host[:port], no path
    std::string caFile;  // the server's own certificate authority, when it has one (see HttpRequest)
};

class CloudBackend {
public:
    // error is empty on success; a user or object may be absent on success ("none").
    using UserDone = std::function<void(std::optional<CloudUser> user, const std::string& error)>;
    using ObjectDone = std::function<void(std::optional<CloudObject> object, const std::string& error)>;
    using Done = std::function<void(const std::string& error)>;
    using LogHook = std::function<void(CloudLogLevel level, const std::string& message)>;

    static CloudBackend& Instance();
    // Forgets the settings, the hook and every answer still on its way (a new process in tests).
    static void ResetForTests();

    // Requests before this, or with a server that is not https, fail with an error.
    void Initialize(CloudSettings settings);
    bool Initialized() const;
    // Where the client's own messages go (requests made, refusals); the engine's log without one.
    void SetLogHook(LogHook hook);

    void LogIn(const std::string& email, const std::string& password, UserDone done);
    // The new user becomes the current user.
    void SignUp(const std::string& username, const std::string& password, const std::string& email, UserDone done);
    // The user a log-in or sign-up left signed in on this device, read fresh from the server; none
    // without one, or when the server no longer knows the session (which is then forgotten).
    void CurrentUser(UserDone done);
    // Writes the fields set since the user was read.
    void SaveUser(const CloudUser& user, Done done);
    // The first object of the class whose field equals the value; none when there is none.
    void QueryFirst(const std::string& className, const std::string& field, const std::string& value,
                    ObjectDone done);
    // Forgets the signed-in user on this device.
    void LogOut();

    static std::filesystem::path SessionFile();

private:
    CloudBackend() = default;
};

}  // namespace engine
