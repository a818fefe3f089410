#pragma once
// The outside services of the Chinese editions as the game knows them: addresses, application ids
// and keys, all read from the service settings file outside the game's folders (never shipped,
// never logged). A missing setting leaves its service refusing every request.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct HttpRequest;
}

struct ServiceConfig {
    std::string cloudAppId, cloudAppKey, cloudServer;           // "cloud.appId", "cloud.appKey", "cloud.server"
    std::string storeClientId, storeClientToken, storePublicKey;  // "store.clientId", ...
    std::string appCode, idCardServer, holidayServer;          // "lookup.appCode", "lookup.idCardServer", ...
    std::string networkDateUrl;                                // "networkDate.url"
    std::string caFile;  // "trustedCertificates": a PEM file of the services' own authority, if any

    static ServiceConfig Read();

    // The names of the settings of one group ("cloud", "store", "lookup") that are missing or not
    // of the form their service expects; never their values.
    std::vector<std::string> Problems(std::string_view group) const;
    // Logs the group's problems, by name, once per call.
    void WarnAbout(std::string_view group) const;
};

// A GET to a look-up service (the identity card, the holidays) with the application code. What it
// sends is the player's own data: the address must be https, and the request is never logged.
// False when the address is not https or the code is missing; the request is filled otherwise.
bool LookUpRequest(const ServiceConfig& config, const std::string& server, const std::string& path,
                   const std::string& query, engine::HttpRequest& request);

// The text with every secret in it replaced by "***" (a look-up's error text may echo its request).
std::string Redacted(std::string text, const std::vector<std::string>& secrets);
