#pragma once
// The outside services of the Chinese editions, on the loopback interface over HTTPS with a
// throwaway certificate, speaking the protocols the game's clients speak: the cloud backend
// (users, sessions, "Record" objects), the identity-card look-up ("/nidCard"), the holiday
// look-up ("/holiday/search") and a web date ("/date", whose reply carries a Date header).
// Tests start one, write a service settings file that names it, and script its answers.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LocalServices {
public:
    // The dummy settings the services expect and write into the settings file.
    static constexpr const char* kAppId = "0123456789abcdefLOCALAPP-loopback";  // 24 + "-" + 8
    static constexpr const char* kAppKey = "LocalServicesDummyKey000";           // 24
    static constexpr const char* kAppCode = "0123456789abcdef0123456789abcdef";  // 32 hexadecimal digits
    static constexpr const char* kStoreClientId = "localclient0000000";          // 18
    static constexpr const char* kStoreClientToken = "LocalStoreDummyToken00000000000000000000";  // 40
    static constexpr const char* kStorePublicKey = "LOCALK";

    struct Request {
        std::string method, path, query, authorization;
    };

    // The certificate and its key are written into folder.
    explicit LocalServices(std::filesystem::path folder);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Listens on 127.0.0.1 (port 0: one the system picks); false with why in error().
    bool Start(int port = 0);
    void Stop();
    const std::string& error() const { return error_; }
    std::string Url() const;
    std::filesystem::path CaFile() const;
    // A settings file naming these services, with the dummy ids and keys above.
    void WriteSettings(const std::filesystem::path& file) const;

    // ---- cloud backend
    // A user; fields are JSON texts by name ({"HasCard", "true"}, {"CardNum", "\"1101...\""}).
    void AddUser(const std::string& email, const std::string& password,
                 const std::map<std::string, std::string>& fields = {});
    // A custom field of the user as JSON text; nothing when either is missing.
    std::optional<std::string> UserField(const std::string& email, const std::string& name) const;
    bool HasUser(const std::string& email) const;
    // Every session the server handed out so far ends (a session kept on a device is refused).
    void EndSessions();
    // The "Record" object of a user; a missing text is left out of the object.
    void SetRecord(const std::string& email, std::optional<std::string> gameProcess,
                   std::optional<std::string> playingRecord, std::optional<std::string> config);

    // ---- identity-card look-up: status "01" for a well-formed number (18 characters with a right
    // check digit) and a name, except for the pairs refused here.
    void RefusePerson(const std::string& name, const std::string& cardNo);
    // ---- holiday look-up: by default a day's type is "0" on Monday to Friday and "1" at the
    // weekend, with its weekDay (Monday 1); a reply set here is sent as it stands for that day.
    void SetHolidayReply(int dayNumber, const std::string& jsonBody);
    // ---- web date: the Date header; the clock's own time until set.
    void SetNow(std::chrono::system_clock::time_point now);
    // ---- every service: the next requests whose path starts with the prefix get this reply, or
    // wait this long before their normal reply.
    void FailNext(const std::string& pathPrefix, int status, const std::string& body, int times = 1);
    void DelayNext(const std::string& pathPrefix, double seconds, int times = 1);

    // What was asked so far, oldest first.
    std::vector<Request> Requests() const;

    // A well-formed identity-card number for a birth date (yyyyMMdd).
    static std::string CardNumber(int birthDayNumber);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path folder_;
    std::string error_;
};
