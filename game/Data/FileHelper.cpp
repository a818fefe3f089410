/*
 * Moves text between files and memory, either as one string or as lines, and passes it through AES
 * and Base64 where encryption is wanted. Writes here end in CreateFile and reads start in
 * GetDataStrOrigin, so a failure of either surfaces as FileError. TranslateLines and GetLines
 * mirror each other: one encrypts each line and ends it with "\n", the other splits first and then
 * decrypts line by line.
 */
#include "Data/FileHelper.h"

#include <filesystem>

#include "engine/services/Aes.h"
#include "engine/services/Base64.h"
#include "engine/services/Files.h"

#ifndef CHAMBERS_DATA_KEY_TEXT
#error "CHAMBERS_DATA_KEY_TEXT is set by cmake/content.cmake"
#endif

namespace {
// Splits at "\r\n", "\n" or "\r"; a break at the very end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    // "a\r\n\r\nb" gives "a", "" and "b": each "\r\n" counts as one break, and an empty line
    // between two breaks is kept.
    std::vector<std::string> lines;
    std::string current;
    bool pending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is emptied before the next line
            // is collected.
            current.clear();
            pending = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current.push_back(c);
            pending = true;
        }
    }
    if (pending) lines.push_back(std::move(current));
    return lines;
}
}  // namespace

const std::string& FileHelper::Key() {
    static const std::string key = CHAMBERS_DATA_KEY_TEXT;
    return key;
}

// A folder of that name is not a file: readers treat it like a missing file.
bool FileHelper::IsFileExists(const std::string& path) {
    // With an error_code the check returns false on failure instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool FileHelper::IsDirectoryExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

void FileHelper::CreateDirectory(const std::string& path) { engine::Files::CreateDirectories(path); }

void FileHelper::CreateFile(const std::string& path, const std::string& content) {
    if (!engine::Files::WriteTextAtomic(path, content)) throw FileError("write file: " + path + " error");
}

void FileHelper::SetData(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    CreateFile(path, text);
}

std::vector<std::string> FileHelper::GetLines(const std::string& path, bool developMode) {
    std::string text = GetDataStrOrigin(path);
    std::vector<std::string> lines = SplitLines(text);
    if (!developMode) {
        try {
            // Lines are replaced in place. One line that fails discards the whole result, and the
            // path message replaces its own reason.
            for (auto& line : lines) line = RijndaelDecrypt(line, Key());
        } catch (const std::exception&) {
            throw FileError(OpenError(path));
        }
    }
    return lines;
}

void FileHelper::TranslateLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += RijndaelEncrypt(line, Key()) + "\n";
    CreateFile(path, text);
}

std::string FileHelper::RijndaelEncrypt(const std::string& plainText, const std::string& keyText) {
    auto cipher = engine::Aes::EncryptEcb(keyText, plainText);
    if (!cipher) throw FileError("encrypt error");
    return engine::Base64::Encode(*cipher);
}

std::string FileHelper::RijndaelDecrypt(const std::string& encryptedText, const std::string& keyText) {
    // Undoes RijndaelEncrypt in reverse order: Base64 first, then AES with the same key text.
    auto cipher = engine::Base64::Decode(encryptedText);
    if (!cipher) throw FileError("not base64 text");
    auto plain = engine::Aes::DecryptEcb(keyText, *cipher);
    if (!plain) throw FileError("decrypt error");
    return *plain;
}

std::string FileHelper::GetDataStrOrigin(const std::string& path) {
    auto text = engine::Files::ReadText(path);
    if (!text) throw FileError("cannot open file: " + path);
    return *text;
}

std::string FileHelper::GetDataStr(const std::string& encryptedText) { return RijndaelDecrypt(encryptedText, Key()); }

std::chrono::system_clock::time_point FileHelper::GetTime(std::int64_t timeStamp, bool inMilliseconds) {
    using namespace std::chrono;
    // A default time_point is the clock's epoch. A timeStamp of 1500 lies 1.5 seconds after it in
    // milliseconds, but 25 minutes after it in seconds.
    system_clock::time_point epoch{};
    return inMilliseconds ? epoch + milliseconds(timeStamp) : epoch + seconds(timeStamp);
}
