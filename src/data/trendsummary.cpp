#include "trendsummary.h"

#include "engineeringsettings.h"

#include <cmath>

namespace {

QString number(double v) { return engineeringNumberText(v); }
QString whole(std::int64_t v) { return QString::number(v); }
QString optionalNumber(const std::optional<double> &v) { return v ? number(*v) : QStringLiteral("none"); }

// A profile value kept to a tenth of a percent: the chart draws nothing finer.
QString profileValue(double v) { return QString::number(std::round(v * 10) / 10, 'f', 1); }

std::optional<double> numberOf(QStringView text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<std::int64_t> wholeOf(QStringView text)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(v) : std::nullopt;
}

// "none" for a figure that was not given, a number otherwise.
bool optionalOf(QStringView text, std::optional<double> &out)
{
    if (text == QLatin1String("none")) {
        out.reset();
        return true;
    }
    const auto v = numberOf(text);
    if (v)
        out = v;
    return v.has_value();
}

// Exactly `count` numbers separated by ';'.
std::optional<std::vector<double>> numbersOf(QStringView text, qsizetype count)
{
    const auto parts = text.split(QLatin1Char(';'));
    if (parts.size() != count)
        return std::nullopt;
    std::vector<double> values;
    for (QStringView p : parts) {
        const auto v = numberOf(p);
        if (!v)
            return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

QString joined(std::initializer_list<QString> parts) { return QStringList(parts).join(QLatin1Char(';')); }

} // namespace

QStringList trendSummaryLines(const TrendSummary &s)
{
    QStringList lines;
    lines << QStringLiteral("FILE=") + s.fileName << QStringLiteral("VALUE=") + (s.speed ? "speed" : "flow")
          << QStringLiteral("PERIOD=") + whole(s.firstMs) + QLatin1Char(';') + whole(s.endMs)
          << QStringLiteral("ROWS=") + whole(s.rows)
          << QStringLiteral("HOURS=")
                 + joined({number(s.spanHours), number(s.runningHours), number(s.annualRunningHours)})
          << QStringLiteral("GAPS=") + whole(s.gapCount) + QLatin1Char(';') + number(s.gapHours)
          << QStringLiteral("BADROWS=") + whole(s.badRows);
    QStringList stepHours, duty;
    for (double h : s.hours)
        stepHours << number(h);
    for (int d : s.duty)
        duty << QString::number(d);
    lines << QStringLiteral("STEPHOURS=") + stepHours.join(QLatin1Char(';'))
          << QStringLiteral("DUTY=") + duty.join(QLatin1Char(';'));
    if (s.fit) {
        const TrendSummary::Fit &f = *s.fit;
        lines << QStringLiteral("FIT=")
                     + joined({number(f.beta0), number(f.beta1), number(f.r2), number(f.cvRmse), number(f.nmbe),
                               number(f.rho), whole(f.n), number(f.nEff)});
    }
    if (s.calibration) {
        const TrendSummary::Calibration &c = *s.calibration;
        lines << QStringLiteral("CALIBRATION=")
                     + joined({whole(c.n), number(c.nmbe), number(c.cvRmse), number(c.factor)});
    }
    if (s.savings) {
        const TrendSummary::Savings &v = *s.savings;
        lines << QStringLiteral("SAVINGS=")
                     + joined({v.baseline, number(v.baselineKwh), number(v.driveKwh), number(v.kwhSaved),
                               number(v.fraction), number(v.confidence), optionalNumber(v.t), number(v.m),
                               optionalNumber(v.uncertainty)});
    }
    if (!s.profile.empty()) {
        QStringList spans;
        for (const TrendSummary::Span &p : s.profile)
            spans << (p.low && p.high ? profileValue(*p.low) + QLatin1Char(':') + profileValue(*p.high) : QString());
        lines << QStringLiteral("PROFILE=") + spans.join(QLatin1Char(';'));
    }
    return lines;
}

bool readTrendSummaryLine(QStringView line, TrendSummary &s)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return false;
    const QStringView key = line.left(equals).trimmed(), value = line.mid(equals + 1).trimmed();
    const auto is = [&key](const char *name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    TrendSummary t = s;
    if (is("FILE")) {
        t.fileName = value.toString();
    } else if (is("VALUE")) {
        if (value != QLatin1String("speed") && value != QLatin1String("flow"))
            return false;
        t.speed = value == QLatin1String("speed");
    } else if (is("PERIOD")) {
        const auto parts = value.split(QLatin1Char(';'));
        const auto first = parts.size() == 2 ? wholeOf(parts[0]) : std::nullopt;
        const auto end = parts.size() == 2 ? wholeOf(parts[1]) : std::nullopt;
        if (!first || !end)
            return false;
        t.firstMs = *first;
        t.endMs = *end;
    } else if (is("ROWS") || is("BADROWS")) {
        const auto v = wholeOf(value);
        if (!v || *v < 0)
            return false;
        (is("ROWS") ? t.rows : t.badRows) = *v;
    } else if (is("HOURS")) {
        const auto v = numbersOf(value, 3);
        if (!v)
            return false;
        t.spanHours = (*v)[0];
        t.runningHours = (*v)[1];
        t.annualRunningHours = (*v)[2];
    } else if (is("GAPS")) {
        const auto parts = value.split(QLatin1Char(';'));
        const auto count = parts.size() == 2 ? wholeOf(parts[0]) : std::nullopt;
        const auto hours = parts.size() == 2 ? numberOf(parts[1]) : std::nullopt;
        if (!count || !hours)
            return false;
        t.gapCount = *count;
        t.gapHours = *hours;
    } else if (is("STEPHOURS")) {
        const auto v = numbersOf(value, static_cast<qsizetype>(t.hours.size()));
        if (!v)
            return false;
        std::copy(v->begin(), v->end(), t.hours.begin());
    } else if (is("DUTY")) {
        const auto v = numbersOf(value, static_cast<qsizetype>(t.duty.size()));
        if (!v)
            return false;
        for (std::size_t i = 0; i < t.duty.size(); ++i)
            t.duty[i] = static_cast<int>((*v)[i]);
    } else if (is("FIT")) {
        const auto v = numbersOf(value, 8);
        if (!v)
            return false;
        const auto &f = *v;
        t.fit = TrendSummary::Fit{f[0], f[1], f[2], f[3], f[4], f[5], static_cast<std::int64_t>(f[6]), f[7]};
    } else if (is("CALIBRATION")) {
        const auto v = numbersOf(value, 4);
        if (!v)
            return false;
        const auto &c = *v;
        t.calibration = TrendSummary::Calibration{static_cast<std::int64_t>(c[0]), c[1], c[2], c[3]};
    } else if (is("SAVINGS")) {
        const auto parts = value.split(QLatin1Char(';'));
        if (parts.size() != 9 || parts[0].isEmpty())
            return false;
        TrendSummary::Savings v;
        v.baseline = parts[0].toString();
        double *plain[] = {&v.baselineKwh, &v.driveKwh, &v.kwhSaved, &v.fraction, &v.confidence};
        for (int i = 0; i < 5; ++i) {
            const auto n = numberOf(parts[i + 1]);
            if (!n)
                return false;
            *plain[i] = *n;
        }
        const auto m = numberOf(parts[7]);
        if (!m || !optionalOf(parts[6], v.t) || !optionalOf(parts[8], v.uncertainty))
            return false;
        v.m = *m;
        t.savings = v;
    } else if (is("PROFILE")) {
        const auto parts = value.split(QLatin1Char(';'));
        if (parts.size() > TrendProfileSpans)
            return false;
        t.profile.clear();
        for (QStringView p : parts) {
            TrendSummary::Span span;
            if (!p.isEmpty()) {
                const auto ends = p.split(QLatin1Char(':'));
                const auto low = ends.size() == 2 ? numberOf(ends[0]) : std::nullopt;
                const auto high = ends.size() == 2 ? numberOf(ends[1]) : std::nullopt;
                if (!low || !high)
                    return false;
                span = {low, high};
            }
            t.profile.push_back(span);
        }
    } else {
        return false;
    }
    s = std::move(t);
    return true;
}

bool trendSummaryComplete(const TrendSummary &s) { return !s.fileName.isEmpty() && s.endMs > s.firstMs; }
