#include "engine/engineeringtexts.h"

#include "engine/engineeringanalysis.h"
#include "engine/systemcurve.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QRegularExpression>

namespace {

QString number(int decimals, double value, QChar sep)
{
    // Format through double: the figures here reach millions of dollars and kWh.
    QString text = QString::number(std::abs(value), 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    qsizetype digits = point < 0 ? text.size() : point;
    for (qsizetype i = digits - 3; i > 0 && !sep.isNull(); i -= 3) // a null separator: plain digits
        text.insert(i, sep);
    const bool negative = value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

QString engineeringValueDisplay(EngineeringKey key, double value, QChar thousandSep)
{
    const EngineeringKeyInfo &info = engineeringKeyInfo(key);
    if (info.onOff)
        return value != 0 ? QStringLiteral("on") : QStringLiteral("off");
    if (info.choices)
        return engineeringValueText(key, value);
    if (isEngineeringAuto(key, value))
        return key == EngineeringKey::PeakFlow ? QStringLiteral("highest step with duty") : QStringLiteral("auto");
    const int decimals = info.decimals >= 0 ? info.decimals : (value == std::round(value) ? 0 : 2);
    return number(decimals, value, thousandSep) + QLatin1Char(' ') + engineeringKeyUnit(key);
}

QString figureText(std::optional<double> value, int decimals, QChar thousandSep)
{
    if (!value || !std::isfinite(*value))
        return QStringLiteral("\u2013");
    return number(decimals, *value, thousandSep);
}

QString moneyText(std::optional<double> value, QChar thousandSep)
{
    if (!value || !std::isfinite(*value))
        return QStringLiteral("\u2013");
    const QString digits = number(0, std::abs(*value), thousandSep);
    return (*value < 0 && digits != QLatin1String("0") ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

QString yearsText(std::optional<double> years, QChar thousandSep)
{
    return years ? figureText(years, 2, thousandSep) : QStringLiteral("none");
}

namespace {

// The words of a figure without a value, as every output names them.
QString missingText(const EngineeringFigure &figure, bool compact)
{
    if (figure.status == FigureStatus::Above1000Pct)
        return compact ? QStringLiteral(">1000") : QStringLiteral("> 1000 %");
    return QStringLiteral("none");
}

} // namespace

QString figureText(const EngineeringFigure &figure, int decimals, QChar thousandSep)
{
    return figure.ok() && std::isfinite(*figure.value) ? number(decimals, *figure.value, thousandSep)
                                                       : missingText(figure, false);
}

QString moneyText(const EngineeringFigure &figure, QChar thousandSep)
{
    return figure.ok() ? moneyText(figure.value, thousandSep) : missingText(figure, false);
}

QString yearsText(const EngineeringFigure &years, QChar thousandSep) { return figureText(years, 2, thousandSep); }

QString rateText(const EngineeringFigure &rate, QChar thousandSep)
{
    if (!rate.ok() || !std::isfinite(*rate.value))
        return missingText(rate, false);
    return number(1, *rate.value * 100, thousandSep) + QStringLiteral(" %");
}

QString figureCliText(const EngineeringFigure &figure, double scale, int decimals)
{
    if (!figure.ok() || !std::isfinite(*figure.value))
        return missingText(figure, true);
    const double v = *figure.value * scale + 0.0;
    return decimals < 0 ? QString::number(v, 'g', 17) : QString::number(v, 'f', decimals);
}

QString engineeringReferenceLine(const EngineeringAnalysis &a, QChar thousandSep)
{
    const QString note = referenceNote(a.reference, thousandSep);
    return note.isEmpty() ? QString() : QStringLiteral("Reference curve (BPA / US DOE ASD calculator): ") + note;
}

QString inputSourcesLine(const EngineeringAnalysis &a)
{
    std::array<QStringList, InputSourceCount> named;
    for (int i = 0; i < EngineeringKeyCount; ++i)
        named[static_cast<size_t>(a.settings.sources[static_cast<size_t>(i)])]
            << engineeringKeyLabel(static_cast<EngineeringKey>(i), a.inputs.kind);
    for (int i = 0; i < ProjectInputCount; ++i)
        named[static_cast<size_t>(a.settings.projectSources[static_cast<size_t>(i)])]
            << QString::fromLatin1(projectInputInfo(static_cast<ProjectInput>(i)).label);
    QStringList groups;
    for (int s = 1; s < InputSourceCount; ++s)
        if (!named[static_cast<size_t>(s)].isEmpty())
            groups << inputSourceLabel(static_cast<InputSource>(s)).toLower() + QStringLiteral(": ")
                          + named[static_cast<size_t>(s)].join(QStringLiteral(", "));
    if (groups.isEmpty())
        return QStringLiteral("Sources: every input the program's default, none tagged.");
    const bool others = !named[static_cast<size_t>(InputSource::Default)].isEmpty();
    return QStringLiteral("Sources: ") + groups.join(QStringLiteral("; "))
           + (others ? QStringLiteral("; every other input the program's default.") : QStringLiteral("."));
}

QStringList engineeringNotes(const EngineeringAnalysis &a, UnitSystem units)
{
    QStringList notes;
    if (a.inputs.staticHeadShare == 0)
        notes << QStringLiteral("No static head assumed: the most optimistic case for the drive.");
    QStringList doubtful;
    for (const EngineeringMethodResult &m : a.results.methods)
        if (m.comparisonDoubtful)
            doubtful << a.inputs.title(m.method);
    if (!doubtful.isEmpty())
        notes << QStringLiteral("%1 above 30 %: the comparison with %2 is doubtful, as its table knows no static head.")
                     .arg(engineeringKeyLabel(EngineeringKey::StaticHead, a.inputs.kind),
                          doubtful.join(QStringLiteral(", ")));
    if (a.inputs.motorFromClass && !a.inputs.classEfficiency)
        notes << QStringLiteral("No published %1 efficiency for %2 poles at %3 Hz and %4 kW here: the nameplate "
                                "efficiency is used.")
                     .arg(QLatin1String(motorClassName(a.inputs.motorClass)))
                     .arg(a.inputs.motorPoles)
                     .arg(a.inputs.supplyHz)
                     .arg(QString::number(ratedShaftKw(a.inputs.motorHp), 'f', 1));
    if (a.inputs.driveDeclaredWanted && !a.inputs.driveDeclared)
        notes << QStringLiteral("No declared drive losses (eight points): the generic drive table is used.");
    // On a data sheet the motor's load comes from the sheet: the design point's shaft power.
    if (const std::optional<CurveSummary> &curve = a.results.curve) {
        const CurveUnit flow = curveUnit(CurveQuantity::Flow, a.inputs.kind, units);
        notes << QStringLiteral("Maker's curve: best efficiency %1 % at %2 %3; the design point takes %4 % of "
                                "the motor's rating%5.")
                     .arg(QString::number(curve->bepEfficiency * 100, 'f', 1))
                     .arg(QString::number(curve->bepFlowM3s * 3600 / flow.filePerShown, 'f', 1), flow.name)
                     .arg(QString::number(curve->designLoad * 100, 'f', 0))
                     .arg(curve->motorOverloaded() ? QStringLiteral(": the motor is overloaded") : QString());
    }
    return notes;
}

QString motorSourceText(const EngineeringInputs &in, QChar sep)
{
    QString text = QStringLiteral("Motor efficiency %1 % from %2")
                       .arg(number(1, in.motorEfficiency * 100, sep),
                            motorClassInUse(in) ? QStringLiteral("its class") : QStringLiteral("the nameplate"));
    const QString cls = QStringLiteral("%1, %2 poles, %3 Hz")
                            .arg(QLatin1String(motorClassName(in.motorClass)))
                            .arg(in.motorPoles)
                            .arg(in.supplyHz);
    text += QStringLiteral(" (nameplate %1 %; %2: %3)")
                .arg(number(1, in.nameplateEfficiency * 100, sep), cls,
                     in.classEfficiency ? number(1, *in.classEfficiency * 100, sep) + QStringLiteral(" %")
                                        : QStringLiteral("none published"));
    return text;
}

QString motorSourceLine(const EngineeringInputs &in, QChar sep)
{
    const QString source = motorClassInUse(in) ? QStringLiteral("%1, %2 poles, %3 Hz")
                                                     .arg(QLatin1String(motorClassName(in.motorClass)))
                                                     .arg(in.motorPoles)
                                                     .arg(in.supplyHz)
                                               : QStringLiteral("nameplate");
    return QStringLiteral("Motor efficiency: %1 % (%2)").arg(number(1, in.motorEfficiency * 100, sep), source);
}

QString driveSourceLine(const EngineeringInputs &in, QChar sep)
{
    if (!in.driveDeclared)
        return QStringLiteral("Drive losses: generic table");
    return QStringLiteral("Drive losses: declared, %1 % of %2 kVA at (90;100)")
        .arg(number(2, in.declaredLosses.percent[DeclaredDrivePointCount - 1], sep), number(1, in.driveKva, sep));
}

QString driveSourceText(const EngineeringInputs &in, QChar sep)
{
    if (!in.driveDeclared)
        return in.drivePartLoad ? QStringLiteral("Drive losses from the generic table by motor size and load")
                                : QStringLiteral("Drive losses at its rated efficiency");
    const double fullPercent = in.declaredLosses.percent[DeclaredDrivePointCount - 1];
    // No public source of the reference converter's losses is held, so no IE class is given.
    return QStringLiteral("Drive losses declared: %1 kVA, %2 % (%3 kW) at (90;100), no IE class")
        .arg(number(1, in.driveKva, sep), number(2, fullPercent, sep), number(2, fullPercent * in.driveKva / 100, sep));
}

QString preferredRegionText(const EngineeringMethodResult &m)
{
    if (m.method != EngineeringMethod::Drive && m.method != EngineeringMethod::Valve
        && m.method != EngineeringMethod::Damper)
        return QStringLiteral("\u2013");
    int lowest = 0, highest = 0;
    for (const EngineeringStep &st : m.steps)
        if (st.outsidePreferredRegion) {
            lowest = lowest == 0 ? st.flowPercent : std::min(lowest, st.flowPercent);
            highest = std::max(highest, st.flowPercent);
        }
    if (highest == 0)
        return QStringLiteral("none");
    return lowest == highest ? QStringLiteral("%1 %").arg(lowest)
                             : QStringLiteral("%1\u2013%2 %").arg(lowest).arg(highest);
}
