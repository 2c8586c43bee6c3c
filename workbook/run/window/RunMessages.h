#pragma once
// How a run tells the user about failures and asks its questions: message boxes in an interactive run,
// lines on stderr in a batch run, where a modal box would wait forever for nobody.

#include <memory>
#include <string>
#include <string_view>

class QWidget;

namespace tallivor {

// One message: title and text from the text table, and the engine's description of the failure, if any.
struct RunMessage {
    std::string title;
    std::string text;
    std::string detail;
};

class RunMessages {
public:
    virtual ~RunMessages() = default;

    // A warning with an OK button.
    virtual void warning(QWidget* parent, const RunMessage& message) = 0;

    // An information message with an OK button.
    virtual void information(QWidget* parent, const RunMessage& message) = 0;

    // A question with Yes and No; true for Yes. informationIcon: the information icon instead of the question mark.
    virtual bool question(QWidget* parent, const RunMessage& message, bool informationIcon) = 0;

    // A warning that asks whether to go on, with its own two button captions; true when the user goes on.
    // The second button is the default. Without an own implementation it is the Yes/No question.
    virtual bool confirm(QWidget* parent, const RunMessage& message, const std::string& goOn, const std::string& stop)
    {
        (void)goOn;
        (void)stop;
        return question(parent, message, false);
    }
};

// Message boxes.
std::unique_ptr<RunMessages> CreateDialogMessages();

// A text as one line for the console: line breaks and runs of blanks become one blank, none at the end.
std::string OneConsoleLine(std::string_view text);

// Lines on stderr ("Tallivor: <title>: <text> (<detail>)"); every question is answered No.
std::unique_ptr<RunMessages> CreateConsoleMessages();

} // namespace tallivor
