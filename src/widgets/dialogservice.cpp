#include "widgets/dialogservice.h"

namespace {

class CancellingDialogs final : public DialogService
{
public:
    QString openFileName(QWidget *, const FileDialogRequest &) override { return {}; }
    QString saveFileName(QWidget *, const FileDialogRequest &) override { return {}; }
    bool printSetup(QWidget *, QPrinter &) override { return false; }
    std::optional<int> number(QWidget *, const NumberRequest &) override { return std::nullopt; }
};

} // namespace

DialogService &dialogsOrCancel(DialogService *service)
{
    static CancellingDialogs cancelling; // holds no state
    return service ? *service : cancelling;
}
