// How fast the processing window answers the user's changes on a long list: a gender set on one row and on a
// thousand rows at once, undo, «Nur unsichere Zeilen» on and off, and a remembered first name given to the whole
// list. Run with QT_QPA_PLATFORM=offscreen; prints milliseconds per step (the aim: at most 100 each).

#include "names/FirstNameDatabase.h"
#include "names/OwnFirstNames.h"
#include "workbook/run/ReadStep.h"
#include "workbook/run/window/ProcessingWindow.h"
#include "workbook/run/window/ResultListModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTreeView>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace tallivor;

namespace {

double timed(const char* label, const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    // What the change makes the list paint belongs to the answer.
    QCoreApplication::processEvents();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("%-42s %8.1f ms\n", label, ms);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 100000;
    FirstNameDatabase database;
    LoadFirstNameDatabase(database);
    const NameAnalyser analyse = MakeNameAnalyser(NameForm::FullName, database, {});
    const char* names[] = {"Herr Dr. Hans Müller", "Kim Lee", "Anna Schmidt", "Andrea Rossi", "Xaver Quell",
                           "Frau Maria Weber", "Sascha Berg", "Familie Meier"};
    std::vector<ResultRow> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string cell = names[i % std::size(names)];
        AnalysedName analysed = analyse(cell);
        rows.push_back(MakeResultRow(static_cast<long long>(i + 2), cell, analysed.resultLine, analysed.salutation,
                                     analysed.recipient));
        rows.back().kind = analysed.kind;
        rows.back().genderSource = analysed.source;
    }
    ProcessingWindow window(nullptr, DefaultProcessingFonts());
    window.resultList().setDerivation({NameForm::FullName, {}});
    window.resultList().append(std::move(rows));
    window.setWriteEnabled(true);
    window.resize(1200, 700);
    window.show();
    QCoreApplication::processEvents();
    std::printf("%zu rows\n", count);

    std::vector<int> thousand;
    for (int i = 1; i < 8000; i += 8)
        thousand.push_back(i);
    double worst = 0;
    const auto step = [&worst](const char* label, const std::function<void()>& change) {
        worst = std::max(worst, timed(label, change));
    };
    step("gender of one row", [&] { window.resultList().setGender({1}, "F"); });
    step("gender of 1,000 rows at once", [&] { window.resultList().setGender(thousand, "M"); });
    step("undo of the 1,000 rows", [&] { window.undo(); });
    step("undo of the one row", [&] { window.undo(); });
    step("only uncertain rows: on", [&] { window.setOnlyUncertainRows(true); });
    step("gender of a row in the filtered list", [&] { window.resultList().setGender({1}, "F"); });
    step("only uncertain rows: off", [&] { window.setOnlyUncertainRows(false); });
    database.setOwnFirstNames({{"Kim", 'F'}});
    step("remembered first name to the whole list", [&] {
        window.resultList().applyRememberedFirstName(0, "Kim", 'F', database);
    });
    step("undo of the remembered name", [&] { window.undo(); });
    std::printf("slowest step: %.1f ms\n", worst);
    return 0;
}
