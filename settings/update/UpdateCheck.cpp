#include "settings/update/UpdateCheck.h"

#include "settings/TextTable.h"
#include "settings/update/UpdateAnswer.h"
#include "settings/update/UpdateFiles.h"
#include "settings/update/UpdateLauncher.h"
#include "settings/update/UpdatePackage.h"
#include "settings/update/UpdateQuery.h"
#include "settings/update/UpdateSignature.h"
#include "settings/update/UpdateTransfer.h"

#include <string_view>
#include <sys/types.h>

namespace tallivor {

namespace {

constexpr std::string_view kAnswerFile = "tempinfo.txt";
constexpr std::string_view kPackageFile = "Update.zip";
constexpr std::string_view kUpdaterFile = "Update.exe";
constexpr std::string_view kSignatureSuffix = ".sig";

std::string inFolder(const UpdateEnvironment& environment, std::string_view file) {
    return environment.updateFolder + std::string(file);
}

UpdateStatus fetchAnswerLine(const UpdateEnvironment& environment, const UpdateEndpoints& endpoints,
                             std::string& line) {
    // Every file of the check, the updater above all, goes into a folder that no other user can change.
    if (UpdateStatus secured = SecureUpdateFolder(environment.updateFolder); !secured.ok()) {
        return secured;
    }
    const std::string programShort = Text("Program_Short");
    if (programShort.empty()) {
        return UpdateStatus::failure("the key text of the version query (Program_Short) is missing");
    }
    const std::string payload = BuildQueryPayload(Text("Build_Nummer"), VersionNumberOf(Text("Version_Name")),
                                                  environment.installationId);
    const std::string address = BuildQueryAddress(endpoints.versionCheck, payload, programShort);

    const std::string path = inFolder(environment, kAnswerFile);
    // The answer file goes once read, and also when the transfer broke off halfway.
    const FileRemover answerFile(path);
    const TransferOptions options{endpoints.limits.answerBytes, endpoints.limits.connectSeconds,
                                  endpoints.limits.querySeconds, endpoints.allowPlainHttp};
    if (UpdateStatus fetched = DownloadToFile(address, path, options); !fetched.ok()) {
        return fetched;
    }
    std::string body;
    if (UpdateStatus read = ReadWholeFile(path, endpoints.limits.answerBytes, body); !read.ok()) {
        return read;
    }
    line = FirstLineOf(body);
    return UpdateStatus::success();
}

// Downloads the package and its signature, and unpacks the updater only from the very bytes that were verified,
// and only when they install a build newer than this one. notNewer tells that last refusal apart.
UpdateStatus installPackage(const UpdateEnvironment& environment, const UpdateEndpoints& endpoints, bool& notNewer) {
    notNewer = false;
    const UpdateLimits& limits = endpoints.limits;
    const std::string packagePath = inFolder(environment, kPackageFile);
    // A partly downloaded package is of no use either, so the package goes after every attempt.
    const FileRemover packageFile(packagePath);
    TransferOptions options{limits.packageBytes, limits.connectSeconds, limits.packageSeconds,
                            endpoints.allowPlainHttp};
    if (UpdateStatus fetched = DownloadToFile(endpoints.onlineUpdate, packagePath, options); !fetched.ok()) {
        return fetched;
    }
    std::string signature;
    options.maxBytes = limits.signatureBytes;
    const std::string signatureAddress = endpoints.onlineUpdate + std::string(kSignatureSuffix);
    if (UpdateStatus fetched = DownloadToMemory(signatureAddress, signature, options); !fetched.ok()) {
        return fetched;
    }
    std::string package;
    if (UpdateStatus read = ReadWholeFile(packagePath, limits.packageBytes, package); !read.ok()) {
        return read;
    }
    if (UpdateStatus verified = VerifyPackageSignature(package, signature, endpoints.publicKey); !verified.ok()) {
        return verified;
    }
    // The signature vouches for the bytes, not for what the version answer announced: an older signed package
    // served as a newer one would take the program back to a build with faults since mended.
    std::string packageBuild;
    if (UpdateStatus read = ReadPackageBuild(package, packageBuild); !read.ok()) {
        return read;
    }
    const std::string ownBuild = Text("Build_Nummer");
    if (CompareBuildNumbers(packageBuild, ownBuild) != BuildOrder::Newer) {
        notNewer = true;
        return UpdateStatus::failure("update package: its build " + packageBuild +
                                     " is not newer than the running build " + ownBuild);
    }
    return ExtractFirstEntry(package, inFolder(environment, kUpdaterFile), limits.updaterBytes);
}

} // namespace

UpdateEndpoints DefaultUpdateEndpoints() {
    UpdateEndpoints endpoints;
    endpoints.versionCheck = Text("Version_Check");
    endpoints.onlineUpdate = Text("Online_Update");
    endpoints.publicKey = Text("Update_PublicKey");
    return endpoints;
}

bool CheckForUpdate(const UpdateEnvironment& environment, UpdateDialogs& dialogs) {
    return CheckForUpdate(environment, dialogs, DefaultUpdateEndpoints()).updateReady;
}

UpdateOutcome CheckForUpdate(const UpdateEnvironment& environment, UpdateDialogs& dialogs,
                             const UpdateEndpoints& endpoints) {
    UpdateOutcome outcome;
    std::string line;
    if (UpdateStatus fetched = fetchAnswerLine(environment, endpoints, line); !fetched.ok()) {
        outcome.detail = fetched.message();
    } else if (line.empty()) {
        outcome.detail = "the version answer is empty";
    }
    if (line.empty()) {
        dialogs.warning(Text("TXT00027"));
        return outcome;
    }

    const VersionAnswer answer = ParseVersionAnswer(line);
    switch (CompareBuildNumbers(answer.build, Text("Build_Nummer"))) {
    case BuildOrder::Newer:
        break;
    case BuildOrder::Equal:
        dialogs.information(Text("TXT00025"));
        return outcome;
    case BuildOrder::Older:
        dialogs.information(Text("TXT00026"));
        return outcome;
    }

    if (!dialogs.askYesNo(UpdateOfferMessage(VersionNumberOf(Text("Version_Name")), answer.version))) {
        return outcome;
    }
    bool notNewer = false;
    if (UpdateStatus installed = installPackage(environment, endpoints, notNewer); !installed.ok()) {
        outcome.detail = installed.message();
        dialogs.warning(Text(notNewer ? "TXT00028" : "TXT00024"));
        return outcome;
    }
    outcome.updateReady = true;
    return outcome;
}

void FinishUpdate(const UpdateEnvironment& environment, bool updateReady) {
    const std::string updater = inFolder(environment, kUpdaterFile);
    if (!updateReady) {
        RemoveFile(updater);
        return;
    }
    // The program is ending; a failed start has nobody left to tell, and the file stays for the next attempt.
    // The folder is checked once more right before the start: nobody else may have been able to swap the file.
    if (SecureUpdateFolder(environment.updateFolder).ok()) {
        pid_t processId = 0;
        (void)StartDetachedProcess(updater, processId);
    }
}

} // namespace tallivor
