#pragma once
// The update check: the version query, the comparison of build numbers, the download of the update
// package, its signature check and the unpacking of the updater.

#include <cstddef>
#include <string>

namespace tallivor {

// Where the update check works and who it is for.
struct UpdateEnvironment {
    std::string updateFolder;   // ends with "/"
    std::string installationId; // the SortAddress setting
};

// The questions and messages of the update check, so that tests can answer them.
class UpdateDialogs {
public:
    virtual ~UpdateDialogs() = default;
    // A message with title TXT00013 and a warning icon.
    virtual void warning(const std::string& text) = 0;
    // A message with title TXT00013 and an information icon.
    virtual void information(const std::string& text) = 0;
    // A question with title TXT00013, Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
};

// Bounds of the transfers and of the unpacked updater.
struct UpdateLimits {
    std::size_t answerBytes = 64 * 1024;          // the version answer
    std::size_t packageBytes = 128 * 1024 * 1024; // the update package
    std::size_t signatureBytes = 1024;            // the download of the package's signature
    std::size_t updaterBytes = 256 * 1024 * 1024; // the unpacked updater
    long connectSeconds = 20;                     // to reach the server
    long querySeconds = 60;                       // the whole version query
    long packageSeconds = 1800;                   // the whole package download
};

// Where the update check asks and downloads, and the key that must have signed the package.
// The program's own values come from its text table; tests pass their own to serve from loopback.
struct UpdateEndpoints {
    std::string versionCheck;    // address of the version query up to the query string (Version_Check)
    std::string onlineUpdate;    // address of the package (Online_Update); its signature is at this address + ".sig"
    std::string publicKey;       // Ed25519 public key: Base64 of its 32 raw bytes (Update_PublicKey)
    bool allowPlainHttp = false; // HTTPS only, unless a test serves plain HTTP on loopback
    UpdateLimits limits;
};

// The endpoints the program carries in its text table; HTTPS only.
UpdateEndpoints DefaultUpdateEndpoints();

// What one update check ended with.
struct UpdateOutcome {
    bool updateReady = false; // the package was verified and the updater unpacked
    std::string detail;       // what failed and where; empty when nothing failed (never shown to the user)
};

// Runs the menu command; true when the updater was unpacked and the program should end.
bool CheckForUpdate(const UpdateEnvironment& environment, UpdateDialogs& dialogs);

// Runs the menu command against the given endpoints.
UpdateOutcome CheckForUpdate(const UpdateEnvironment& environment, UpdateDialogs& dialogs,
                             const UpdateEndpoints& endpoints);

// At the end of the program, after the instance lock was released: starts update folder + "Update.exe" without
// arguments and without waiting when an update is ready (and the folder is still the user's own), else deletes a
// stale one. Silent either way.
void FinishUpdate(const UpdateEnvironment& environment, bool updateReady);

} // namespace tallivor
