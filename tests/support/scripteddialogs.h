#pragma once

#include "widgets/dialogservice.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The dialog service of the tests: each kind of dialog is answered by the function the test sets;
// a dialog the test did not expect fails it and counts as cancelled. Every file request is kept.
class ScriptedDialogs final : public DialogService
{
public:
    std::function<QString(const FileDialogRequest &)> onOpen;
    std::function<QString(const FileDialogRequest &)> onSave;
    std::function<bool(QPrinter &)> onPrint;
    std::function<std::optional<int>(const NumberRequest &)> onNumber;

    std::vector<FileDialogRequest> requests;

    QString openFileName(QWidget *, const FileDialogRequest &request) override
    {
        requests.push_back(request);
        return answer(onOpen, request, "open file");
    }
    QString saveFileName(QWidget *, const FileDialogRequest &request) override
    {
        requests.push_back(request);
        return answer(onSave, request, "save file");
    }
    bool printSetup(QWidget *, QPrinter &printer) override
    {
        if (!onPrint) {
            ADD_FAILURE() << "unexpected print dialog";
            return false;
        }
        return onPrint(printer);
    }
    std::optional<int> number(QWidget *, const NumberRequest &request) override
    {
        if (!onNumber) {
            ADD_FAILURE() << "unexpected number dialog: " << request.label.toStdString();
            return std::nullopt;
        }
        return onNumber(request);
    }

private:
    static QString answer(const std::function<QString(const FileDialogRequest &)> &handler,
                          const FileDialogRequest &request, const char *what)
    {
        if (!handler) {
            ADD_FAILURE() << "unexpected " << what << " dialog";
            return {};
        }
        return handler(request);
    }
};
