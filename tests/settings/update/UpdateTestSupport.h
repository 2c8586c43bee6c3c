#pragma once
// What the update tests share: a scratch update folder, recording dialogs, ZIP packages built in memory, an
// Ed25519 signing key of their own and an independent RC4 decipherer for the version query.

#include "settings/update/UpdateCheck.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallivor::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, ending with "/".
    const std::string& path() const { return m_path; }
    // The names of the files in it, sorted.
    std::vector<std::string> fileNames() const;

private:
    std::string m_path;
};

// Dialogs that record every message and answer every question the same way.
class RecordingDialogs : public UpdateDialogs {
public:
    // The kind of message shown.
    enum class Kind { Warning, Information, Question };
    // One message as shown.
    struct Message {
        Kind kind;
        std::string text;
    };

    // answerYes is the answer to every question.
    explicit RecordingDialogs(bool answerYes) : m_answerYes(answerYes) {}
    void warning(const std::string& text) override { m_messages.push_back({Kind::Warning, text}); }
    void information(const std::string& text) override { m_messages.push_back({Kind::Information, text}); }
    bool askYesNo(const std::string& text) override {
        m_messages.push_back({Kind::Question, text});
        return m_answerYes;
    }
    // Everything shown so far.
    const std::vector<Message>& messages() const { return m_messages; }

private:
    bool m_answerYes;
    std::vector<Message> m_messages;
};

// A ZIP archive with the given entries (name, content) in order, built with libarchive.
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries);

// An Ed25519 key pair made for one test.
class TestSigningKey {
public:
    TestSigningKey();
    ~TestSigningKey();
    TestSigningKey(const TestSigningKey&) = delete;
    TestSigningKey& operator=(const TestSigningKey&) = delete;

    // The public key as the program carries it: Base64 of the 32 raw bytes.
    std::string publicKeyBase64() const;
    // The detached signature of message: 64 raw bytes.
    std::string sign(std::string_view message) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};

// Builds the program's text table once for the whole test run.
void EnsureTextTable();

// Deciphers a query text: Base64, then RC4 under the low bytes of the key's characters (ASCII keys).
std::string DecipherQuery(std::string_view base64, std::string_view keyText);

} // namespace tallivor::test
