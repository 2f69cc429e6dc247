#pragma once

#include "data/projectmodel.h"

#include <QString>
#include <QStringList>

#include <optional>

class EstimationService;
class EstimationPage;
class MessageService;
struct CliContext;
struct EstimationResults;

// A project file opened as Open Project opens it, starting from the parameter defaults.
struct CliProject
{
    bool opened = false;
    int application = 0; // 0 none, 1 FAN, 2 PUMP, 3 COOLING TOWER (as the last read found it)
    ProjectModel model;  // the values, texts and engineering inputs read; a fan or pump kind once opened
};

// The examining read and then, when it succeeded, the applying read. Every message goes through
// `messages`.
CliProject OpenCliProject(const QString &path, MessageService &messages);

// Estimates an opened project as the analysis window would; the duty-total and refusal messages go
// to `messages`. Empty when estimated, otherwise why the file was not estimated.
QString EstimateCliProject(const CliProject &project, const EstimationService &service, EstimationResults &results,
                           EstimationPage &page, MessageService &messages);

// "FAN", "PUMP", "COOLING TOWER", or empty for none.
QString applicationText(int application);

// The arguments shared by the file commands.
struct CliFileArguments
{
    QStringList files;
    bool answerCancel = false;
    bool json = false;
};

// Reads FILE… and the options; `allowJson` admits --json. Nothing on a usage error (already reported).
std::optional<CliFileArguments> parseFileArguments(const QStringList &arguments, bool allowJson, CliContext &context);
