#include "cli_command.h"

#include <QTextStream>

#include "data/engineeringsettings.h"
#include "data/programidentity.h"

namespace {

const QString ProgramName = QStringLiteral("pelnix-cli");

void printHelp(QTextStream &out)
{
    out << "Usage: " << ProgramName << " COMMAND [ARGUMENTS…]\n"
        << "       " << ProgramName << " --help | --version\n\n"
        << "Works on Pelnix project files (.PXF) without the window.\n\n"
        << "Commands:\n";
    for (const CliCommand &c : cliCommands())
        out << "  " << QString::fromUtf8(c.name).leftJustified(10) << QString::fromUtf8(c.summary) << '\n';
    out << "\nRun '" << ProgramName << " COMMAND --help' for the arguments of a command.\n"
        << "Exit status: 0 success, 1 a file did not open or could not be estimated, 2 usage error.\n";
}

void printCommandHelp(QTextStream &out, const CliCommand &c)
{
    out << "Usage: " << ProgramName << ' ' << c.name << ' ' << QString::fromUtf8(c.synopsis) << "\n\n"
        << QString::fromUtf8(c.summary) << ".\n\n"
        << "  --answer ok|cancel  answer every question of the file reader with OK (default) or Cancel\n";
    if (QByteArrayView(c.name) == "estimate" || QByteArrayView(c.name) == "analyze")
        out << "  --json              one JSON object per file and line\n";
    if (QByteArrayView(c.name) == "analyze") {
        QStringList keys;
        for (int i = 0; i < EngineeringKeyCount; ++i)
            keys << QLatin1String(engineeringKeyInfo(static_cast<EngineeringKey>(i)).name);
        out << "  --csv               one row per file and method, after a header row\n"
            << "  --set KEY=VALUE     override an engineering input of every file (" << keys.join(QStringLiteral(", "))
            << "; PEAKFLOW=auto for the highest step with duty)\n"
            << "  --tariff RATE.json  bill by a rate of the US utility rate database's JSON export\n"
            << "  --strict            exit 1 when reading a file gave any message (a value out of range, ...)\n";
    }
    if (QByteArrayView(c.name) == "trend")
        out << "  --speed COL         the speed column, % of rated (Hz with --rated-hz HZ)\n"
            << "  --flow COL          the flow column, % of design (its own unit with --design-flow Q)\n"
            << "  --power COL         a power column in kW: the fit y = b0 + b1 x^3 over the running rows\n"
            << "  --time COL          the time column (default the first); --time-format F a Qt format\n"
            << "  --delimiter comma|semicolon|tab, --decimal point|comma  instead of detecting them\n"
            << "  --project FILE      the project: calibration against its model and the savings\n"
            << "  --baseline METHOD   no_control, damper, inlet_vane, valve, custom1, custom2 (default damper\n"
            << "                      for fans, valve for pumps)\n"
            << "  --confidence N      68, 80, 90 (default) or 95 % for the savings uncertainty\n"
            << "  --apply             write the duty cycle and the hours into the project (--keep-hours: the\n"
            << "                      duty cycle only)\n"
            << "  --json              one JSON object\n\n"
            << "Columns are named by header text or number from 1. Steps: f < 0.05 off, else\n"
            << "10 x floor(10 f + 0.5) %, above 1.05 at 100 %; from speed f = sqrt((1.2 n^2 - s) / (1.2 - s)).\n"
            << "Statistics (ASHRAE Guideline 14): NMBE = sum(y - Y) / ((n - p) mean y),\n"
            << "CV(RMSE) = sqrt(sum(y - Y)^2 / (n - p)) / mean y, n' = n (1 - rho) / (1 + rho),\n"
            << "U = t 1.26 CV (E_drive / savings) sqrt((n / n') (1 + 2 / n') / m), the Guideline's formula with the\n"
            << "model fitted to the measured drive, so the fit's relative error is scaled by E_drive / savings.\n";
}

} // namespace

int cliUsageError(CliContext &context, const QString &text)
{
    context.err << ProgramName << ": " << text << "\nTry '" << ProgramName << " --help'.\n";
    context.err.flush();
    return CliUsage;
}

int runCli(const QStringList &arguments, CliContext &context)
{
    if (arguments.isEmpty())
        return cliUsageError(context, QStringLiteral("no command given"));
    const QString &first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        printHelp(context.out);
        return CliOk;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-V")) {
        context.out << ProgramName << ' ' << ProgramIdentity::FileVersion << '\n';
        return CliOk;
    }
    for (const CliCommand &c : cliCommands()) {
        if (first != QLatin1String(c.name))
            continue;
        const QStringList rest = arguments.mid(1);
        // After "--" every argument is a file name, even "--help".
        const QStringList options = rest.mid(0, rest.indexOf(QStringLiteral("--")));
        if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
            printCommandHelp(context.out, c);
            return CliOk;
        }
        auto run = c.run;
        for (const CliCommand &d : context.drawing)
            if (!run && QByteArrayView(d.name) == c.name)
                run = d.run;
        if (!run) {
            context.err << ProgramName << ": '" << c.name << "' draws, and the drawing part is not loaded here\n";
            context.err.flush();
            return CliFailed;
        }
        return run(rest, context);
    }
    return cliUsageError(context, QStringLiteral("unknown command '%1'").arg(first));
}

void printFileHeader(CliContext &context, const QString &path, bool &first)
{
    if (!first)
        context.out << '\n';
    first = false;
    context.out << "file: " << path << '\n';
}
