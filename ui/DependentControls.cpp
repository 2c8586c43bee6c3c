#include "ui/DependentControls.h"

#include "ui/ControlNumbers.h"
#include "ui/MainWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

#include <array>
#include <utility>

namespace tallivor {

namespace {

// The name-part lists with their labels and hints; firstOrLast marks the two that formats 1 and 2 keep.
struct NamePartControls {
    int list;
    int label;
    int hint; // 0: none
    bool firstOrLast;
};

constexpr std::array NameParts{
    NamePartControls{control::FirstNameColumnList, control::FirstNameLabel, 0, true},
    NamePartControls{control::LastNameColumnList, control::LastNameLabel, 0, true},
    NamePartControls{control::TitleColumnList, control::TitleLabel, control::TitleHint, false},
    NamePartControls{control::PraefixColumnList, control::PraefixLabel, control::PraefixHint, false},
    NamePartControls{control::SuffixColumnList, control::SuffixLabel, control::SuffixHint, false},
};

// The lists of names in separate columns with their labels: read only in that form.
constexpr std::array InputColumnControls{
    std::pair{control::InputSalutationColumnList, control::InputSalutationLabel},
    std::pair{control::InputTitleColumnList, control::InputTitleLabel},
    std::pair{control::InputFirstColumnList, control::InputFirstLabel},
    std::pair{control::InputLastColumnList, control::InputLastLabel},
};

// The position of names in separate columns in the name-format list.
constexpr int SeparateColumnsFormat = 4;

// The column a name-part list had before its format turned it off.
constexpr const char* KeptColumnProperty = "keptColumn";

void setEnabled(MainWindow& window, int number, bool enabled) {
    if (number == 0) return;
    if (QWidget* widget = window.control(number)) widget->setEnabled(enabled);
}

int selection(const MainWindow& window, int number) {
    const auto* list = window.controlAs<QComboBox>(number);
    return list ? list->currentIndex() : -1;
}

} // namespace

void UpdateDependentControls(MainWindow& window) {
    const bool toInputWorkbook = selection(window, control::OutputModeList) == 0;
    if (toInputWorkbook) {
        if (auto* field = window.controlAs<QLineEdit>(control::OutputWorkbookField)) field->clear();
    }
    setEnabled(window, control::OutputWorkbookField, !toInputWorkbook);
    setEnabled(window, control::OutputBrowseButton, !toInputWorkbook);

    const int format = selection(window, control::NameFormatList);
    for (const NamePartControls& part : NameParts) {
        const bool enabled = !(format == 3 || ((format == 1 || format == 2) && !part.firstOrLast));
        if (auto* list = window.controlAs<QComboBox>(part.list)) {
            // A list that goes off shows its empty entry, so nothing is written there; its column is kept and comes
            // back with the format that writes it.
            if (!enabled && list->currentIndex() > 0) {
                list->setProperty(KeptColumnProperty, list->currentIndex());
                list->setCurrentIndex(0);
            } else if (enabled && list->property(KeptColumnProperty).isValid()) {
                if (list->currentIndex() <= 0) list->setCurrentIndex(list->property(KeptColumnProperty).toInt());
                list->setProperty(KeptColumnProperty, QVariant());
            } else if (!enabled) {
                list->setCurrentIndex(0);
            }
        }
        setEnabled(window, part.list, enabled);
        setEnabled(window, part.label, enabled);
        setEnabled(window, part.hint, enabled);
    }

    // Names in separate columns read their own four columns instead of the name column; the other forms keep the
    // four choices without reading them, so switching back and forth loses nothing.
    const bool separate = format == SeparateColumnsFormat;
    setEnabled(window, control::NameColumnList, !separate);
    setEnabled(window, control::NameColumnLabel, !separate);
    for (const auto& [list, label] : InputColumnControls) {
        setEnabled(window, list, separate);
        setEnabled(window, label, separate);
    }
}

void ForgetKeptColumns(MainWindow& window) {
    for (const NamePartControls& part : NameParts) {
        if (auto* list = window.controlAs<QComboBox>(part.list)) list->setProperty(KeptColumnProperty, QVariant());
    }
}

} // namespace tallivor
