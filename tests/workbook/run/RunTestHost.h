#pragma once
// A main window for the run's tests: options set by the test, the event table wired to the controller as the
// real main window wires it, message boxes replaced by a script that records and answers them.

#include "names/FirstNameDatabase.h"
#include "names/OwnFirstNames.h"
#include "settings/TextTable.h"
#include "workbook/run/window/RunController.h"
#include "workbook/run/window/RunHost.h"
#include "workbook/run/window/RunMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tallivor::test {

// Records every message and answers questions from a queue (No when it is empty).
class ScriptedMessages : public RunMessages {
public:
    struct Shown {
        std::string title;
        std::string text;
        std::string detail;
        bool question = false;
        bool information = false;
    };

    void warning(QWidget*, const RunMessage& message) override
    {
        shown->push_back({message.title, message.text, message.detail, false});
    }

    void information(QWidget*, const RunMessage& message) override
    {
        shown->push_back({message.title, message.text, message.detail, false, true});
    }

    bool question(QWidget*, const RunMessage& message, bool) override
    {
        shown->push_back({message.title, message.text, message.detail, true});
        if (answers->empty())
            return false;
        const bool answer = answers->front();
        answers->pop_front();
        return answer;
    }

    std::vector<Shown>* shown = nullptr;
    std::deque<bool>* answers = nullptr;
};

class TestRunHost : public RunHost {
public:
    TestRunHost()
    {
        m_main.resize(965, 665);
        controller = std::make_unique<RunController>(*this);
        auto messages = std::make_unique<ScriptedMessages>();
        messages->shown = &shown;
        messages->answers = &answers;
        controller->setMessages(std::move(messages));
    }

    RunOptions runOptions() const override { return options; }
    QWidget* mainWindow() override { return &m_main; }
    void focusInputWorkbookField() override { ++inputFocused; }
    void focusOutputWorkbookField() override { ++outputFocused; }
    void focusRowSelectionField() override { ++rowSelectionFocused; }
    bool batchMode() const override { return batch; }
    void setBusyCursor(bool on) override { busyCursor = on; }
    void dispatchControlEvent(int control) override
    {
        if (control == 100)
            controller->WriteResults();
        else if (control == 101)
            controller->CloseProcessingWindow();
    }
    void dispatchTimerEvent(int timer) override
    {
        if (timer == 100)
            controller->ReadWorkbook();
    }
    void requestClose(int exitCode) override { exitCodes.push_back(exitCode); }
    const FirstNameDatabase& firstNames() const override { return m_own ? *m_own : loadedFirstNames(); }
    bool rememberFirstName(const std::string& name, char letter, std::string& error) override
    {
        if (!rememberError.empty()) {
            error = rememberError;
            return false;
        }
        // A table of this host's own, so that the names remembered reach no other test.
        if (!m_own) {
            m_own = std::make_unique<FirstNameDatabase>();
            LoadFirstNameDatabase(*m_own);
        }
        remembered.push_back({name, letter});
        m_own->setOwnFirstNames(remembered);
        return true;
    }
    SpreadsheetEngine spreadsheetEngine() const override { return engine; }

    // The texts of the messages shown, in order.
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : shown)
            texts.push_back(message.text);
        return texts;
    }

    // The program's first-name table, loaded once for all tests.
    static const FirstNameDatabase& loadedFirstNames()
    {
        static const FirstNameDatabase database = [] {
            FirstNameDatabase loaded;
            LoadFirstNameDatabase(loaded);
            return loaded;
        }();
        return database;
    }

    // Lets the event loop run until the condition holds or the time is up; true when it holds.
    static bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    SpreadsheetEngine engine = SpreadsheetEngine::Embedded;
    RunOptions options;
    bool batch = false;
    int inputFocused = 0;
    int outputFocused = 0;
    int rowSelectionFocused = 0;
    bool busyCursor = false;
    std::vector<int> exitCodes;
    std::vector<ScriptedMessages::Shown> shown;
    std::deque<bool> answers;
    std::unique_ptr<RunController> controller;
    std::vector<OwnFirstName> remembered; // by «Vorname merken»
    std::string rememberError;           // when set, saving the own list fails with it

private:
    QWidget m_main;
    std::unique_ptr<FirstNameDatabase> m_own;
};

} // namespace tallivor::test
