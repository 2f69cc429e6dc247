#pragma once

#include <QApplication>

#include <cstdlib>

#include "data/messageservice.h"

// Text drawing and windows need an application object; the benchmarks run headless.
inline void ensureBenchApplication()
{
    static int argc = 1;
    static char name[] = "pelnix_bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// Answers OK; the benchmarked inputs raise no messages.
class QuietMessages final : public MessageService
{
public:
    MessageAnswer show(MessageKind, const QString &, MessageButtons) override { return MessageAnswer::Ok; }
    void beep() override {}
    [[noreturn]] void terminateProgram() override { std::abort(); }
};
