#include "session/projectfileprompts.h"

#include "data/messageservice.h"
#include "data/syserror.h"

namespace {

ProjectReadResult tellReadOutcome(ProjectReadResult result, MessageService &messages)
{
    if (!result.errorText.isEmpty())
        ShowSysError(messages, result.errorText);
    else if (result.applicationMissing)
        messages.error(MissingApplicationText);
    return result;
}

} // namespace

ProjectLineDecision AskAboutProjectLines(MessageService &messages)
{
    return [&messages](const ProjectLineProblem &problem) {
        MessageAnswer answer = MessageAnswer::Ok;
        switch (problem.kind) {
        case ProjectLineProblem::Kind::Syntax:
            messages.beep();
            answer = messages.confirmation(problem.text);
            break;
        case ProjectLineProblem::Kind::LineOutOfRange: answer = messages.confirmation(problem.text); break;
        case ProjectLineProblem::Kind::ValueOutOfRange:
        case ProjectLineProblem::Kind::UnknownParameter:
        case ProjectLineProblem::Kind::EngineeringOutOfRange:
        case ProjectLineProblem::Kind::MeasuredUnreadable:
            answer = messages.error(problem.text, MessageButtons::OkCancel);
            break;
        }
        return answer != MessageAnswer::Cancel && answer != MessageAnswer::No;
    };
}

ProjectReadResult ReadProjectFile(const QString &path, bool apply, ParameterTable &params, ProjectTexts &texts,
                                  MessageService &messages)
{
    return tellReadOutcome(ReadProjectFile(path, apply, params, texts, AskAboutProjectLines(messages)), messages);
}

ProjectReadResult ReadProjectFile(QIODevice &device, bool apply, ParameterTable &params, ProjectTexts &texts,
                                  MessageService &messages)
{
    return tellReadOutcome(ReadProjectFile(device, apply, params, texts, AskAboutProjectLines(messages)), messages);
}

bool WriteProjectFile(const QString &path, const QString &applicationName, const ParameterTable &params,
                      const ProjectTexts &texts, MessageService &messages, const EngineeringSettings &engineering,
                      const std::optional<TrendSummary> &measured)
{
    const ProjectWriteResult written = WriteProjectFile(path, applicationName, params, texts, ProjectWriteMode::Replace,
                                                        engineering, measured);
    if (!written.ok) {
        ShowSysError(messages, written.errorText);
        return false;
    }
    messages.information(QStringLiteral("Estimation Saved!"));
    return true;
}
