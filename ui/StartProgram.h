#pragma once
// The program's start: every start-up step in its fixed order, the event loop and the end.

#include "ui/Dialogs.h"
#include "ui/Program.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace tallivor {

// What the start-up steps build, step by step.
struct StartContext {
    QStringList parameters;                       // the command line without the program name
    QString executablePath;
    std::unique_ptr<QApplication> application;    // created by the first step unless one exists
    std::unique_ptr<ProgramEnvironment> environment; // created with the application (it holds pixmaps)
    std::unique_ptr<SingleInstance> singleInstance;
    std::unique_ptr<Program> program;
    std::unique_ptr<Dialogs> dialogs;             // given to the program; nullptr for Qt's dialogs
    std::optional<int> exitCode;                  // set by a step that ends the program early
    int argc = 0;
    char** argv = nullptr;
};

// One start-up step: its name and what it does.
struct StartStep {
    std::string_view name;
    void (*run)(StartContext&);
};

// The start-up steps in their order; the last one is the event loop.
std::span<const StartStep> StartSteps();

// Told the name of each step before it runs; returning false stops start-up before that step.
using StartObserver = std::function<bool(std::string_view step)>;

// Runs the steps in order until one ends the program early or the observer stops; returns the early exit code.
std::optional<int> RunStartSteps(StartContext& context, const StartObserver& observer = {});

// StartProgram: the whole life of the process; returns its exit code.
int StartProgram(int argc, char** argv);

// True when "batch" is among the parameters (tabs and double quotes removed, blanks trimmed, any letter case).
bool HasBatchParameter(const QStringList& parameters);

} // namespace tallivor
