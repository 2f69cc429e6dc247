#pragma once

class DialogService;
class HelpRouter;
class MessageService;
class SettingsStore;

// What a window asks of the program besides the project: message boxes, the settings store, the
// help and the file dialogs. A window that needs only these (and a value or two) takes them rather
// than the whole program state.
struct ProgramServices
{
    ProgramServices(MessageService &messageService, SettingsStore &settingsStore)
        : messages(messageService), store(settingsStore)
    {}

    MessageService &messages;
    SettingsStore &store;
    HelpRouter *help = nullptr;       // set by the program once its help window exists
    DialogService *dialogs = nullptr; // set by the program with its windows; none cancels every dialog
};
