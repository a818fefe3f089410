/*
 * Pins AES-256 in ECB mode to known ciphertexts, then checks round trips, padding, key lengths and
 * the refusal of damaged input. The helpers supply a fixed key and print bytes as hex, so expected
 * values can be compared with the output of other tools. Failure is reported as an empty optional,
 * which is why the tests assert or compare the result instead of expecting an exception.
 */
#include "engine/services/Aes.h"
#include "engine/services/Base64.h"

#include <gtest/gtest.h>

namespace Aes = engine::Aes;

namespace {

// Counts the bytes 0 to 31. The first is a zero byte, so the key has to travel with its length and
// not as a C string.
std::string Key() {
    std::string k;
    for (int i = 0; i < 32; ++i) k.push_back(static_cast<char>(i));
    return k;
}

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Unsigned, because a negative char would shift to a negative index into the digits. For
    // example 0x9f gives 9, then f.
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

} // namespace

TEST(Aes, MatchesOpensslCommandLine) {
    // openssl enc -aes-256-ecb -K 000102...1f -nosalt
    const auto cipher = Aes::EncryptEcb(Key(), "Chambers known answer");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Hex(*cipher), "9faae59d63f15b0afea593f961399f42a449c341020bbd180e229336da048a2e");
    EXPECT_EQ(engine::Base64::Encode(*cipher), "n6rlnWPxWwr+pZP5YTmfQqRJw0ECC70YDiKTNtoEii4=");
    // A full block of text gains a whole block of padding.
    EXPECT_EQ(Hex(*Aes::EncryptEcb(Key(), "0123456789abcdef")),
              "d8c95758e3353e530fa52bd10e73b9869f3b7504926f8bd36e3118e903a4cd4a");
}

TEST(Aes, RoundTripsTextsOfEveryPaddingLength) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    std::string plain;
    for (int len = 0; len <= 40; ++len) {
        const auto cipher = Aes::EncryptEcb(key, plain);
        ASSERT_TRUE(cipher);
        // Padding adds 1 to 16 bytes: 15 characters fill one block, 16 need two.
        EXPECT_EQ(cipher->size(), (plain.size() / 16 + 1) * 16);
        EXPECT_EQ(Aes::DecryptEcb(key, *cipher), plain);
        // Grown after the checks, so the first round tests the empty text.
        plain.push_back(static_cast<char>('a' + len % 26));
    }
    const std::string utf8 = "\xe4\xb8\xad\xe6\x96\x87 text";
    EXPECT_EQ(Aes::DecryptEcb(key, *Aes::EncryptEcb(key, utf8)), utf8);
}

TEST(Aes, EmptyTextIsOnePaddedBlock) {
    const auto cipher = Aes::EncryptEcb(Key(), "");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Hex(*cipher), "9f3b7504926f8bd36e3118e903a4cd4a");
    EXPECT_EQ(engine::Base64::Encode(*cipher).size(), 24u);
    EXPECT_EQ(Aes::DecryptEcb(Key(), *cipher), std::string());
}

TEST(Aes, KeyMustBeExactly32Bytes) {
    const std::string valid = *Aes::EncryptEcb(Key(), "x");
    // 16 and 24 are key lengths of other AES variants and must be refused here as well.
    for (size_t len : {0u, 16u, 24u, 31u, 33u, 64u}) {
        const std::string key(len, 'k');
        EXPECT_EQ(Aes::EncryptEcb(key, "x"), std::nullopt) << len;
        EXPECT_EQ(Aes::DecryptEcb(key, valid), std::nullopt) << len;
    }
}

TEST(Aes, DamagedCipherIsRejected) {
    const std::string cipher = *Aes::EncryptEcb(Key(), "Chambers known answer");
    std::string lastBlockFlipped = cipher;
    // The length stays valid here and with the other key, so the refusal has to come from the
    // decrypted padding. Altered data can end in valid padding by chance; fixed inputs keep the
    // outcome repeatable.
    lastBlockFlipped.back() ^= 0x01;
    std::string otherKey = Key();
    otherKey[0] = 'x';
    EXPECT_EQ(Aes::DecryptEcb(Key(), ""), std::nullopt);
    EXPECT_EQ(Aes::DecryptEcb(Key(), cipher.substr(0, 31)), std::nullopt);
    EXPECT_EQ(Aes::DecryptEcb(Key(), cipher + "x"), std::nullopt);
    EXPECT_EQ(Aes::DecryptEcb(Key(), lastBlockFlipped), std::nullopt);
    EXPECT_EQ(Aes::DecryptEcb(otherKey, cipher), std::nullopt);
}
