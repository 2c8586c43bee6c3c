#pragma once
// The update check: the version query, the comparison of build numbers, the download of the update
// package, its signature check and the unpacking of the updater.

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

// Runs the menu command; true when the updater was unpacked and the program should end.
bool CheckForUpdate(const UpdateEnvironment& environment, UpdateDialogs& dialogs);

// At the end of the program: starts update folder + "Update.exe" without waiting when an update is ready,
// else deletes a stale one.
void FinishUpdate(const UpdateEnvironment& environment, bool updateReady);

} // namespace tallivor
