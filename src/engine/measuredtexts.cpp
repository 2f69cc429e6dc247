#include "measuredtexts.h"

#include "trendsavings.h"
#include "trendtime.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar NoBreakSpace(0x00A0);

QString fixed(double v, int decimals) { return QString::number(v + 0.0, 'f', decimals); }

// A text whose '~' marks a no-break space: a label stays with its figure and a figure with its unit,
// so that a line breaks between items only.
QString held(const char16_t *format) { return QString::fromUtf16(format).replace(u'~', NoBreakSpace); }

// A time of the trend's clock to the minute, its date and time on one line.
QString timeText(std::int64_t ms) { return trendTimeText(ms).left(16).replace(u' ', NoBreakSpace); }

// The trend's file name without any folder, also one a project made on another system carries.
QString nameOnly(const QString &fileName)
{
    return fileName.mid(std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) + 1);
}

// ASHRAE Guideline 14's limits for hourly data.
bool calibrated(double nmbe, double cvRmse) { return std::abs(nmbe) <= 0.10 && cvRmse <= 0.30; }

} // namespace

QString groupedFigure(double v, QChar sep, int decimals)
{
    if (sep == u' ')
        sep = NoBreakSpace; // a number never breaks at its groups
    if (decimals == 0) {
        QString digits = QString::number(std::llabs(std::llround(v)));
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, sep);
        return (std::llround(v) < 0 ? QStringLiteral("-") : QString()) + digits;
    }
    QString text = fixed(v, decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype first = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype at = (point < 0 ? text.size() : point) - 3; at > first; at -= 3)
        text.insert(at, sep);
    return text;
}

QStringList MeasuredTexts::lines() const
{
    QStringList out;
    for (const QString &l : {source, coverage, fit, calibration, savings})
        if (!l.isEmpty())
            out << l;
    return out + warnings;
}

QString measuredBaselineName(const QString &key)
{
    static const std::pair<const char *, const char *> names[] = {
        {"no_control", "no speed control"}, {"damper", "outlet damper"},    {"inlet_vane", "inlet vane"},
        {"valve", "throttling valve"},      {"custom1", "custom method 1"}, {"custom2", "custom method 2"}};
    for (const auto &[k, name] : names)
        if (key == QLatin1String(k))
            return QLatin1String(name);
    return key;
}

MeasuredTexts measuredTexts(const TrendSummary &s, QChar sep)
{
    MeasuredTexts t;
    t.source = held(u"Trend %1 (%2), %3 to %4.")
                   .arg(nameOnly(s.fileName), s.speed ? QStringLiteral("speed") : QStringLiteral("flow"),
                        timeText(s.firstMs), timeText(s.endMs));
    t.coverage = held(u"%1~rows over %2~h, running %3~h (%4~h a year); gaps:~%5 (%6~h); bad rows:~%7.")
                     .arg(groupedFigure(static_cast<double>(s.rows), sep), groupedFigure(s.spanHours, sep, 1),
                          groupedFigure(s.runningHours, sep, 1), groupedFigure(s.annualRunningHours, sep))
                     .arg(s.gapCount)
                     .arg(fixed(s.gapHours, 2))
                     .arg(s.badRows);
    if (const auto &f = s.fit)
        t.fit = held(u"Measured power: P~=~%1~+~%2~x³~kW, R²~%3, CV(RMSE)~%4~%, NMBE~%5~%, ρ~%6, n~%7, n′~%8.")
                    .arg(fixed(f->beta0, 3), fixed(f->beta1, 3), fixed(f->r2, 4), fixed(f->cvRmse * 100, 2),
                         fixed(f->nmbe * 100, 2), fixed(f->rho, 3))
                    .arg(groupedFigure(static_cast<double>(f->n), sep), groupedFigure(f->nEff, sep, 1));
    if (const auto &c = s.calibration)
        t.calibration = held(u"Against the model's drive: NMBE~%1~%, CV(RMSE)~%2~% (hourly limits ±10~% and "
                             u"30~%: %3), calibration factor~%4.")
                            .arg(fixed(c->nmbe * 100, 2), fixed(c->cvRmse * 100, 2),
                                 calibrated(c->nmbe, c->cvRmse) ? QStringLiteral("met") : QStringLiteral("not met"),
                                 fixed(c->factor, 3));
    if (const auto &v = s.savings) {
        t.savings = held(u"Savings against the %1: baseline %2~kWh, drive %3~kWh, saved %4~kWh (%5~%)")
                        .arg(measuredBaselineName(v->baseline), groupedFigure(v->baselineKwh, sep),
                             groupedFigure(v->driveKwh, sep), groupedFigure(v->kwhSaved, sep), fixed(v->fraction * 100, 1));
        if (v->uncertainty && v->t)
            t.savings += held(u" ±~%1~kWh (U~%2~% at %3~% confidence, t~%4, m~%5).")
                             .arg(groupedFigure(*v->uncertainty * v->kwhSaved, sep), fixed(*v->uncertainty * 100, 1),
                                  fixed(v->confidence * 100, 0), fixed(*v->t, 3), groupedFigure(v->m, sep));
        else
            t.savings += QStringLiteral(", no uncertainty given.");
        if (v->uncertainty && *v->uncertainty > TrendUncertaintyLimit)
            t.warnings << held(u"The savings uncertainty is above Guideline~14's limit of 50~%: the savings "
                               u"are not established.");
    }
    return t;
}
