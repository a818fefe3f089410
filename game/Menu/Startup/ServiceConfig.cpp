/*
 * Gathers the outside services' settings, judges their form and builds look-up requests from them.
 * Read copies the texts unjudged; Problems then tests one group by length, character class and
 * https address, and WarnAbout logs the names that fail. A bad setting is reported but not
 * cleared, so it stays in the fields. LookUpRequest makes its own, narrower test before it fills a
 * request, and Redacted masks given secrets in a text.
 */
#include "Menu/Startup/ServiceConfig.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/services/Http.h"
#include "engine/services/ServiceSettings.h"

namespace {

// True for an empty text, so the callers test the length as well. The cast matters where char is
// signed: a negative value passed to a ctype function is undefined.
bool AllOf(std::string_view text, int (*is)(int)) {
    for (char c : text)
        if (!is(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsHttps(std::string_view address) {
    // The scheme alone takes 8 characters, so a text that short names no host.
    if (address.size() <= 8) return false;
    std::string scheme(address.substr(0, 8));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https://";
}

}  // namespace

ServiceConfig ServiceConfig::Read() {
    using engine::ServiceSettings::Text;
    ServiceConfig c;
    c.cloudAppId = Text("cloud.appId");
    c.cloudAppKey = Text("cloud.appKey");
    c.cloudServer = Text("cloud.server");
    c.storeClientId = Text("store.clientId");
    c.storeClientToken = Text("store.clientToken");
    c.storePublicKey = Text("store.publicKey");
    c.appCode = Text("lookup.appCode");
    c.idCardServer = Text("lookup.idCardServer");
    c.holidayServer = Text("lookup.holidayServer");
    c.networkDateUrl = Text("networkDate.url");
    c.caFile = Text("trustedCertificates");
    return c;
}

std::vector<std::string> ServiceConfig::Problems(std::string_view group) const {
    std::vector<std::string> bad;
    auto check = [&](bool ok, const char* name) {
        if (!ok) bad.emplace_back(name);
    };
    // The length test has to come first: 24 + 1 + 8 = 33 characters, and only then do index 24 and
    // the tail from 25 surely exist. A group name not listed here gives an empty list, just like a
    // group without problems.
    if (group == "cloud") {
        // A 24-character id, a hyphen and an 8-character region suffix.
        check(cloudAppId.size() == 33 && cloudAppId[24] == '-' && AllOf(std::string_view(cloudAppId).substr(0, 24), isalnum) &&
                  AllOf(std::string_view(cloudAppId).substr(25), isalnum),
              "cloud.appId");
        check(cloudAppKey.size() == 24 && AllOf(cloudAppKey, isalnum), "cloud.appKey");
        check(IsHttps(cloudServer), "cloud.server");
    } else if (group == "store") {
        check(storeClientId.size() == 18 && AllOf(storeClientId, isalnum), "store.clientId");
        check(storeClientToken.size() == 40 && AllOf(storeClientToken, isalnum), "store.clientToken");
        check(storePublicKey.size() == 6 && AllOf(storePublicKey, isalpha), "store.publicKey");
    } else if (group == "lookup") {
        check(appCode.size() == 32 && AllOf(appCode, isxdigit), "lookup.appCode");
        check(IsHttps(idCardServer), "lookup.idCardServer");
        check(IsHttps(holidayServer), "lookup.holidayServer");
    }
    return bad;
}

void ServiceConfig::WarnAbout(std::string_view group) const {
    const auto bad = Problems(group);
    if (bad.empty()) return;
    std::string names;
    for (const auto& n : bad) names += (names.empty() ? "" : ", ") + n;
    engine::Log::Warn("service settings: " + names + " missing or not of the expected form");
}

bool LookUpRequest(const ServiceConfig& config, const std::string& server, const std::string& path,
                   const std::string& query, engine::HttpRequest& request) {
    if (!IsHttps(server) || config.appCode.empty()) return false;
    // Trailing slashes go and none is added, so path brings its own: a base ending in "/api/" with
    // "/card" gives "/api/card".
    std::string base = server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    request = {};
    request.url = base + path + "?" + query;
    request.headers = {{"Authorization", "APPCODE " + config.appCode}};
    request.caFile = config.caFile;
    return true;
}

std::string Redacted(std::string text, const std::vector<std::string>& secrets) {
    for (const std::string& secret : secrets) {
        // An empty text is found at every position, so the loop below would insert masks without
        // end.
        if (secret.empty()) continue;
        // Searching on behind the mask keeps a secret made of asterisks from matching it again.
        // With "ab", "xabyab" is masked at 1, searched from 4 and ends as "x***y***".
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "***");
    }
    return text;
}
