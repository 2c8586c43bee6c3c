/*
 * Helpers for the update tests. ScratchFolder creates a private temporary directory and removes it
 * with everything inside. MakeZip builds a ZIP archive in memory with libarchive. TestSigningKey
 * makes an Ed25519 key with OpenSSL, signs data and exports the public key as Base64.
 * EnsureTextTable builds the text table once per process. DecipherQuery decodes an enciphered
 * query so tests can compare its plain fields.
 */
#include "tests/settings/update/UpdateTestSupport.h"

#include "settings/TextTable.h"

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace tallivor::test {

ScratchFolder::ScratchFolder() {
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the path of the
    // new directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "tallivor-update-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch folder from " + pattern);
    }
    // The trailing '/' lets callers append file names directly.
    m_path = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    // Errors are ignored so the destructor never throws, even when a test left the folder in a
    // strange state.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> ScratchFolder::fileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting makes the names comparable with fixed vectors.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// libarchive's write callback. It appends each block to the string passed as client data and
// reports every byte as written.
la_ssize_t appendToString(archive*, void* clientData, const void* buffer, size_t length) {
    static_cast<std::string*>(clientData)->append(static_cast<const char*>(buffer), length);
    return static_cast<la_ssize_t>(length);
}

} // namespace

std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string zip;
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    // Stops libarchive from padding the last block, so the string ends exactly where the archive
    // does.
    archive_write_set_bytes_in_last_block(writer, 1);
    // No open or close callbacks are needed; output only goes through appendToString into zip.
    if (archive_write_open(writer, &zip, nullptr, &appendToString, nullptr) != ARCHIVE_OK) {
        archive_write_free(writer);
        throw std::runtime_error("cannot start a ZIP archive");
    }
    for (const auto& [name, content] : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        // Each entry is a regular file of mode 0644. Its size is set before the header is written.
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(content.size()));
        archive_write_header(writer, entry);
        archive_write_data(writer, content.data(), content.size());
        archive_entry_free(entry);
    }
    // Closing writes the archive's central directory; before this the string is not a complete
    // archive.
    archive_write_close(writer);
    archive_write_free(writer);
    return zip;
}

// Owns the OpenSSL key and frees it with its holder, so TestSigningKey can keep the OpenSSL types
// out of its header.
struct TestSigningKey::Key {
    EVP_PKEY* key = nullptr;
    ~Key() { EVP_PKEY_free(key); }
};

TestSigningKey::TestSigningKey() : m_key(std::make_unique<Key>()) {
    // Uses OpenSSL 3's quick key generation for a new Ed25519 key on each construction, so two
    // instances never share a key.
    m_key->key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (m_key->key == nullptr) {
        throw std::runtime_error("cannot generate an Ed25519 key");
    }
}

TestSigningKey::~TestSigningKey() = default;

// An Ed25519 public key is 32 raw bytes. EVP_EncodeBlock turns them into 44 Base64 characters plus
// a NUL, which the 64-byte buffer holds.
std::string TestSigningKey::publicKeyBase64() const {
    std::array<unsigned char, 32> raw{};
    size_t length = raw.size();
    EVP_PKEY_get_raw_public_key(m_key->key, raw.data(), &length);
    std::array<unsigned char, 64> text{};
    const int written = EVP_EncodeBlock(text.data(), raw.data(), static_cast<int>(length));
    return std::string(reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(written));
}

// Ed25519 signs in one shot with no separate digest, so the digest argument is null. A signature
// is 64 bytes.
std::string TestSigningKey::sign(std::string_view message) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::string signature(64, '\0');
    size_t length = signature.size();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key->key);
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(message.data()), message.size());
    EVP_MD_CTX_free(context);
    signature.resize(length);
    return signature;
}

void EnsureTextTable() {
    static std::once_flag once;
    // call_once builds the table only once, however many suites or tests ask for it.
    std::call_once(once, [] { BuildTextTable(); });
}

std::string DecipherQuery(std::string_view base64, std::string_view keyText) {
    // EVP_DecodeBlock writes three bytes for every four characters; the extra three bytes are
    // slack.
    std::string bytes(base64.size() / 4 * 3 + 3, '\0');
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(base64.data()),
                                        static_cast<int>(base64.size()));
    // A marker string instead of a failure, so an EXPECT_EQ on the result shows the raw query.
    if (decoded < 0) {
        return "<not Base64: " + std::string(base64) + ">";
    }
    // EVP_DecodeBlock counts padding as decoded zero bytes. For example, a final group ending in
    // "==" decodes to three bytes of which only one is real. The '=' signs among the last two
    // characters are counted and removed; min guards input shorter than two characters.
    const auto padding = static_cast<std::size_t>(std::count(base64.end() - std::min<std::size_t>(2, base64.size()),
                                                             base64.end(), '='));
    bytes.resize(static_cast<std::size_t>(decoded) - padding);

    // An RC4 key schedule: the identity permutation of 0..255 is shuffled using the key bytes,
    // repeated cyclically.
    std::array<unsigned char, 256> state{};
    for (std::size_t i = 0; i < state.size(); ++i) {
        state[i] = static_cast<unsigned char>(i);
    }
    std::size_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        j = (j + state[i] + static_cast<unsigned char>(keyText[i % keyText.size()])) % 256;
        std::swap(state[i], state[j]);
    }
    std::size_t a = 0;
    std::size_t b = 0;
    // Each byte is XORed with the next keystream byte. Since XOR undoes itself, the same steps
    // encipher and decipher.
    for (char& byte : bytes) {
        a = (a + 1) % 256;
        b = (b + state[a]) % 256;
        std::swap(state[a], state[b]);
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ state[(state[a] + state[b]) % 256]);
    }
    return bytes;
}

} // namespace tallivor::test
