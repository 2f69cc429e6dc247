#pragma once

#include "data/projectfile.h"

class MessageService;

// The project file as the user meets it: the reader's questions and errors and the writer's
// outcome shown through the message service. The reading and writing themselves show nothing.

// Puts each problem line to the user: a syntax error beeps and asks OK/Cancel as a confirmation,
// a line number out of range asks as a confirmation, a value out of range (an engineering value
// too) or an unknown key as an error with OK and Cancel. OK reads on.
ProjectLineDecision AskAboutProjectLines(MessageService &messages);

// Reads as the data layer does, asking about each problem line; a file that cannot be opened or
// read shows the system's text, a file without application information says so.
ProjectReadResult ReadProjectFile(const QString &path, bool apply, ParameterTable &params, ProjectTexts &texts,
                                  MessageService &messages);
ProjectReadResult ReadProjectFile(QIODevice &device, bool apply, ParameterTable &params, ProjectTexts &texts,
                                  MessageService &messages);

// Saves over `path` as the data layer does; shows the system's text on failure and
// "Estimation Saved!" on success. True when the file was saved.
bool WriteProjectFile(const QString &path, const QString &applicationName, const ParameterTable &params,
                      const ProjectTexts &texts, MessageService &messages, const EngineeringSettings &engineering = {},
                      const std::optional<TrendSummary> &measured = std::nullopt);
