/*
 * Tests VerifyPackageSignature with a fresh signing key. A package signed with the matching key is
 * accepted, including an empty one. Any change to the package or signature fails with "does not
 * match". A signature that is not 64 bytes long fails with its length in the message, and a
 * missing or badly formed Base64 key fails with a "public key" message.
 */
#include "settings/update/UpdateSignature.h"
#include "tests/settings/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

namespace tallivor {
namespace {

class UpdateSignatureTest : public ::testing::Test {
protected:
    test::TestSigningKey m_key;
    const std::string m_package = test::MakeZip({{"Setup.bin", "updater bytes"}});
};

TEST_F(UpdateSignatureTest, AcceptsThePackageSignedWithTheKey) {
    const UpdateStatus status = VerifyPackageSignature(m_package, m_key.sign(m_package), m_key.publicKeyBase64());
    EXPECT_TRUE(status.ok()) << status.message();
    // An empty package can still carry a valid signature.
    EXPECT_TRUE(VerifyPackageSignature("", m_key.sign(""), m_key.publicKeyBase64()).ok());
}

TEST_F(UpdateSignatureTest, RejectsEverythingElse) {
    const test::TestSigningKey otherKey;
    const std::string signature = m_key.sign(m_package);
    std::string changedPackage = m_package;
    // One flipped bit in the package or the signature must be enough to fail.
    changedPackage[changedPackage.size() / 2] ^= 0x01;
    std::string changedSignature = signature;
    changedSignature[10] ^= 0x40;
    const std::string publicKey = m_key.publicKeyBase64();

    // The 44-character Base64 key decodes to 32 bytes. Cutting it to 40 characters gives 30 bytes,
    // and putting "AAAA" in front gives 35, so both lengths are wrong. "!!!!" spoils the Base64
    // itself. The signature cases run 63, 65 and 0 bytes against the required 64.
    const struct {
        const char* name;
        std::string package;
        std::string signature;
        std::string publicKey;
        const char* messagePart;
    } cases[] = {
        {"package changed after signing", changedPackage, signature, publicKey, "does not match"},
        {"signature changed", m_package, changedSignature, publicKey, "does not match"},
        {"signed with another key", m_package, otherKey.sign(m_package), publicKey, "does not match"},
        {"signature of another package", m_package, m_key.sign("other"), publicKey, "does not match"},
        {"signature one byte short", m_package, signature.substr(0, 63), publicKey, "63 bytes"},
        {"signature with a line break", m_package, signature + "\n", publicKey, "65 bytes"},
        {"no signature", m_package, "", publicKey, "0 bytes"},
        {"key missing", m_package, signature, "", "public key"},
        {"key not Base64", m_package, signature, "!!!!" + publicKey.substr(4), "public key"},
        {"key too short", m_package, signature, publicKey.substr(0, 40), "public key"},
        {"key of another length", m_package, signature, "AAAA" + publicKey, "public key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UpdateStatus status = VerifyPackageSignature(c.package, c.signature, c.publicKey);
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.message().find(c.messagePart), std::string::npos) << status.message();
    }
}

} // namespace
} // namespace tallivor
