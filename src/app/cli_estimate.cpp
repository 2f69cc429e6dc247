#include "cli_estimate.h"

#include "cli_command.h"
#include "cli_messages.h"
#include "cli_open.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <memory>
#include <vector>

#include "engine/engineeringinputs.h"
#include "engine/estimation.h"
#include "engine/estimationpage.h"
#include "engine/estimationservice.h"
#include "engine/overview.h"
#include "engine/payback.h"
#include "setup/options.h"
#include "setup/settingsstore.h"

namespace {

const char *resultSetKey(ResultSet set)
{
    switch (set) {
    case ResultSet::VfdFan: return "vfdFan";
    case ResultSet::VfdPump: return "vfdPump";
    case ResultSet::Damper: return "outletDamper";
    case ResultSet::InletVane: return "inletVane";
    case ResultSet::Valve: return "throttlingValve";
    case ResultSet::Custom1: return "custom1";
    case ResultSet::Custom2: return "custom2";
    }
    return "";
}

} // namespace

void estimateFile(FileEstimate &f, const ProgramOptions &options, QChar sep, CliMessageService &messages, QTextStream *out)
{
    f.project = OpenCliProject(f.path, messages);
    if (out && !applicationText(f.project.application).isEmpty())
        *out << "application: " << applicationText(f.project.application) << '\n';
    f.error = EstimateCliProject(f.project, EstimationService(options, sep), f.results, f.page, messages);
    if (f.error.isEmpty())
        f.kind = f.project.model.kind;
}

namespace {

void printOverview(QTextStream &out, const OverviewTexts &t)
{
    const int w[] = {7, 5, 12, 10, 15, 16};
    out << "FLOWM: " << t.flowMedium << '\n';
    out << QStringLiteral("Flow").rightJustified(w[0]) << QStringLiteral("%").rightJustified(w[1])
        << QStringLiteral("hrs/year").rightJustified(w[2]) << QStringLiteral("Shaft HP").rightJustified(w[3])
        << QStringLiteral("Cost per Hour").rightJustified(w[4]) << QStringLiteral("Operating Cost").rightJustified(w[5])
        << '\n';
    for (int r = 0; r < FlowStepCount; ++r) {
        const OverviewRow &row = t.rows[r];
        out << QString::number((FlowStepCount - r) * 10).rightJustified(w[0]) << row.duty.rightJustified(w[1])
            << row.hours.rightJustified(w[2]) << row.shaftHp.rightJustified(w[3])
            << row.costPerHour.rightJustified(w[4]) << row.operatingCost.rightJustified(w[5]) << '\n';
    }
    out << QStringLiteral("TOTAL :").leftJustified(w[0]) << QStringLiteral("100").rightJustified(w[1])
        << t.totalHours.rightJustified(w[2]) << QString().rightJustified(w[3] + w[4])
        << t.totalCost.rightJustified(w[5]) << '\n';
}

void printText(CliContext &context, const FileEstimate &f, const ProgramOptions &options)
{
    if (!f.error.isEmpty())
        return;
    const QStringList &names = EstimationPage::fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        const PageField &field = f.page.at(i);
        if (field.visible)
            context.out << names[i] << ": " << field.text << '\n';
    }
    const EstimationService service(options, context.thousandSep);
    for (const OverviewSection &overview : service.overviews(f.kind, f.results)) {
        context.out << "\noverview " << overview.method << ": " << overview.title << '\n';
        printOverview(context.out, overview.texts);
    }
}

QJsonArray steps(const StepValues &values)
{
    QJsonArray a;
    for (double v : values)
        a.append(v);
    return a;
}

QJsonArray steps(const std::array<int, FlowStepCount> &values)
{
    QJsonArray a;
    for (int v : values)
        a.append(v);
    return a;
}

QJsonObject jsonOf(const FileEstimate &f, const ProgramOptions &options)
{
    QJsonObject o;
    o.insert(QStringLiteral("file"), f.path);
    o.insert(QStringLiteral("opened"), f.project.opened);
    const QString app = applicationText(f.project.application);
    o.insert(QStringLiteral("application"), app.isEmpty() ? QJsonValue() : QJsonValue(app));
    QJsonArray messages;
    for (const auto &m : f.messages)
        messages.append(QJsonObject{{QStringLiteral("kind"), messageKindName(m.kind)}, {QStringLiteral("text"), m.text}});
    o.insert(QStringLiteral("messages"), messages);
    o.insert(QStringLiteral("estimated"), f.error.isEmpty());
    if (!f.error.isEmpty()) {
        o.insert(QStringLiteral("error"), f.error);
        o.insert(QStringLiteral("page"), QJsonArray());
        return o;
    }

    QJsonArray page;
    const QStringList &names = EstimationPage::fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        const PageField &field = f.page.at(i);
        page.append(QJsonObject{{QStringLiteral("name"), names[i]},
                                {QStringLiteral("text"), field.text},
                                {QStringLiteral("visible"), field.visible},
                                {QStringLiteral("color"), field.red ? QStringLiteral("red") : QStringLiteral("black")}});
    }
    o.insert(QStringLiteral("page"), page);

    const EstimationResults &r = f.results;
    const bool pump = f.kind == ApplicationKind::Pump;
    QJsonObject results;
    const EstimationInputs &in = r.inputs;
    results.insert(QStringLiteral("inputs"), QJsonObject{{QStringLiteral("hoursPerDay"), in.hoursPerDay},
                                                         {QStringLiteral("daysPerWeek"), in.daysPerWeek},
                                                         {QStringLiteral("weeksPerYear"), in.weeksPerYear},
                                                         {QStringLiteral("costPerKwh"), in.costPerKwh},
                                                         {QStringLiteral("motorHp"), in.motorHp},
                                                         {QStringLiteral("motorEfficiency"), in.motorEfficiency},
                                                         {QStringLiteral("driveEfficiency"), in.driveEfficiency},
                                                         {QStringLiteral("incentive"), in.incentive},
                                                         {QStringLiteral("driveCost"), in.driveCost}});
    results.insert(QStringLiteral("annualHours"), r.annualHours);
    QJsonArray duty;
    for (const QString &t : r.dutyTexts)
        duty.append(t);
    results.insert(QStringLiteral("dutyTexts"), duty);
    results.insert(QStringLiteral("dutyPercent"), steps(pump ? r.dutyPump : r.dutyFan));
    results.insert(QStringLiteral("stepHours"), steps(pump ? r.stepHoursPump : r.stepHoursFan));
    results.insert(QStringLiteral("totalHours"), pump ? r.totalHoursPump : r.totalHoursFan);
    results.insert(QStringLiteral("noControlAnnualCost"), r.noControlAnnualCost);
    QJsonObject methods;
    const ResultSet sets[] = {pump ? ResultSet::VfdPump : ResultSet::VfdFan, pump ? ResultSet::Valve : ResultSet::Damper,
                              ResultSet::InletVane, ResultSet::Custom1, ResultSet::Custom2};
    for (ResultSet s : sets) {
        if (pump && s == ResultSet::InletVane)
            continue;
        const MethodResults &m = r.method(s);
        methods.insert(QLatin1String(resultSetKey(s)),
                       QJsonObject{{QStringLiteral("method"), QLatin1String(engineeringMethodKey(engineeringMethodOf(s)))},
                                   {QStringLiteral("title"), EstimationMethodTitle(s, options)},
                                   {QStringLiteral("annualCost"), m.annualCost},
                                   {QStringLiteral("shaftHp"), steps(m.shaftHp)},
                                   {QStringLiteral("costPerHour"), steps(m.costPerHour)},
                                   {QStringLiteral("operatingCost"), steps(m.operatingCost)}});
    }
    results.insert(QStringLiteral("methods"), methods);
    o.insert(QStringLiteral("results"), results);

    return o;
}

} // namespace

ProgramOptions LoadCliOptions(CliContext &context)
{
    ProgramOptions options;
    SettingsStore store;
    SetupFields setupFields;
    Load_OPT(store, options, setupFields);
    for (const QString &notice : store.takeNotices())
        context.err << "warning: " << notice << '\n';
    return options;
}

int estimateEachFile(const CliFileArguments &parsed, bool text, const ProgramOptions &options, CliContext &context,
                     const std::function<void(FileEstimate &)> &handle)
{
    int status = CliOk;
    bool first = true;
    for (const QString &path : parsed.files) {
        auto f = std::make_unique<FileEstimate>();
        f->path = path;
        if (text)
            printFileHeader(context, path, first);
        CliMessageService messages(text ? &context.out : nullptr, parsed.answerCancel);
        estimateFile(*f, options, context.thousandSep, messages, text ? &context.out : nullptr);
        f->messages = messages.shown();
        handle(*f);
        if (!f->error.isEmpty()) {
            context.err << "pelnix-cli: " << path << ": " << f->error << '\n';
            status = CliFailed;
        }
    }
    context.err.flush();
    return status;
}

int runEstimate(const QStringList &arguments, CliContext &context)
{
    const auto parsed = parseFileArguments(arguments, true, context);
    if (!parsed)
        return CliUsage;

    // The program's own settings: custom methods, their titles and the efficiency tables apply.
    const ProgramOptions options = LoadCliOptions(context);
    return estimateEachFile(*parsed, !parsed->json, options, context, [&](const FileEstimate &f) {
        if (parsed->json)
            context.out << QJsonDocument(jsonOf(f, options)).toJson(QJsonDocument::Compact) << '\n';
        else
            printText(context, f, options);
    });
}
