/*
 * Both public functions go through Run, which does AES-256 in ECB mode with padding using
 * OpenSSL's EVP interface. Any failure, from a wrong key length to bad padding, comes back as
 * nullopt.
 */
#include "engine/services/Aes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace engine::Aes {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> Run(bool encrypt, std::string_view key32, std::string_view input) {
    if (key32.size() != 32) return std::nullopt;
    // EVP lengths are ints; the margin keeps the padded output length within int as well.
    if (input.size() > static_cast<size_t>(INT_MAX) - 32) return std::nullopt;
    // Padding adds 1 to 16 bytes, so ciphertext is at least one whole block. Empty plaintext is
    // allowed and encrypts to 16 bytes.
    if (!encrypt && (input.empty() || input.size() % 16 != 0)) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* key = reinterpret_cast<const unsigned char*>(key32.data());
    // The null before the direction flag is the IV, which ECB does not use.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    // Room for the largest padding: 16 bytes in give 32 out, 5 give 16.
    std::string out(input.size() + 16, '\0');
    int len1 = 0, len2 = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &len1, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), dst + len1, &len2) != 1) return std::nullopt; // bad padding
    out.resize(static_cast<size_t>(len1 + len2));
    return out;
}

} // namespace

std::optional<std::string> EncryptEcb(std::string_view key32, std::string_view plain) {
    return Run(true, key32, plain);
}

std::optional<std::string> DecryptEcb(std::string_view key32, std::string_view cipher) {
    return Run(false, key32, cipher);
}

} // namespace engine::Aes
