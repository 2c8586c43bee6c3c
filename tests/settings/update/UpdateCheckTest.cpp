/*
 * Drives CheckForUpdate from start to end against a loopback HTTP server that serves the version
 * answer, the package and its signature, and signs packages with a fresh key. Each test serves
 * routes, runs one check in a scratch folder, and then inspects four things: the outcome, the
 * messages recorded by RecordingDialogs, the paths the server saw, and the files left in the
 * folder. The flag given to RecordingDialogs is its answer to the update offer: with false the
 * check stops after the version request. A successful check leaves exactly one file, the unpacked
 * updater, so most failure paths assert an empty folder.
 */
#include "settings/TextTable.h"
#include "settings/update/UpdateCheck.h"
#include "settings/update/UpdateQuery.h"
#include "settings/update/UpdateSignature.h"
#include "tests/settings/update/TestHttpServer.h"
#include "tests/settings/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

namespace tallivor {
namespace {

namespace fs = std::filesystem;
using test::RecordingDialogs;
using Kind = RecordingDialogs::Kind;

constexpr const char* kInstallationId = "K7Q2-40913";

// The running program's build, read from the text table. Every answer and package in these tests
// is built relative to it, so the tests hold for any build value.
std::string ownBuild() {
    return Text("Build_Nummer");
}

// A build that compares smaller: the last character one lower, or dropped when it is already "0".
std::string olderBuild() {
    // For example "1234" becomes "1233" and "1230" becomes "123". Both compare smaller when builds
    // are compared as strings, which is how the cases below treat them.
    std::string build = ownBuild();
    // Needs a non-empty build; SetUpTestSuite asserts this before any test calls it.
    if (build.back() > '0') {
        --build.back();
    } else {
        build.pop_back();
    }
    return build;
}

// The build entry of a package one build newer than the running program.
std::string newerBuildLine() {
    // Appending "1" to the build gives a longer string with the running build as its prefix, so it
    // compares greater. The ",9.9" part is the server version field.
    return ownBuild() + "1,9.9\r\n";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

class UpdateCheckTest : public ::testing::Test {
protected:
    // Runs once for the suite, before any test body, so ownBuild and the Text lookups below can
    // rely on the table being built.
    static void SetUpTestSuite() {
        test::EnsureTextTable();
        // Loopback requests must never go through a proxy of the machine.
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        // Guards olderBuild, which calls back() on the build and would misbehave on an empty
        // string.
        ASSERT_FALSE(ownBuild().empty()) << "the text table has no Build_Nummer";
    }

    // Points both endpoints at the test server and uses the public half of m_key, so packages
    // signed with m_key verify. Plain HTTP must be allowed because the test server does not speak
    // TLS; RefusesPlainHttpUnlessAllowed shows the check stops without this flag.
    UpdateEndpoints endpoints() const {
        UpdateEndpoints endpoints;
        endpoints.versionCheck = m_server.baseAddress() + "/version.php";
        endpoints.onlineUpdate = m_server.baseAddress() + "/Update.zip";
        endpoints.publicKey = m_key.publicKeyBase64();
        endpoints.allowPlainHttp = true;
        return endpoints;
    }

    // Routes replace earlier ones for the same path, so a test may call this again to change the
    // answer.
    void serveAnswer(const std::string& body, int status = 200) { m_server.route("/version.php", {status, body}); }

    // The signature is looked up at the package address with ".sig" appended, as the requested
    // paths in NewerSignedPackageUnpacksTheUpdater show.
    void servePackage(const std::string& package, const std::string& signature) {
        m_server.route("/Update.zip", {200, package});
        m_server.route("/Update.zip.sig", {200, signature});
    }

    UpdateOutcome check(RecordingDialogs& dialogs) { return check(dialogs, endpoints()); }

    UpdateOutcome check(RecordingDialogs& dialogs, const UpdateEndpoints& endpoints) {
        // Each check uses the scratch folder and the fixed installation id; the id reappears
        // inside the enciphered query.
        return CheckForUpdate({m_folder.path(), kInstallationId}, dialogs, endpoints);
    }

    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : m_server.requests()) {
            // Drops the query string so tests can compare request order without depending on the
            // enciphered payload.
            paths.push_back(request.target.substr(0, request.target.find('?')));
        }
        return paths;
    }

    test::TestHttpServer m_server;
    test::ScratchFolder m_folder;
    test::TestSigningKey m_key;
    // Declared before m_package because members are initialized in declaration order and m_package
    // reads m_updater.
    const std::string m_updater = "#!/bin/sh\necho the updater\n";
    // The updater is the first entry; the second entry shows that only the first is unpacked. The
    // Build.txt entry names a newer build, so the package passes the build check.
    const std::string m_package =
        test::MakeZip({{"TallivorSetup.bin", m_updater}, {"readme.txt", "second"}, {"Build.txt", newerBuildLine()}});
};

// Answers with the running build, so no package is fetched and exactly one request reaches the
// server.
TEST_F(UpdateCheckTest, SendsTheEncipheredPayloadWithTheUserAgent) {
    serveAnswer(ownBuild() + ",1.0");
    RecordingDialogs dialogs(false);
    check(dialogs);

    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string prefix = "/version.php?VERSION";
    ASSERT_TRUE(requests[0].target.starts_with(prefix)) << requests[0].target;
    // The payload is five '|'-separated fields: the build, the version number taken from the
    // version name, "0", "nl" and the installation id.
    const std::string expected =
        ownBuild() + "|" + VersionNumberOf(Text("Version_Name")) + "|0|nl|" + kInstallationId;
    // The query carries Base64 text enciphered with the program's short name as the key;
    // DecipherQuery reverses that so the plain fields can be compared.
    EXPECT_EQ(test::DecipherQuery(requests[0].target.substr(prefix.size()), Text("Program_Short")), expected);
    EXPECT_EQ(requests[0].userAgent, "Mozilla/5.0 Gecko/41.0 Firefox/41.0");
}

// One parameterised version answer together with the message kind and text key that the check must
// show for it.
struct AnswerCase {
    const char* name;
    // A function rather than a string, so the body is built when the test runs, after
    // SetUpTestSuite has filled the text table.
    std::function<std::string()> body;
    int status;
    Kind kind;
    const char* textKey;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const AnswerCase& answerCase, std::ostream* out) {
    *out << answerCase.name;
}

class UpdateAnswerCheckTest : public UpdateCheckTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UpdateAnswerCheckTest, TellsTheUserAndTouchesNoPackage) {
    serveAnswer(GetParam().body(), GetParam().status);
    // Answers yes, so a request for a package could only be missing because no offer was made.
    RecordingDialogs dialogs(true);

    const UpdateOutcome outcome = check(dialogs);

    EXPECT_FALSE(outcome.updateReady);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].kind, GetParam().kind);
    EXPECT_EQ(dialogs.messages()[0].text, Text(GetParam().textKey));
    // Only the version request may happen; no case may reach the package or its signature.
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{"/version.php"});
    // The check keeps the answer in a file of the folder while it works; that file must be removed
    // whatever the answer was.
    EXPECT_TRUE(m_folder.fileNames().empty()) << "tempinfo.txt must be gone";
}

// Equal and blank-padded builds both count as the same build, since blanks around fields are
// trimmed. Older builds, and a longer string that starts with '0', count as older. Only the first
// line counts, so a newer build on a later line is ignored and an empty first line is a failure.
// HTTP 500 and 404 are failures even when the body names a newer build. A body over 100 KiB is
// also a failure, so the answer is read with a size bound.
INSTANTIATE_TEST_SUITE_P(
    Answers, UpdateAnswerCheckTest,
    ::testing::Values(
        AnswerCase{"Equal", [] { return ownBuild() + ",1.0\r\n"; }, 200, Kind::Information, "TXT00025"},
        AnswerCase{"EqualButForBlanks", [] { return "  " + ownBuild() + "   , 1.0"; }, 200, Kind::Information,
                   "TXT00025"},
        AnswerCase{"Older", [] { return olderBuild() + ",0.9"; }, 200, Kind::Information, "TXT00026"},
        AnswerCase{"MoreDigitsButSmallerFirstDigit",
                   [] { return std::string(1, '0') + ownBuild() + "999,9.9"; }, 200, Kind::Information,
                   "TXT00026"},
        AnswerCase{"NewerOnlyInTheSecondLine", [] { return olderBuild() + ",0.9\n" + ownBuild() + "9,9.9"; }, 200,
                   Kind::Information, "TXT00026"},
        AnswerCase{"EmptyAnswer", [] { return std::string(); }, 200, Kind::Warning, "TXT00027"},
        AnswerCase{"EmptyFirstLine", [] { return "\r\n" + ownBuild() + "9,9.9"; }, 200, Kind::Warning, "TXT00027"},
        AnswerCase{"ServerError", [] { return ownBuild() + "9,9.9"; }, 500, Kind::Warning, "TXT00027"},
        AnswerCase{"NotFound", [] { return ownBuild() + "9,9.9"; }, 404, Kind::Warning, "TXT00027"},
        AnswerCase{"AnswerTooLong", [] { return ownBuild() + "9,9.9\r\n" + std::string(100 * 1024, 'x'); }, 200,
                   Kind::Warning, "TXT00027"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The successful path: newer answer, offer accepted, signed package fetched, build confirmed,
// updater unpacked.
TEST_F(UpdateCheckTest, NewerSignedPackageUnpacksTheUpdater) {
    // Blanks around the server version are trimmed, so the offer shows "9.9".
    serveAnswer(ownBuild() + "1, 9.9 \r\n");
    servePackage(m_package, m_key.sign(m_package));
    RecordingDialogs dialogs(true);

    const UpdateOutcome outcome = check(dialogs);

    EXPECT_TRUE(outcome.updateReady) << outcome.detail;
    EXPECT_EQ(outcome.detail, "");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].kind, Kind::Question);
    // The offer joins four texts with CRLF line breaks and a blank line before and after the
    // version lines: the running version number, then the server's version.
    const std::string offer = Text("TXT00020") + "\r\n\r\n" + Text("TXT00021") + ": " +
                              VersionNumberOf(Text("Version_Name")) + "\r\n" + Text("TXT00022") + ": 9.9\r\n\r\n" +
                              Text("TXT00023");
    EXPECT_EQ(dialogs.messages()[0].text, offer);
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/version.php", "/Update.zip", "/Update.zip.sig"}));
    // The downloaded Update.zip and the answer file are gone; only the unpacked updater stays.
    EXPECT_EQ(m_folder.fileNames(), std::vector<std::string>{"Update.exe"});
    EXPECT_EQ(readFile(m_folder.path() + "Update.exe"), m_updater);
    // The updater must be executable by its owner so it can be started afterwards.
    EXPECT_EQ(fs::status(m_folder.path() + "Update.exe").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
}

TEST_F(UpdateCheckTest, SignedPackageThatIsNotNewerIsRefusedAndNothingInstalled) {
    // The answer announces a newer build; the package, signed with the right key, says otherwise or nothing.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> extraEntries;
        const char* textKey;
        const char* detailPart;
    } cases[] = {
        {"older build", {{"Build.txt", olderBuild() + ",1.0"}}, "TXT00028", "is not newer"},
        {"the running build", {{"Build.txt", " " + ownBuild() + " ,9.9\n"}}, "TXT00028", "is not newer"},
        {"no build entry", {{"readme.txt", ownBuild() + "1"}}, "TXT00024", "Build.txt"},
        {"empty build entry", {{"Build.txt", "\r\n" + ownBuild() + "1"}}, "TXT00024", "names no build"},
    };
    // Each case uses a fresh package with the same updater as its first entry and a different
    // second entry. Routes are replaced on every pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> entries{{"TallivorSetup.bin", m_updater}};
        entries.insert(entries.end(), c.extraEntries.begin(), c.extraEntries.end());
        const std::string package = test::MakeZip(entries);
        // The answer always announces a newer build, so the offer is made and the package is
        // fetched. The package's own Build.txt then decides.
        serveAnswer(ownBuild() + "1,9.9");
        servePackage(package, m_key.sign(package));
        RecordingDialogs dialogs(true);

        const UpdateOutcome outcome = check(dialogs);

        EXPECT_FALSE(outcome.updateReady);
        EXPECT_NE(outcome.detail.find(c.detailPart), std::string::npos) << outcome.detail;
        // The first message is the offer; the second is the warning.
        ASSERT_EQ(dialogs.messages().size(), 2u);
        EXPECT_EQ(dialogs.messages()[1].kind, Kind::Warning);
        EXPECT_EQ(dialogs.messages()[1].text, Text(c.textKey));
        // Must be empty after each pass, so a later case cannot see files from an earlier one.
        EXPECT_TRUE(m_folder.fileNames().empty());
    }
}

// An answer without a comma still counts as a build; the server version in the offer is left
// empty.
TEST_F(UpdateCheckTest, AnswerWithOneFieldOffersWithAnEmptyServerVersion) {
    serveAnswer(ownBuild() + "1");
    servePackage(m_package, m_key.sign(m_package));
    RecordingDialogs dialogs(false);

    check(dialogs);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].kind, Kind::Question);
    // The version line ends right after ": ", followed by the blank line that comes before the
    // question.
    EXPECT_NE(dialogs.messages()[0].text.find(Text("TXT00022") + ": \r\n\r\n"), std::string::npos)
        << dialogs.messages()[0].text;
}

// Declining the offer must stop the check before any download.
TEST_F(UpdateCheckTest, AnsweringNoLeavesNoFilesBehind) {
    serveAnswer(ownBuild() + "1,9.9");
    servePackage(m_package, m_key.sign(m_package));
    RecordingDialogs dialogs(false);

    const UpdateOutcome outcome = check(dialogs);

    EXPECT_FALSE(outcome.updateReady);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{"/version.php"});
    EXPECT_TRUE(m_folder.fileNames().empty());
}

TEST_F(UpdateCheckTest, RefusesPlainHttpUnlessAllowed) {
    serveAnswer(ownBuild() + "1,9.9");
    UpdateEndpoints httpsOnly = endpoints();
    httpsOnly.allowPlainHttp = false;
    RecordingDialogs dialogs(true);

    const UpdateOutcome outcome = check(dialogs, httpsOnly);

    EXPECT_FALSE(outcome.updateReady);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, Text("TXT00027"));
    // No request at all shows the refusal happens before contacting the server.
    EXPECT_TRUE(m_server.requests().empty());
    EXPECT_TRUE(m_folder.fileNames().empty());
}

// The folder passed to the check is a symbolic link to a real directory. The check refuses it
// before any network traffic.
TEST_F(UpdateCheckTest, WorksOnlyInAFolderOfItsOwn) {
    serveAnswer(ownBuild() + "1,9.9");
    servePackage(m_package, m_key.sign(m_package));
    const test::ScratchFolder realFolder;
    const std::string link = m_folder.path() + "link";
    // The link lives inside m_folder, so only realFolder is checked for emptiness.
    fs::create_directory_symlink(realFolder.path(), link);
    RecordingDialogs dialogs(true);

    const UpdateOutcome outcome = CheckForUpdate({link + "/", kInstallationId}, dialogs, endpoints());

    EXPECT_FALSE(outcome.updateReady);
    EXPECT_NE(outcome.detail.find("not a folder of its own"), std::string::npos) << outcome.detail;
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, Text("TXT00027"));
    // Folder validation runs before the version request.
    EXPECT_TRUE(m_server.requests().empty());
    EXPECT_TRUE(realFolder.fileNames().empty());
}

// One package failure: how the server is set up and the text the outcome's detail must contain.
struct PackageCase {
    const char* name;
    // Serves a package (or not) on the server; may change the endpoints' limits.
    std::function<void(test::TestHttpServer& server, const test::TestSigningKey& key,
                       UpdateEndpoints& endpoints)>
        serve;
    const char* detailPart;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const PackageCase& packageCase, std::ostream* out) {
    *out << packageCase.name;
}

class UpdatePackageCheckTest : public UpdateCheckTest, public ::testing::WithParamInterface<PackageCase> {};

// Each case announces a newer build, so the offer is accepted and the package path runs. Each case
// must end with a warning after the offer and an empty folder.
TEST_P(UpdatePackageCheckTest, WarnsAndLeavesNoUpdaterAndNoPackage) {
    serveAnswer(ownBuild() + "1,9.9");
    UpdateEndpoints endpointsOfTest = endpoints();
    GetParam().serve(m_server, m_key, endpointsOfTest);
    // A leftover Update.zip from an earlier attempt must also be removed when this check fails.
    std::ofstream(m_folder.path() + "Update.zip") << "left over from an earlier attempt";
    RecordingDialogs dialogs(true);

    const UpdateOutcome outcome = check(dialogs, endpointsOfTest);

    EXPECT_FALSE(outcome.updateReady);
    EXPECT_NE(outcome.detail.find(GetParam().detailPart), std::string::npos) << outcome.detail;
    // The first message is the offer; the second is the package warning.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].kind, Kind::Warning);
    EXPECT_EQ(dialogs.messages()[1].text, Text("TXT00024"));
    EXPECT_TRUE(m_folder.fileNames().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Packages, UpdatePackageCheckTest,
    ::testing::Values(
        PackageCase{"BrokenZip",
                    [](test::TestHttpServer& server, const test::TestSigningKey& key,
                       UpdateEndpoints&) {
                        // Correctly signed, so the signature check passes and the failure comes
                        // from unpacking.
                        const std::string broken = "PK\x03\x04 this is not really a package";
                        server.route("/Update.zip", {200, broken});
                        server.route("/Update.zip.sig", {200, key.sign(broken)});
                    },
                    "update package"},
        PackageCase{"SignedWithAnotherKey",
                    [](test::TestHttpServer& server, const test::TestSigningKey&,
                       UpdateEndpoints&) {
                        // A second fresh key whose signature cannot match the public key of the
                        // fixture's key.
                        const test::TestSigningKey otherKey;
                        const std::string package = test::MakeZip({{"Setup.bin", "evil"}});
                        server.route("/Update.zip", {200, package});
                        server.route("/Update.zip.sig", {200, otherKey.sign(package)});
                    },
                    "does not match"},
        PackageCase{"PackageChangedAfterSigning",
                    [](test::TestHttpServer& server, const test::TestSigningKey& key,
                       UpdateEndpoints&) {
                        // The signature belongs to a different archive, so the bytes served do not
                        // match it.
                        server.route("/Update.zip", {200, test::MakeZip({{"Setup.bin", "evil"}})});
                        server.route("/Update.zip.sig", {200, key.sign(test::MakeZip({{"Setup.bin", "good"}}))});
                    },
                    "does not match"},
        PackageCase{"SignatureMissing",
                    [](test::TestHttpServer& server, const test::TestSigningKey&,
                       UpdateEndpoints&) { server.route("/Update.zip", {200, test::MakeZip({{"a", "b"}})}); },
                    "Update.zip.sig"},
        PackageCase{"PackageMissing",
                    [](test::TestHttpServer&, const test::TestSigningKey&, UpdateEndpoints&) {},
                    "/Update.zip"},
        PackageCase{"PackageTooLarge",
                    [](test::TestHttpServer& server, const test::TestSigningKey& key,
                       UpdateEndpoints& endpoints) {
                        const std::string package = test::MakeZip({{"Setup.bin", std::string(4096, 'x')}});
                        server.route("/Update.zip", {200, package});
                        server.route("/Update.zip.sig", {200, key.sign(package)});
                        // One byte under the package size, so the download exceeds its limit by
                        // exactly one byte.
                        endpoints.limits.packageBytes = package.size() - 1;
                    },
                    "larger than"},
        PackageCase{"UpdaterTooLarge",
                    [](test::TestHttpServer& server, const test::TestSigningKey& key,
                       UpdateEndpoints& endpoints) {
                        // Carries a newer Build.txt so the build check passes and the failure
                        // comes from the 4096-byte first entry against a 4095-byte limit.
                        const std::string package =
                            test::MakeZip({{"Setup.bin", std::string(4096, 'x')}, {"Build.txt", newerBuildLine()}});
                        server.route("/Update.zip", {200, package});
                        server.route("/Update.zip.sig", {200, key.sign(package)});
                        endpoints.limits.updaterBytes = 4095;
                    },
                    "larger than 4095"},
        PackageCase{"PackageTooSlow",
                    [](test::TestHttpServer& server, const test::TestSigningKey& key, UpdateEndpoints& endpoints) {
                        const std::string package = test::MakeZip({{"Setup.bin", "slow"}});
                        // The route's third value makes the server answer too slowly for the
                        // one-second package limit set below.
                        server.route("/Update.zip", {200, package, 2500});
                        server.route("/Update.zip.sig", {200, key.sign(package)});
                        endpoints.limits.packageSeconds = 1;
                    },
                    "timed out"},
        PackageCase{"PackageAddressElsewhere",
                    [](test::TestHttpServer&, const test::TestSigningKey&,
                       UpdateEndpoints& endpoints) { endpoints.onlineUpdate = "ftp://127.0.0.1:9/Update.zip"; },
                    "ftp://127.0.0.1:9/Update.zip"}),
    [](const ::testing::TestParamInfo<PackageCase>& info) { return std::string(info.param.name); });

// Checks the built-in endpoints rather than test ones. Both addresses must use https, plain HTTP
// must be off, and the built-in key must be usable.
TEST(UpdateEndpointsTest, TheProgramsOwnEndpointsAreHttpsAndCarryAKey) {
    test::EnsureTextTable();
    const UpdateEndpoints endpoints = DefaultUpdateEndpoints();
    EXPECT_FALSE(endpoints.allowPlainHttp);
    EXPECT_TRUE(endpoints.versionCheck.starts_with("https://")) << endpoints.versionCheck;
    EXPECT_TRUE(endpoints.onlineUpdate.starts_with("https://")) << endpoints.onlineUpdate;
    // A 64-byte signature passes the length check, so the reply can only be "does not match" if
    // the key itself was accepted. A bad key gives a "public key" message instead, as
    // UpdateSignatureTest shows.
    const UpdateStatus keyCheck = VerifyPackageSignature("package", std::string(64, '\0'), endpoints.publicKey);
    EXPECT_NE(keyCheck.message().find("does not match"), std::string::npos)
        << "the key must be usable: " << keyCheck.message();
}

} // namespace
} // namespace tallivor
