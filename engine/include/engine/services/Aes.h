#pragma once
#include <optional>
#include <string>
#include <string_view>

// AES-256 in ECB mode with PKCS7 padding. Keys are raw 32-byte strings and are never logged.
namespace engine::Aes {

// nullopt when the key is not exactly 32 bytes. An empty plaintext gives one block.
std::optional<std::string> EncryptEcb(std::string_view key32, std::string_view plain);
// nullopt for a wrong key length, a length that is not a positive multiple of 16, or bad padding.
std::optional<std::string> DecryptEcb(std::string_view key32, std::string_view cipher);

} // namespace engine::Aes
