#pragma once
// The game's file primitives: text files, JSON records (plain or encrypted as a whole) and line
// files whose every line is encrypted on its own (AES-256-ECB, PKCS7, Base64 text).
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Data/JsonRecord.h"

// A file that could not be read as the game expects; the message names the file.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileHelper {
public:
    static bool IsFileExists(const std::string& path);
    static bool IsDirectoryExists(const std::string& path);
    static void CreateDirectory(const std::string& path);
    // Writes the text as the whole file (temporary file, flushed, renamed over the old one).
    // Throws FileError when the file cannot be written.
    static void CreateFile(const std::string& path, const std::string& content);

    template <class T> static std::string SerializeObject(const T& record) { return WriteRecordJson(record); }
    // Nothing for an empty text; throws std::runtime_error (with no message) for anything unreadable.
    template <class T> static std::optional<T> DeserializeObject(const std::string& text) {
        try {
            return ReadRecordJson<T>(text);
        } catch (const std::exception&) {
            throw std::runtime_error("");
        }
    }

    // Writes the record's JSON text as the whole file and returns the text.
    template <class T> static std::string SetData(const std::string& path, const T& record) {
        std::string text = SerializeObject(record);
        CreateFile(path, text);
        return text;
    }
    // Writes each text followed by a line break.
    static void SetData(const std::string& path, const std::vector<std::string>& lines);

    // Nothing for an empty file; throws FileError("open file: <path> error") for unparsable text.
    // A file that cannot be opened throws the opening error.
    template <class T> static std::optional<T> GetData(const std::string& path) {
        std::string text = GetDataStrOrigin(path);
        try {
            return ReadRecordJson<T>(text);
        } catch (const std::exception&) {
            throw FileError(OpenError(path));
        }
    }

    // Encrypted JSON text of the record as the whole file; the encrypted text, or "" on failure.
    template <class T> static std::string SetEncryptData(const std::string& path, const T& record) {
        try {
            std::string text = RijndaelEncrypt(SerializeObject(record), Key());
            CreateFile(path, text);
            return text;
        } catch (const std::exception&) {
            return "";
        }
    }
    // The record of an encrypted file; nothing when it does not decrypt or parse.
    template <class T> static std::optional<T> GetEncryptData(const std::string& path) {
        std::string text = GetDataStrOrigin(path);
        try {
            return ReadRecordJson<T>(RijndaelDecrypt(text, Key()));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // Lines of the file (breaks "\r\n", "\n", "\r"); decrypted one by one unless developMode.
    // Throws FileError("open file: <path> error") when any line fails; a missing file throws.
    static std::vector<std::string> GetLines(const std::string& path, bool developMode);
    // Writes every line encrypted, one per line: exactly what GetLines(path, false) reads back.
    static void TranslateLines(const std::string& path, const std::vector<std::string>& lines);

    static std::string RijndaelEncrypt(const std::string& plainText, const std::string& keyText);
    // Throws FileError for text that is not Base64 of whole AES blocks with valid padding.
    static std::string RijndaelDecrypt(const std::string& encryptedText, const std::string& keyText);

    // The whole file's text; throws FileError when it cannot be opened.
    static std::string GetDataStrOrigin(const std::string& path);
    static std::string GetDataStr(const std::string& encryptedText);
    static std::chrono::system_clock::time_point GetTime(std::int64_t timeStamp, bool inMilliseconds);

    static std::string OpenError(const std::string& path) { return "open file: " + path + " error"; }

private:
    // The key text of the build; kept in one source file and never logged.
    static const std::string& Key();
};
