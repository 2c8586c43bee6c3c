#include "workbook/run/window/RunMessages.h"

#include <QMessageBox>
#include <QString>

#include <cstdio>

namespace tallivor {

namespace {


class DialogMessages : public RunMessages {
public:
    void warning(QWidget* parent, const RunMessage& message) override
    {
        QMessageBox box(QMessageBox::Warning, QString::fromStdString(message.title), QString::fromStdString(message.text),
                        QMessageBox::Ok, parent);
        if (!message.detail.empty())
            box.setInformativeText(QString::fromStdString(message.detail));
        box.exec();
    }

    bool question(QWidget* parent, const RunMessage& message, bool informationIcon) override
    {
        QMessageBox box(informationIcon ? QMessageBox::Information : QMessageBox::Question,
                        QString::fromStdString(message.title), QString::fromStdString(message.text), QMessageBox::Yes | QMessageBox::No,
                        parent);
        return box.exec() == QMessageBox::Yes;
    }
};

class ConsoleMessages : public RunMessages {
public:
    void warning(QWidget*, const RunMessage& message) override { print(message); }

    bool question(QWidget*, const RunMessage& message, bool) override
    {
        print(message);
        return false;
    }

private:
    static void print(const RunMessage& message)
    {
        std::string line = "Tallivor: " + message.title + ": " + message.text;
        if (!message.detail.empty())
            line += " (" + message.detail + ")";
        // Texts of several lines stay one line on the console.
        for (char& c : line) {
            if (c == '\r' || c == '\n')
                c = ' ';
        }
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
};

} // namespace

std::unique_ptr<RunMessages> CreateDialogMessages()
{
    return std::make_unique<DialogMessages>();
}

std::unique_ptr<RunMessages> CreateConsoleMessages()
{
    return std::make_unique<ConsoleMessages>();
}

} // namespace tallivor
