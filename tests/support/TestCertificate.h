#pragma once
// A throwaway certificate for servers on the loopback interface: a new key and a self-signed
// certificate for 127.0.0.1 and localhost, valid for a day, made afresh each time it is asked for.
#include <filesystem>
#include <string>

// Writes the certificate (which is also its own authority, for a client's trusted file) and its
// key as PEM files; false with the reason when OpenSSL refused.
bool WriteTestCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
                          std::string* error = nullptr);
