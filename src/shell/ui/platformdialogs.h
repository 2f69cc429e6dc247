#pragma once

#include "widgets/dialogservice.h"

// The platform's dialogs with the program's titles and filters: the project open and save
// dialogs, the picture dialog with its preview, the report export dialogs and the print dialog.
class PlatformDialogs final : public DialogService
{
public:
    QString openFileName(QWidget *parent, const FileDialogRequest &request) override;
    QString saveFileName(QWidget *parent, const FileDialogRequest &request) override;
    bool printSetup(QWidget *parent, QPrinter &printer) override;
    std::optional<int> number(QWidget *parent, const NumberRequest &request) override;
};
