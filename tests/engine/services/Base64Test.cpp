/*
 * Checks Base64 with the standard alphabet: known vectors, round trips over every byte value, and
 * strict decoding that returns nothing for malformed text.
 */
#include "engine/services/Base64.h"

#include <gtest/gtest.h>

namespace Base64 = engine::Base64;

TEST(Base64, Rfc4648VectorsEncodeAndDecode) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), std::optional<std::string>(plain)) << encoded;
    }
}

TEST(Base64, AllByteValuesRoundTrip) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    for (size_t len : {0u, 1u, 2u, 3u, 255u, 256u}) {
        // Takes the last bytes, so short parts hold high values: length 3 gives fd fe ff. Length 0
        // starts at the end, which substr allows.
        const std::string part = bytes.substr(256 - len);
        const std::string text = Base64::Encode(part);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(Base64::Decode(text), part);
    }
    // The bits split into 62, 63 and 60, which reaches both special characters, + and /.
    EXPECT_EQ(Base64::Encode(std::string("\xfb\xff", 2)), "+/8=");
}

TEST(Base64, InvalidTextIsRejected) {
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Zm9v\n", " Zm9v", "Zm 9v", "Zm9v====", "=Zm9", "Zg==Zg==",
                            "Z===", "Zm-v", "Zm_v", "Zm9v\r\nYmFy", "Zm=v"}) {
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << '"' << bad << '"';
    }
    // The explicit length keeps the zero byte as the fourth character.
    EXPECT_EQ(Base64::Decode(std::string_view("Zm9\0", 4)), std::nullopt);
}
