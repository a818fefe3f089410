#pragma once
#include <optional>
#include <string>
#include <string_view>

// Standard alphabet, "=" padding, no line breaks.
namespace engine::Base64 {

std::string Encode(std::string_view bytes);
// nullopt for anything that is not well-formed Base64 (bad length, characters, padding or
// whitespace). Non-zero unused bits in the last group are tolerated, as most decoders do.
std::optional<std::string> Decode(std::string_view text);

} // namespace engine::Base64
