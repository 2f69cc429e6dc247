#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QStringEncoder>

#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engineeringmodel.h"
#include "engine/systemcurve.h"
#include "engine/trendanalysis.h"
#include "engine/trendduty.h"
#include "engine/trendmachine.h"
#include "engine/trendprofile.h"
#include "engine/trendsavings.h"
#include "support/trendrows.h"
#include "engine/trendstatistics.h"
#include "engine/trendtime.h"

namespace {

// Hours per step in the duty cycle's order: 100 %, 90 % … 10 %, then not running.
TrendStepHours stepHours(std::initializer_list<std::pair<int, double>> byPercent)
{
    TrendStepHours h{};
    for (const auto &[percent, hours] : byPercent)
        h[percent == 0 ? TrendOffStep : TrendStepCount - percent / 10] = hours;
    return h;
}

std::array<int, TrendStepCount> dutyOf(std::initializer_list<std::pair<int, int>> byPercent)
{
    std::array<int, TrendStepCount> d{};
    for (const auto &[percent, duty] : byPercent)
        d[TrendStepCount - percent / 10] = duty;
    return d;
}

TrendResult analyze(const QByteArray &bytes, TrendSettings settings)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return AnalyzeTrend(buffer, settings);
}

TrendSettings speedColumn(const QString &column = QStringLiteral("speed"))
{
    TrendSettings s;
    s.read.valueColumn = column;
    s.read.valueKind = TrendValueKind::Speed;
    return s;
}

// "2024-01-01 00:00:00" plus a number of minutes.
QByteArray at(int minutes)
{
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    return start.addSecs(std::int64_t{minutes} * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
}

// A CSV of time and speed rows, one (minute, speed %) per pair.
QByteArray csv(const std::vector<std::pair<int, double>> &rows, const char *header = "time,speed")
{
    QByteArray text = QByteArray(header) + "\n";
    for (const auto &[minute, speed] : rows)
        text += at(minute) + ',' + QByteArray::number(speed) + '\n';
    return text;
}

// One week of hourly rows: each day 0–5 h off, 6–11 h at 50 %, 12–17 h at 100 %, 18–23 h at 80 %.
std::vector<std::pair<int, double>> knownWeek()
{
    std::vector<std::pair<int, double>> rows;
    for (int hour = 0; hour < 7 * 24; ++hour) {
        const int h = hour % 24;
        rows.push_back({hour * 60, h < 6 ? 0.0 : h < 12 ? 50.0 : h < 18 ? 100.0 : 80.0});
    }
    return rows;
}

TEST(TrendDuty, StepsRoundHalfUpAndFlagAboveRange)
{
    struct Case
    {
        double flow;
        int step; // flow percent, 0 for not running
        bool above;
    } cases[] = {{0.0, 0, false},     {0.0499, 0, false}, {0.05, 10, false},  {0.149, 10, false}, {0.15, 20, false},
                 {0.45, 50, false},   {0.55, 60, false},  {0.949, 90, false}, {0.95, 100, false}, {1.05, 100, false},
                 {1.0501, 100, true}, {3.0, 100, true},   {-0.2, 0, false}};
    for (const Case &c : cases) {
        const int step = trendStepOf(c.flow);
        EXPECT_EQ(step == TrendOffStep ? 0 : (TrendStepCount - step) * 10, c.step) << c.flow;
        EXPECT_EQ(trendAboveRange(c.flow), c.above) << c.flow;
    }
}

TEST(TrendDuty, FlowFromSpeedOnTheGenericCurve)
{
    struct Case
    {
        double speed, staticShare, flow;
    } cases[] = {
        {1.0, 0.0, 1.0}, {0.5, 0.0, 0.5},
        {1.0, 0.3, 1.0}, {std::sqrt(0.52), 0.3, 0.6}, // n² = (s + (k − s) f²) / k = (0.3 + 0.9 × 0.36) / 1.2
        {0.5, 0.3, 0.0},                              // k n² = 0.3 ≤ s: no flow
        {0.4, 0.3, 0.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(flowFractionAtSpeed(c.speed, c.staticShare), c.flow, 1e-12) << c.speed << " " << c.staticShare;
    // The inverse of the drive's speed on the same curves.
    for (double q : {0.2, 0.5, 0.8, 1.0})
        EXPECT_NEAR(flowFractionAtSpeed(driveSpeedFraction(q, 0.4), 0.4), q, 1e-12);
}

TEST(TrendDuty, LargestRemainderSumsToExactlyOneHundred)
{
    struct Case
    {
        TrendStepHours hours;
        std::array<int, TrendStepCount> duty;
    } cases[] = {
        // Thirds: 33 each and the tie to the highest flow.
        {stepHours({{100, 1}, {80, 1}, {50, 1}, {0, 5}}), dutyOf({{100, 34}, {80, 33}, {50, 33}})},
        // 12.6, 12.6, 74.8: 74.8 has the largest remainder, then the tie of 0.6 to the higher flow.
        {stepHours({{90, 12.6}, {70, 12.6}, {30, 74.8}}), dutyOf({{90, 13}, {70, 12}, {30, 75}})},
        // Seven equal steps: 14 each and the two left over to the two highest flows.
        {stepHours({{100, 1}, {90, 1}, {80, 1}, {70, 1}, {60, 1}, {50, 1}, {40, 1}}),
         dutyOf({{100, 15}, {90, 15}, {80, 14}, {70, 14}, {60, 14}, {50, 14}, {40, 14}})},
        {stepHours({{10, 2.5}}), dutyOf({{10, 100}})},
    };
    for (const Case &c : cases) {
        const auto duty = largestRemainderDuty(c.hours);
        ASSERT_TRUE(duty);
        EXPECT_EQ(*duty, c.duty);
    }
    EXPECT_FALSE(largestRemainderDuty(stepHours({{0, 10}})));
}

TEST(TrendDuty, NearestScheduleUnderTheAnnualHoursRule)
{
    struct Case
    {
        double annual;
        int hours, days, weeks, result;
    } cases[] = {
        {8760, 24, 7, 52, 8760}, {8736, 24, 7, 52, 8760}, {6570, 20, 7, 47, 6580},
        {4380, 17, 6, 43, 4386}, {100, 1, 2, 50, 100},    {0, 1, 1, 1, 1},
    };
    for (const Case &c : cases) {
        const RunningSchedule s = nearestRunningSchedule(c.annual);
        EXPECT_EQ(s.hoursPerDay, c.hours) << c.annual;
        EXPECT_EQ(s.daysPerWeek, c.days) << c.annual;
        EXPECT_EQ(s.weeksPerYear, c.weeks) << c.annual;
        EXPECT_EQ(s.annualHours(), c.result) << c.annual;
    }
    EXPECT_DOUBLE_EQ(annualRunningHours(126, 168), 6570);
    EXPECT_EQ(annualRunningHours(5, 0), 0);
}

TEST(TrendReader, ShortDecimalsReadAsFromCharsReadsThem)
{
    std::vector<std::string> texts{
        "0",  "-0.5", "70.6",           "0.1", "0.3", "49.99", "123456789012345", "-98765.4321", "0.00000000000001",
        "1.", ".5",   "999999999999999"};
    std::uint64_t x = 88172645463325252ULL; // xorshift: many decimals of every length
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        std::string digits = std::to_string(x % 1000000000000000ULL);
        const std::size_t point = x % (digits.size() + 1);
        texts.push_back(digits.substr(0, point) + "." + digits.substr(point));
    }
    for (const std::string &text : texts) {
        const auto quick = shortDecimal(text);
        double exact = 0;
        const std::string padded = text.front() == '.' ? "0" + text : text;
        std::from_chars(padded.data(), padded.data() + padded.size(), exact);
        ASSERT_TRUE(quick) << text;
        EXPECT_EQ(*quick, exact) << text;
    }
    for (const char *other : {"1e3", "0.30000000000000004", "1234567890123456", "", "-", ".", "1.2.3", "12a", "inf"})
        EXPECT_FALSE(shortDecimal(other)) << other;
}

// Rows read in place give exactly what the full reading gives, row by row, bad rows included: times
// of every built-in style with and without seconds, fractions and offsets, hours that change and
// repeat, invalid dates; numbers plain, signed, quoted, blank-padded, long, with exponents or the
// other decimal mark; missing and extra columns, quotes in the columns skipped.
TEST(TrendReader, RowsReadInPlaceAsTheFullReadingReadsThem)
{
    std::uint64_t x = 0x2545F4914F6CDD1DULL;
    const auto pick = [&x](std::size_t n) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return static_cast<std::size_t>(x % n);
    };
    const auto two = [](int v) { return QByteArray::number(v).rightJustified(2, '0'); };
    struct Style
    {
        const char *name;
        char delimiter;
        std::function<QByteArray(int, int, int, int, int)> time; // day, hour, minute, second, variant
    } styles[] = {
        {"iso", ',',
         [&](int d, int h, int mi, int s, int v) {
             QByteArray t = "2024-02-" + two(d) + (v % 7 == 0 ? "T" : " ")
                            + (v % 11 == 0 ? QByteArray::number(h) : two(h)) + ':' + two(mi);
             if (v % 3 == 0)
                 t += ':' + two(s);
             if (v % 13 == 0)
                 t += ".25";
             if (v % 17 == 0)
                 t += v % 2 ? "Z" : "+01:30";
             if (v % 19 == 0)
                 t += ' ';
             return t;
         }},
        {"us", ';',
         [&](int d, int h, int mi, int s, int v) {
             return "02/" + (v % 5 == 0 ? QByteArray::number(d) : two(d)) + "/2024 " + two(h) + ':' + two(mi)
                    + (v % 3 == 0 ? ':' + two(s) : QByteArray());
         }},
        {"eu", '\t',
         [&](int d, int h, int mi, int s, int v) {
             return two(d) + ".02.2024" + (v % 9 == 0 ? "  " : " ") + two(h) + ':' + two(mi)
                    + (v % 3 == 0 ? ':' + two(s) : QByteArray());
         }},
    };
    const std::vector<QByteArray> numbers{"0",    "12",  "-3.5",  "+4.25", " 7",    "8 ", "\"9.5\"", "",
                                          "1e3",  "12.", ".5",    "-",     "1.2.3", "x",  "0.000",   "1234567890123456",
                                          "49,9", "1,5", "-0,25", "70.60", "100"};
    // Each style with a column between value and power, and without: time, value and power in a row.
    for (int layout = 0; layout < 6; ++layout) {
        const Style &style = styles[layout / 2];
        const bool withNote = layout % 2 == 0;
        SCOPED_TRACE(style.name);
        SCOPED_TRACE(withNote ? "with a note column" : "time, value and power");
        const QByteArray d(1, style.delimiter);
        QByteArray text = "time" + d + "speed" + d + (withNote ? "note" + d : QByteArray()) + "kw\n";
        int day = 1, hour = 0, minute = 0;
        for (int i = 0; i < 3000; ++i) {
            minute += 1 + static_cast<int>(pick(3));
            if (minute > 59) {
                minute -= 60;
                hour = pick(20) == 0 ? hour : hour + 1; // now and then the same hour again
            }
            if (hour > 23) {
                hour = 0;
                ++day;
            }
            const int variant = static_cast<int>(pick(1000));
            QByteArray time = style.time(pick(200) == 0 ? 30 : day, pick(300) == 0 ? 24 : hour,
                                         pick(300) == 0 ? 60 : minute, static_cast<int>(pick(61)), variant);
            const QByteArray note = pick(10) == 0 ? "\"a" + d + "b\"" : QByteArray(pick(10) == 0 ? "\"q\"" : "n");
            QByteArray line = time + d + numbers[pick(numbers.size())] + (withNote ? d + note : QByteArray());
            if (pick(30) != 0) // else the power column is missing
                line += d + numbers[pick(numbers.size())];
            if (pick(10) == 0)
                line += d + "extra";
            text += line + (pick(4) == 0 ? "\r\n" : "\n");
        }
        // The full reading, in place row by row, and in place in blocks of a few rows.
        std::vector<TrendRow> rows[3];
        std::int64_t bad[3];
        std::vector<std::int64_t> badLines[3];
        for (int inPlace = 0; inPlace < 3; ++inPlace) {
            QBuffer buffer;
            buffer.setData(text);
            buffer.open(QIODevice::ReadOnly);
            TrendReadOptions options;
            options.valueColumn = QStringLiteral("speed");
            options.powerColumn = QStringLiteral("kw");
            TrendReader reader(buffer, options);
            reader.setReadInPlace(inPlace >= 1);
            ASSERT_TRUE(reader.start());
            TrendRow row;
            if (inPlace == 2) {
                TrendRow block[7];
                for (std::size_t n = reader.nextRows(block, 7); n > 0; n = reader.nextRows(block, 7))
                    rows[inPlace].insert(rows[inPlace].end(), block, block + n);
            } else {
                while (reader.next(row))
                    rows[inPlace].push_back(row);
            }
            bad[inPlace] = reader.badRows();
            badLines[inPlace] = reader.badLines();
        }
        EXPECT_GT(rows[0].size(), 1000u);
        EXPECT_GT(bad[0], 300);
        EXPECT_EQ(bad[1], bad[0]);
        EXPECT_EQ(badLines[1], badLines[0]);
        EXPECT_EQ(bad[2], bad[0]);
        EXPECT_EQ(badLines[2], badLines[0]);
        expectSameTrendRows(rows[0], rows[1]);
        expectSameTrendRows(rows[0], rows[2]);
    }
}

// A last line with no line end, after more than one buffer of long numbers: read in place, its
// numbers end where the file ends, not in what the buffer held before.
TEST(TrendReader, TheLastLineWithoutAnEndEndsWhereTheFileEnds)
{
    QByteArray text = "time,speed,kw\n";
    int minute = 0;
    while (text.size() < 3 * 1024 * 1024 / 2)
        text += at(minute++) + ",98765.4321098,12345.6789012\n";
    text += at(minute++) + ",5,7";
    for (const bool inPlace : {false, true}) {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        TrendReadOptions options;
        options.valueColumn = QStringLiteral("speed");
        options.powerColumn = QStringLiteral("kw");
        TrendReader reader(buffer, options);
        reader.setReadInPlace(inPlace);
        ASSERT_TRUE(reader.start());
        TrendRow rows[1000], last;
        std::int64_t count = 0;
        for (std::size_t n = reader.nextRows(rows, 1000); n > 0; n = reader.nextRows(rows, 1000)) {
            count += static_cast<std::int64_t>(n);
            last = rows[n - 1];
        }
        EXPECT_EQ(count, minute) << inPlace;
        EXPECT_EQ(reader.badRows(), 0) << inPlace;
        EXPECT_EQ(last.value, 5) << inPlace;
        EXPECT_EQ(last.powerKw, 7) << inPlace;
    }
}

TEST(TrendTime, TheListedFormatsAndAUserFormat)
{
    const std::int64_t base = QDateTime(QDate(2024, 3, 1), QTime(13, 5), Qt::UTC).toMSecsSinceEpoch();
    struct Case
    {
        const char *text;
        TrendTimeStyle style;
        std::int64_t ms;
        bool offset;
    } cases[] = {
        {"2024-03-01T13:05", TrendTimeStyle::Iso, base, false},
        {"2024-03-01 13:05:07", TrendTimeStyle::Iso, base + 7000, false},
        {"2024-03-01T13:05:07.250", TrendTimeStyle::Iso, base + 7250, false},
        {"2024-03-01T13:05:00Z", TrendTimeStyle::Iso, base, true},
        {"2024-03-01T13:05:00+01:00", TrendTimeStyle::Iso, base - 3600000, true},
        {"2024-03-01T13:05-0530", TrendTimeStyle::Iso, base + 19800000, true},
        {"03/01/2024 13:05", TrendTimeStyle::UsSlash, base, false},
        {"3/1/2024 13:05:07", TrendTimeStyle::UsSlash, base + 7000, false},
        {"01.03.2024 13:05", TrendTimeStyle::DottedEu, base, false},
        {"01.03.2024 13:05:07", TrendTimeStyle::DottedEu, base + 7000, false},
    };
    for (const Case &c : cases) {
        const auto style = detectTrendTimeStyle(c.text);
        ASSERT_TRUE(style) << c.text;
        EXPECT_EQ(*style, c.style) << c.text;
        const auto t = parseTrendTime(c.text, c.style);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->ms, c.ms) << c.text;
        EXPECT_EQ(t->hasOffset, c.offset) << c.text;
    }
    for (const char *bad : {"2024-02-30 10:00", "2024-03-01", "13:05", "2024-03-01T25:00", "x", "", "03/01/24 13:05",
                            "2024-03-01T13:05:00+1"})
        EXPECT_FALSE(detectTrendTimeStyle(bad)) << bad;
    const auto custom = parseTrendTime("20240301 1305", TrendTimeStyle::Custom, QStringLiteral("yyyyMMdd HHmm"));
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->ms, base);
}

// Hand-made trends and the hours, duty and messages they must give.
TEST(TrendAnalysis, HandMadeTrendsGiveTheirKnownHours)
{
    std::vector<std::pair<int, double>> week = knownWeek();
    std::vector<std::pair<int, double>> shuffled = week;
    std::swap(shuffled[10], shuffled[100]);
    std::swap(shuffled[3], shuffled[4]);
    std::vector<std::pair<int, double>> gapped;
    for (int m = 0; m < 60; ++m)
        gapped.push_back({m, 100});
    for (int m = 180; m < 240; ++m) // two hours missing after 00:59
        gapped.push_back({m, 50});
    struct Case
    {
        const char *name;
        QByteArray bytes;
        TrendStepHours hours;
        std::array<int, TrendStepCount> duty;
        double span;
        QStringList messages; // each must appear in the result's messages
    } cases[] = {
        {"a week",
         csv(week),
         stepHours({{100, 42}, {80, 42}, {50, 42}, {0, 42}}),
         dutyOf({{100, 34}, {80, 33}, {50, 33}}),
         168,
         {}},
        {"unsorted",
         csv(shuffled),
         stepHours({{100, 42}, {80, 42}, {50, 42}, {0, 42}}),
         dutyOf({{100, 34}, {80, 33}, {50, 33}}),
         168,
         {QStringLiteral("rows were out of time order: the rows were sorted by time")}},
        {"a gap",
         csv(gapped),
         stepHours({{100, 59.0 / 60}, {50, 1}}),
         dutyOf({{100, 50}, {50, 50}}),
         119.0 / 60,
         {QStringLiteral("1 gap longer than 3 × the median interval (2.02 h) was not counted")}},
        {"duplicates: the later row wins",
         csv({{0, 100}, {60, 100}, {60, 40}, {120, 40}}),
         stepHours({{100, 1}, {40, 2}}),
         dutyOf({{100, 33}, {40, 67}}),
         3,
         {QStringLiteral("1 row repeated the time of the row before: the later row of each time was kept")}},
        {"decimal comma, semicolons",
         "Zeit;Drehzahl\n2024-01-01 00:00;49,9\n2024-01-01 01:00;74,9\n2024-01-01 02:00;75,0\n",
         stepHours({{50, 1}, {70, 1}, {80, 1}}),
         dutyOf({{80, 34}, {70, 33}, {50, 33}}),
         3,
         {}},
        {"tabs, dotted dates, quotes",
         "\"time\"\t\"speed\"\n01.01.2024 00:00\t\"20\"\n01.01.2024 00:30\t20\n",
         stepHours({{20, 1}}),
         dutyOf({{20, 100}}),
         1,
         {}},
        {"above range",
         csv({{0, 110}, {60, 100}, {120, 90}}),
         stepHours({{100, 2}, {90, 1}}),
         dutyOf({{100, 67}, {90, 33}}),
         3,
         {QStringLiteral("1 row above 105 % flow was counted at 100 %")}},
        {"a bad row among good ones",
         "time,speed\n2024-01-01 00:00,50\nnonsense,50\n2024-01-01 01:00,\n"
         "2024-01-01 01:00,50\n",
         stepHours({{50, 2}}),
         dutyOf({{50, 100}}),
         2,
         {QStringLiteral("2 rows could not be read (unreadable time or number, or an empty value) and were left out: "
                         "lines 3, 4")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TrendResult r = analyze(c.bytes, speedColumn(c.name == std::string("decimal comma, semicolons")
                                                               ? QStringLiteral("Drehzahl")
                                                               : QStringLiteral("speed")));
        ASSERT_EQ(r.error, QString());
        for (int i = 0; i <= TrendStepCount; ++i)
            EXPECT_NEAR(r.bins.hours[i], c.hours[i], 1e-9) << "step " << i;
        ASSERT_TRUE(r.duty);
        EXPECT_EQ(*r.duty, c.duty);
        EXPECT_NEAR(r.bins.spanHours, c.span, 1e-9);
        for (const QString &m : c.messages)
            EXPECT_TRUE(r.messages.join('\n').contains(m))
                << m.toStdString() << "\n in: " << r.messages.join('\n').toStdString();
        if (c.messages.isEmpty()) {
            EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('\n').toStdString();
        }
    }
}

TEST(TrendAnalysis, TheWeekScaledToAYear)
{
    const TrendResult r = analyze(csv(knownWeek()), speedColumn());
    EXPECT_DOUBLE_EQ(r.bins.runningHours, 126);
    EXPECT_DOUBLE_EQ(r.annualRunningHours, 6570);
    EXPECT_EQ(r.schedule.annualHours(), 6580);
    EXPECT_EQ(r.bins.medianIntervalMs, 3600 * 1000);
    EXPECT_EQ(r.bins.points, 168);
}

TEST(TrendAnalysis, GapsAreListedWithStartAndLength)
{
    std::vector<std::pair<int, double>> rows;
    for (int m = 0; m < 30; ++m)
        rows.push_back({m, 60});
    rows.push_back({100, 60}); // 71 min after 00:29
    rows.push_back({101, 60});
    rows.push_back({200, 60}); // 99 min after 01:41
    rows.push_back({201, 60});
    const TrendResult r = analyze(csv(rows), speedColumn());
    ASSERT_EQ(r.bins.gaps.size(), 2u);
    EXPECT_EQ(trendTimeText(r.bins.gaps[0].startMs), QStringLiteral("2024-01-01 00:29:00"));
    EXPECT_NEAR(r.bins.gaps[0].hours, 71.0 / 60, 1e-12);
    EXPECT_EQ(trendTimeText(r.bins.gaps[1].startMs), QStringLiteral("2024-01-01 01:41:00"));
    EXPECT_NEAR(r.bins.gaps[1].hours, 99.0 / 60, 1e-12);
    EXPECT_NEAR(r.bins.spanHours, 32.0 / 60, 1e-12); // 29 + 1 + 1 minutes, and the last row's median minute
}

TEST(TrendAnalysis, TheRepeatedHourOfAClockChangeStaysInFileOrder)
{
    // Half-hourly local times across the autumn change: 00:00 … 02:30, then 02:00 … 03:30 again.
    QByteArray text = "time,speed\n";
    const char *times[] = {"00:00", "00:30", "01:00", "01:30", "02:00", "02:30", "02:00", "02:30", "03:00", "03:30"};
    int i = 0;
    for (const char *t : times)
        text += QByteArray("2024-10-27 ") + t + "," + (i++ < 6 ? "100" : "50") + "\n";
    const TrendResult r = analyze(text, speedColumn());
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.clockChanges, 1);
    EXPECT_EQ(r.unsortedRows, 0);
    EXPECT_NEAR(r.bins.hours[0], 3.0, 1e-12); // six half hours at 100 %
    EXPECT_NEAR(r.bins.hours[5], 2.0, 1e-12); // four at 50 %, the last for the median half hour
    EXPECT_TRUE(r.messages.contains(
        QStringLiteral("line 8: the clock was put back an hour; the repeated hour is kept in file order")));
}

TEST(TrendAnalysis, EncodingsGiveTheSameHours)
{
    const QString text = QString::fromUtf8(csv(knownWeek()));
    QByteArray utf16le("\xFF\xFE", 2), utf16be("\xFE\xFF", 2);
    utf16le += QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    utf16be += QStringEncoder(QStringEncoder::Utf16BE).encode(text);
    const QByteArray utf8bom = "\xEF\xBB\xBF" + text.toUtf8();
    QByteArray crlf = text.toUtf8();
    crlf.replace("\n", "\r\n");
    for (const QByteArray &bytes : {utf16le, utf16be, utf8bom, crlf}) {
        const TrendResult r = analyze(bytes, speedColumn());
        ASSERT_EQ(r.error, QString());
        EXPECT_NEAR(r.bins.runningHours, 126, 1e-9);
        EXPECT_EQ(*r.duty, dutyOf({{100, 34}, {80, 33}, {50, 33}}));
    }
}

TEST(TrendAnalysis, FlowColumnsAndSpeedWithStaticHead)
{
    // A flow column in % of design, in its own unit with the design flow, and speed in Hz on a
    // curve with static head: each row 60 % flow.
    TrendSettings percent;
    percent.read.valueColumn = QStringLiteral("flow");
    percent.read.valueKind = TrendValueKind::Flow;
    TrendSettings ownUnit = percent;
    ownUnit.designFlow = 500;
    TrendSettings hz = speedColumn(QStringLiteral("2"));
    hz.ratedHz = 60;
    hz.staticHeadShare = 0.3;
    const double hzAtSixtyPercentFlow = 60 * std::sqrt(0.52);
    struct Case
    {
        TrendSettings settings;
        double value;
    } cases[] = {{percent, 60}, {ownUnit, 300}, {hz, hzAtSixtyPercentFlow}};
    for (const Case &c : cases) {
        const QByteArray text = "time,flow\n2024-01-01 00:00," + QByteArray::number(c.value, 'g', 17)
                                + "\n2024-01-01 01:00," + QByteArray::number(c.value, 'g', 17) + "\n";
        const TrendResult r = analyze(text, c.settings);
        ASSERT_EQ(r.error, QString());
        EXPECT_EQ(*r.duty, dutyOf({{60, 100}}));
    }
}

TEST(TrendAnalysis, EveryBadInputIsToldAndGivesNoResult)
{
    QByteArray manyBad = "time,speed\n";
    for (int i = 0; i < 25; ++i)
        manyBad += "yesterday,50\n";
    QByteArray binary("time,speed\n\0\x01\x02", 14);
    struct Case
    {
        QByteArray bytes;
        TrendSettings settings;
        QString error;
    } cases[] = {
        {"", speedColumn(), QStringLiteral("the file is empty")},
        {"\n \n", speedColumn(), QStringLiteral("the file is empty")},
        {"time,speed\n", speedColumn(),
         QStringLiteral("the file has fewer than two rows of different times: no interval to count")},
        {"time,speed\n2024-01-01 00:00,50\n", speedColumn(),
         QStringLiteral("the file has fewer than two rows of different times: no interval to count")},
        {manyBad, speedColumn(),
         QStringLiteral("the file has no usable row: 25 rows could not be read (lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, "
                        "12, 13, 14, 15, 16, 17, 18, 19, 20, 21, …)")},
        {binary, speedColumn(), QStringLiteral("the file is not a text file (it holds binary data)")},
        {"time,speed\n2024-01-01 00:00,50\n", speedColumn(QStringLiteral("rpm")),
         QStringLiteral("the speed column \"rpm\" is not in the file (its columns: time, speed)")},
        {"time,speed\n2024-01-01 00:00,50\n", speedColumn(QStringLiteral("3")),
         QStringLiteral("the speed column \"3\" is not in the file (its columns: time, speed)")},
        {"time,Valve Position\n2024-01-01 00:00,50\n", speedColumn(QStringLiteral("valve position")),
         QStringLiteral("the column \"Valve Position\" is a valve or damper position, which is not a flow or a speed: "
                        "give a flow or speed column")},
        {"just one column\n1\n", speedColumn(),
         QStringLiteral("the first line is not a header of a time column and a value column")},
    };
    for (const Case &c : cases) {
        const TrendResult r = analyze(c.bytes, c.settings);
        EXPECT_EQ(r.error, c.error) << c.bytes.left(40).toStdString();
    }
}

TEST(TrendAnalysis, ALineLongerThanTheLimitIsABadRow)
{
    QByteArray text = "time,speed\n2024-01-01 00:00,50\n2024-01-01 00:30," + QByteArray(TrendLineLimit + 10, '5')
                      + "\n2024-01-01 01:00,50\n";
    const TrendResult r = analyze(text, speedColumn());
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.badRows, 1);
    EXPECT_EQ(r.badLines, std::vector<std::int64_t>{3});
    EXPECT_NEAR(r.bins.runningHours, 2, 1e-12);
}

// Files left in a folder.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Rows of (minute, speed %, kW) as a trend with a power column.
QByteArray minuteRows(const std::vector<std::array<double, 3>> &rows)
{
    QByteArray text = "time,speed,kw\n";
    for (const auto &[minute, speed, kw] : rows)
        text += at(static_cast<int>(minute)) + ',' + QByteArray::number(speed, 'g', 17) + ','
                + QByteArray::number(kw, 'g', 17) + '\n';
    return text;
}

// Rows out of time order, sorted through files in runs of a few rows, give exactly what the same
// rows sorted by time (stable: rows of one time in file order) give, whatever the runs and merges.
TEST(TrendSort, AnUnsortedTrendGivesWhatItsSortedCopyGives)
{
    // Three days of minutes with gaps, values above range, every 37th minute written twice (the
    // later row wins) and a few times three times, then shuffled.
    std::vector<std::array<double, 3>> rows;
    std::uint64_t x = 0x9E3779B97F4A7C15ULL;
    const auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    for (int m = 0; m < 3 * 1440; ++m) {
        if (m % 500 >= 440 && m % 500 < 470)
            continue; // a gap
        const double speed = m % 1440 < 300 ? 0.0 : 20 + static_cast<double>(next() % 900) / 10;
        rows.push_back({double(m), speed, speed == 0 ? 0.0 : 1 + 30 * std::pow(speed / 100, 3) + double(next() % 7) / 10});
        for (int again = 0; again < (m % 37 == 0) + (m % 401 == 0); ++again)
            rows.push_back({double(m), double(10 + next() % 95), double(next() % 40)});
    }
    std::vector<std::array<double, 3>> shuffled = rows;
    for (std::size_t i = shuffled.size() - 1; i > 0; --i)
        std::swap(shuffled[i], shuffled[next() % (i + 1)]);
    std::vector<std::array<double, 3>> sorted = shuffled;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a[0] < b[0]; });

    TrendSettings settings = speedColumn();
    settings.read.powerColumn = QStringLiteral("kw");
    const TrendResult expected = analyze(minuteRows(sorted), settings);
    ASSERT_EQ(expected.error, QString());
    ASSERT_GT(expected.bins.duplicates, 100);
    ASSERT_GT(expected.bins.gapCount, 0);
    ASSERT_TRUE(expected.fit);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        const char *name;
        std::size_t runRows;
        int fanIn;
        bool files;
    } cases[] = {
        {"in memory", 1 << 20, 64, false},
        {"runs of 500, one merge", 500, 64, true},
        {"runs of 7, merged three at a time over several levels", 7, 3, true},
    };
    const auto sortedIn = [&](const QString &path, const Case &c) {
        QBuffer buffer;
        buffer.setData(minuteRows(shuffled));
        buffer.open(QIODevice::ReadOnly);
        return AnalyzeTrend(buffer, settings, {}, TrendSortSpace{path, c.runRows, c.fanIn});
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs that go to files fail in a folder that is not there.
        EXPECT_EQ(sortedIn(folder.filePath(QStringLiteral("missing")), c).error.isEmpty(), !c.files);
        const TrendResult r = sortedIn(folder.path(), c);
        ASSERT_EQ(r.error, QString());
        EXPECT_EQ(filesIn(folder.path()), QStringList());
        EXPECT_GT(r.unsortedRows, 1000);
        EXPECT_EQ(r.bins.hours, expected.bins.hours);
        EXPECT_EQ(r.duty, expected.duty);
        EXPECT_EQ(r.bins.spanHours, expected.bins.spanHours);
        EXPECT_EQ(r.bins.medianIntervalMs, expected.bins.medianIntervalMs);
        EXPECT_EQ(r.bins.points, expected.bins.points);
        EXPECT_EQ(r.bins.duplicates, expected.bins.duplicates);
        EXPECT_EQ(r.bins.aboveRange, expected.bins.aboveRange);
        EXPECT_EQ(r.bins.gapCount, expected.bins.gapCount);
        ASSERT_EQ(r.bins.gaps.size(), expected.bins.gaps.size());
        for (std::size_t i = 0; i < r.bins.gaps.size(); ++i)
            EXPECT_EQ(r.bins.gaps[i].startMs, expected.bins.gaps[i].startMs);
        ASSERT_TRUE(r.fit);
        // The same points in the same order: the sums agree to the last bit.
        EXPECT_EQ(r.fit->beta0, expected.fit->beta0);
        EXPECT_EQ(r.fit->beta1, expected.fit->beta1);
        EXPECT_EQ(r.fit->rho, expected.fit->rho);
        EXPECT_EQ(r.fit->n, expected.fit->n);
        EXPECT_EQ(r.profile, expected.profile);
        QStringList messages = r.messages;
        ASSERT_EQ(messages.takeFirst(),
                  QStringLiteral("%1 rows were out of time order: the rows were sorted by time").arg(r.unsortedRows));
        EXPECT_EQ(messages, expected.messages);
    }
}

// The repeated hour of a clock change keeps its file order when other rows are sorted through files.
TEST(TrendSort, TheRepeatedHourStaysInFileOrderThroughTheFiles)
{
    QByteArray text = "time,speed\n";
    const char *times[] = {"00:00", "00:30", "01:00", "01:30", "02:00", "02:30", "02:00", "02:30", "03:30", "03:00"};
    int i = 0;
    for (const char *t : times)
        text += QByteArray("2024-10-27 ") + t + "," + (i++ < 6 ? "100" : "50") + "\n";
    QTemporaryDir folder;
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    const TrendResult r = AnalyzeTrend(buffer, speedColumn(), {}, TrendSortSpace{folder.path(), 3, 2});
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.clockChanges, 1);
    EXPECT_EQ(r.unsortedRows, 1);
    EXPECT_NEAR(r.bins.hours[0], 3.0, 1e-12);
    EXPECT_NEAR(r.bins.hours[5], 2.0, 1e-12);
    EXPECT_EQ(filesIn(folder.path()), QStringList());
}

// Cancelled while sorting, or with no folder to sort in: told, no result, and no file left.
TEST(TrendSort, ACancelOrAFailureLeavesNoFile)
{
    std::vector<std::pair<int, double>> rows;
    for (int m = 0; m < 200000; ++m)
        rows.push_back({m ^ 1, 50}); // every pair swapped
    const QByteArray text = csv(rows);
    QTemporaryDir folder;
    struct Case
    {
        QString folder;
        int stopAfterCalls; // 0: never stop
        QString error;
    } cases[] = {
        {folder.path(), 1, QStringLiteral("the reading was cancelled")}, // while reading
        {folder.path(), 4, QStringLiteral("the reading was cancelled")}, // while merging
        {folder.filePath(QStringLiteral("missing")), 0,
         QStringLiteral(
             "the rows are out of time order and could not be sorted: a temporary file could not be made in ")
             + folder.filePath(QStringLiteral("missing"))},
    };
    for (const Case &c : cases) {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        int calls = 0;
        double done = 0;
        const TrendResult r = AnalyzeTrend(
            buffer, speedColumn(),
            [&](double share) {
                done = share;
                return c.stopAfterCalls == 0 || ++calls < c.stopAfterCalls;
            },
            TrendSortSpace{c.folder, 1000, 4});
        EXPECT_TRUE(r.error.startsWith(c.error)) << r.error.toStdString();
        if (c.stopAfterCalls > 0) {
            EXPECT_EQ(done > 0.5, c.stopAfterCalls == 4) << done; // reading is the first half, merging the second
        }
        EXPECT_FALSE(r.duty);
        EXPECT_EQ(filesIn(folder.path()), QStringList());
    }
}

// Power rows: (speed %, kW) at successive minutes.
QByteArray powerTrend(const std::vector<std::pair<double, double>> &rows)
{
    QByteArray text = "time,speed,kw\n";
    int minute = 0;
    for (const auto &[speed, kw] : rows)
        text += at(minute++) + ',' + QByteArray::number(speed, 'g', 17) + ',' + QByteArray::number(kw, 'g', 17) + '\n';
    return text;
}

TEST(TrendStatistics, AnExactCubicSeriesFitsExactly)
{
    std::vector<std::pair<double, double>> rows;
    for (double speed : {30.0, 45.0, 60.0, 72.0, 85.0, 100.0, 95.0, 50.0, 0.0})
        rows.push_back({speed, speed == 0 ? 0.0 : 5 + 40 * std::pow(speed / 100, 3)});
    TrendSettings settings = speedColumn();
    settings.read.powerColumn = QStringLiteral("kw");
    const TrendResult r = analyze(powerTrend(rows), settings);
    ASSERT_TRUE(r.fit);
    EXPECT_EQ(r.fit->n, 8); // the row at rest is no point of the fit
    EXPECT_NEAR(r.fit->beta0, 5, 1e-9);
    EXPECT_NEAR(r.fit->beta1, 40, 1e-9);
    EXPECT_NEAR(r.fit->r2, 1, 1e-12);
    EXPECT_NEAR(r.fit->cvRmse, 0, 1e-7);
    EXPECT_NEAR(r.fit->nmbe, 0, 1e-12);
    EXPECT_EQ(r.fit->rho, 0);
    EXPECT_EQ(r.fit->nEff, 8);
}

TEST(TrendStatistics, AKnownResidualPatternWorkedByHand)
{
    // Speeds 50 % and 100 % (x³ = 0.125 and 1) with group means 10 and 20 kW: the least-squares line
    // runs through the means, β1 = 10 / 0.875, β0 = 10 − β1 × 0.125. Residuals ±1 with SSE = 4;
    // SST = 16 + 36 + 16 + 36 = 104, R² = 1 − 4/104; CV = √(4 / 2) / 15.
    struct Case
    {
        std::vector<std::pair<double, double>> rows;
        double rho, nEff;
    } cases[] = {
        // Residuals +1, −1, +1, −1: Σ r_i r_{i−1} = −3, ρ = −0.75, n′ = n.
        {{{50, 11}, {50, 9}, {100, 21}, {100, 19}}, -0.75, 4},
        // Residuals +1, +1, −1, −1: Σ r_i r_{i−1} = 1 − 1 + 1 = 1, ρ = 0.25, n′ = 4 × 0.75 / 1.25.
        {{{50, 11}, {100, 21}, {100, 19}, {50, 9}}, 0.25, 2.4},
    };
    TrendSettings settings = speedColumn();
    settings.read.powerColumn = QStringLiteral("3");
    for (const Case &c : cases) {
        const TrendResult r = analyze(powerTrend(c.rows), settings);
        ASSERT_TRUE(r.fit);
        EXPECT_NEAR(r.fit->beta1, 10 / 0.875, 1e-9);
        EXPECT_NEAR(r.fit->beta0, 10 - 10 / 0.875 * 0.125, 1e-9);
        EXPECT_NEAR(r.fit->r2, 1 - 4.0 / 104, 1e-12);
        EXPECT_NEAR(r.fit->cvRmse, std::sqrt(2.0) / 15, 1e-12);
        EXPECT_NEAR(r.fit->nmbe, 0, 1e-12);
        EXPECT_NEAR(r.fit->rho, c.rho, 1e-12);
        EXPECT_NEAR(r.fit->nEff, c.nEff, 1e-12);
    }
}

TEST(TrendStatistics, CalibrationAgainstTheModel)
{
    // Measured 10 and 12 kW against a model of 10 kW: Σ(y − ŷ) = 2, Σ(y − ŷ)² = 4, ȳ = 11, p = 1.
    TrendSettings settings = speedColumn();
    settings.read.powerColumn = QStringLiteral("kw");
    settings.modelGridKw = [](double) { return 10.0; };
    const TrendResult r = analyze(powerTrend({{80, 10}, {80, 12}}), settings);
    ASSERT_TRUE(r.calibration);
    EXPECT_EQ(r.calibration->n, 2);
    EXPECT_NEAR(r.calibration->nmbe, 2.0 / 11, 1e-12);
    EXPECT_NEAR(r.calibration->cvRmse, 2.0 / 11, 1e-12);
    EXPECT_NEAR(r.calibration->factor, 1.1, 1e-12);
    EXPECT_FALSE(r.fit); // two points give no fit of two parameters
    EXPECT_TRUE(r.messages.contains(
        QStringLiteral("the power column gives no fit: it needs three running rows at two different speeds at least")));
}

TEST(TrendStatistics, StudentQuantilesAndTheSavingsUncertainty)
{
    struct Case
    {
        double confidence, df, t;
    } cases[] = {{0.95, 10, 2.228138851986}, {0.90, 1, 6.313751514675}, {0.68, 1e6, 0.994458}, {0.80, 5, 1.475884}};
    for (const Case &c : cases)
        EXPECT_NEAR(*studentTwoSided(c.confidence, c.df), c.t, 1e-6) << c.confidence << " " << c.df;
    EXPECT_FALSE(studentTwoSided(0.9, 0));
    EXPECT_FALSE(studentTwoSided(0.9, -1.5));
    ASSERT_TRUE(studentTwoSided(0.9, 0.4)); // real degrees of freedom
    // U = 2 × 1.26 × 0.1 × (50 / 25) × √((100 / 50)(1 + 2/50) / 8) = 0.504 × √0.26
    EXPECT_NEAR(fractionalSavingsUncertainty(2, 0.1, 50, 25, 100, 50, 8), 0.504 * std::sqrt(0.26), 1e-12);
    EXPECT_DOUBLE_EQ(effectivePoints(10, -0.3), 10);
    EXPECT_DOUBLE_EQ(effectivePoints(10, 0.5), 10.0 / 3);
}

} // namespace

namespace {

EngineeringInputs fanInputs(bool partLoad)
{
    EngineeringInputs in;
    in.kind = ApplicationKind::Fan;
    in.hoursPerYear = 6000;
    in.motorHp = 50;
    in.motorEfficiency = 0.93;
    in.driveEfficiency = 0.97;
    in.staticHeadShare = 0.2;
    in.motorPartLoad = partLoad;
    in.drivePartLoad = partLoad;
    in.dutyPercent = {10, 20, 30, 20, 10, 10, 0, 0, 0, 0};
    return in;
}

// The small pump of the hand cases on its data sheet: H₁ = 35 − 500 Q (straight, so the curve
// through the points is exact), best point 0.8 at 0.02 m³/s, the design point 0.02 m³/s at 25 m,
// static head 10 m: H_sys = 10 + 15 (Q / 0.02)².
EngineeringInputs pumpOnDatasheet()
{
    EngineeringInputs in = fanInputs(true);
    in.kind = ApplicationKind::Pump;
    in.motorHp = 10;
    DatasheetInputs d;
    d.points = {{0.01, 30, 0.6}, {0.02, 25, 0.8}, {0.03, 20, 0.6}};
    d.designFlow = 0.02;
    d.designHead = 25;
    d.staticHead = 10;
    in.datasheet = d;
    return in;
}

TEST(TrendSavings, TheDriveAtAnyFlowIsTheModelsDriveAtItsSteps)
{
    EngineeringInputs declared = fanInputs(true);
    declared.driveDeclared = true;
    declared.declaredLosses.percent = {0.8, 1.0, 1.6, 0.9, 1.2, 1.9, 1.4, 2.2};
    declared.driveKva = 55;
    EngineeringInputs cycling = pumpOnDatasheet();
    cycling.datasheet->minSpeed = 0.85; // the lower steps cycle at the minimum speed's flow
    for (const EngineeringInputs &in : {fanInputs(true), fanInputs(false), declared, pumpOnDatasheet(), cycling}) {
        QString problem;
        const auto machine = TrendMachine::make(in, &problem);
        ASSERT_TRUE(machine) << problem.toStdString();
        const auto steps = EngineeringSteps(EngineeringMethod::Drive, in, machine->curve());
        for (int i = 0; i < FlowStepCount; ++i) {
            if (!steps[i].evaluated)
                continue;
            const double q = (FlowStepCount - i) / 10.0;
            EXPECT_NEAR(*machine->gridKwAtFlow(q), steps[i].gridKw * steps[i].runShare, 1e-12) << i;
            EXPECT_NEAR(*machine->speedAtFlow(q), steps[i].speedFraction, 1e-12) << i;
        }
    }
}

// Speed to flow on the maker's curve: where n² H₁(Q/n) = 35 n² − 500 n Q meets the system curve,
// 37500 Q² + 500 n Q + 10 − 35 n² = 0; no flow where the speed cannot lift the static head at the
// curve's first flow; beyond the curve's end the flow is taken at it and flagged.
TEST(TrendMachine, SpeedAndFlowOnTheMakersCurve)
{
    QString problem;
    const auto machine = TrendMachine::make(pumpOnDatasheet(), &problem);
    ASSERT_TRUE(machine && machine->curve()) << problem.toStdString();
    const auto handFlow = [](double n) {
        const double b = 500 * n, c = 10 - 35 * n * n;
        return (-b + std::sqrt(b * b - 4 * 37500 * c)) / (2 * 37500) / 0.02;
    };
    for (double n : {1.0, 0.9, 0.8, 0.7}) {
        const TrendFlowAtSpeed f = machine->flowAtSpeed(n);
        EXPECT_TRUE(f.onCurve) << n;
        EXPECT_NEAR(f.flowFraction, handFlow(n), 1e-8) << n;
        EXPECT_NEAR(*machine->speedAtFlow(f.flowFraction), n, 1e-8) << n;
        EXPECT_EQ(machine->flowAtSpeed(n).flowFraction, f.flowFraction) << n; // remembered, the same
    }
    EXPECT_NEAR(handFlow(1), 1, 1e-12); // the design point
    // 0.55² × 30 = 9.075 m at the first point: below the static head, no flow.
    EXPECT_EQ(machine->flowAtSpeed(0.55).flowFraction, 0);
    EXPECT_TRUE(machine->flowAtSpeed(0.55).onCurve);
    EXPECT_EQ(machine->flowAtSpeed(0).flowFraction, 0);
    // 0.6² × 30 = 10.8 m lifts the static head but meets the system left of the curve's first flow.
    const TrendFlowAtSpeed left = machine->flowAtSpeed(0.6);
    EXPECT_FALSE(left.onCurve);
    EXPECT_NEAR(left.flowFraction, 0.6 * 0.01 / 0.02, 1e-12);
    // Flows the curve has no speed for, and power it has no figure for.
    EXPECT_FALSE(machine->speedAtFlow(2.0));
    EXPECT_FALSE(machine->gridKwAtFlow(2.0));
    EXPECT_EQ(*machine->speedAtFlow(0), 0);
}

// A trend of speed with the model's own power on the maker's curve: calibrated exactly, factor 1;
// its rows beyond the curve are counted and said.
TEST(TrendMachine, ATrendOnTheMakersCurveIsComparedWithItsModel)
{
    QString problem;
    const auto machine = TrendMachine::make(pumpOnDatasheet(), &problem);
    ASSERT_TRUE(machine);
    TrendSettings settings = speedColumn();
    settings.read.powerColumn = QStringLiteral("kw");
    useTrendMachine(settings, machine);
    std::vector<std::pair<double, double>> rows;
    for (double speed : {100.0, 90.0, 80.0, 70.0, 90.0})
        rows.push_back({speed, *machine->gridKwAtFlow(machine->flowAtSpeed(speed / 100).flowFraction)});
    const TrendResult r = analyze(powerTrend(rows), settings);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_TRUE(r.calibration);
    EXPECT_EQ(r.calibration->n, 5);
    EXPECT_NEAR(r.calibration->nmbe, 0, 1e-12);
    EXPECT_NEAR(r.calibration->cvRmse, 0, 1e-12);
    EXPECT_NEAR(r.calibration->factor, 1, 1e-12);
    EXPECT_EQ(r.offCurveRows, 0);

    rows.push_back({60, 5});
    const TrendResult off = analyze(powerTrend(rows), settings);
    EXPECT_EQ(off.offCurveRows, 1);
    EXPECT_TRUE(off.messages.contains(QStringLiteral(
        "1 row lies beyond the maker's curve: its flow was taken at the curve's nearest end, or, for a flow with "
        "no speed on it, left out of the fit")));
}

// A data sheet that makes no curve gives no machine, and says why.
TEST(TrendMachine, ADatasheetWithoutACurveGivesNoMachine)
{
    EngineeringInputs in = pumpOnDatasheet();
    in.datasheet->designHead = 40; // above the curve at the design flow
    QString problem;
    EXPECT_FALSE(TrendMachine::make(in, &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("beyond the machine"))) << problem.toStdString();
}

TEST(TrendSavings, TheFitsEnergyAgainstTheBaselineWithItsUncertainty)
{
    const EngineeringInputs in = fanInputs(true);
    TrendResult trend;
    trend.bins.medianIntervalMs = 15 * 60 * 1000;
    TrendFit fit;
    fit.beta0 = 2;
    fit.beta1 = 30;
    fit.cvRmse = 0.1;
    fit.n = 1000;
    fit.nEff = 500;
    trend.fit = fit;

    double driveKwh = 0;
    for (int i = 0; i < FlowStepCount; ++i) {
        const double n = driveSpeedFraction((FlowStepCount - i) / 10.0, in.staticHeadShare);
        driveKwh += in.hoursPerYear * in.dutyPercent[i] / 100 * (2 + 30 * n * n * n);
    }
    const double baselineKwh = EngineeringMethodTotals(EngineeringMethod::Damper, in, EngineeringPeakStep(in)).kwh;
    const auto s = trendSavings(trend, in, EngineeringMethod::Damper, 0.9);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->driveKwh, driveKwh, 1e-6);
    EXPECT_NEAR(s->baselineKwh, baselineKwh, 1e-9);
    EXPECT_NEAR(s->kwhSaved, baselineKwh - driveKwh, 1e-6);
    EXPECT_NEAR(s->fraction, (baselineKwh - driveKwh) / baselineKwh, 1e-12);
    EXPECT_DOUBLE_EQ(s->m, 24000); // 6000 h of 15-minute intervals
    const double t = *studentTwoSided(0.9, 498);
    EXPECT_DOUBLE_EQ(*s->t, t);
    ASSERT_TRUE(s->uncertainty);
    EXPECT_NEAR(*s->uncertainty,
                t * 1.26 * 0.1 * driveKwh / (baselineKwh - driveKwh) * std::sqrt(2 * (1 + 2.0 / 500) / 24000), 1e-12);
    EXPECT_TRUE(s->messages.isEmpty());

    // Too few effective points: no uncertainty, and why.
    trend.fit->nEff = 1.5;
    const auto few = trendSavings(trend, in, EngineeringMethod::Damper, 0.9);
    EXPECT_FALSE(few->uncertainty);
    EXPECT_EQ(few->messages, QStringList{QStringLiteral(
                                 "too few effective points for an uncertainty: n′ − p = -0.50 is not above 0")});
    // A poor fit: above the Guideline's limit, and said so.
    trend.fit->nEff = 500;
    trend.fit->cvRmse = 500;
    const auto poor = trendSavings(trend, in, EngineeringMethod::Damper, 0.9);
    ASSERT_TRUE(poor->uncertainty);
    EXPECT_GT(*poor->uncertainty, 0.5);
    ASSERT_EQ(poor->messages.size(), 1);
    EXPECT_TRUE(poor->messages[0].endsWith(QStringLiteral("is above Guideline 14's limit of 50 %")));
    trend.fit.reset();
    EXPECT_FALSE(trendSavings(trend, in, EngineeringMethod::Damper, 0.9));
}

// On the maker's curve the fit's energy runs over the drive's speeds on the curve, a cycling
// step's share of its hours included, against the valve on the same curve.
TEST(TrendSavings, OnTheMakersCurveTheFitRunsAtTheCurvesSpeeds)
{
    EngineeringInputs in = pumpOnDatasheet();
    in.datasheet->minSpeed = 0.85;
    const auto machine = TrendMachine::make(in, nullptr);
    ASSERT_TRUE(machine);
    TrendResult trend;
    trend.bins.medianIntervalMs = 15 * 60 * 1000;
    TrendFit fit;
    fit.beta0 = 0.5;
    fit.beta1 = 6;
    fit.cvRmse = 0.05;
    fit.n = 1000;
    fit.nEff = 800;
    trend.fit = fit;
    const auto steps = EngineeringSteps(EngineeringMethod::Drive, in, machine->curve());
    double driveKwh = 0;
    bool cycles = false;
    for (const EngineeringStep &st : steps) {
        if (st.hours > 0)
            driveKwh += st.hours * st.runShare * (0.5 + 6 * std::pow(st.speedFraction, 3));
        cycles = cycles || (st.hours > 0 && st.runShare < 1);
    }
    ASSERT_TRUE(cycles);
    const auto s = trendSavings(trend, in, EngineeringMethod::Valve, 0.9, machine->curve());
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->driveKwh, driveKwh, 1e-9);
    EXPECT_NEAR(s->baselineKwh,
                EngineeringMethodTotals(EngineeringMethod::Valve, in, EngineeringPeakStep(in), machine->curve()).kwh,
                1e-9);
    EXPECT_GT(s->kwhSaved, 0);
}

} // namespace

// A year of minute values (2^19 minutes) in bounded buckets, shown in 64 spans of 8192 minutes:
// each span holds the lowest and highest of its rows; spans within a gap hold none.
TEST(TrendProfile, AYearOfMinutesInBoundedSpans)
{
    constexpr std::int64_t Minute = 60 * 1000, Span = 8192;
    TrendProfile profile;
    // Span j runs at 20 % (even) or 80 % (odd), 5 % for the first minute of each day; spans 20
    // and 21 are a gap.
    for (std::int64_t m = 0; m < 64 * Span; ++m) {
        const std::int64_t j = m / Span;
        if (j == 20 || j == 21)
            continue;
        profile.add(m * Minute, m % (24 * 60) == 0 ? 5.0 : j % 2 ? 80.0 : 20.0);
    }
    const auto spans = profile.spans(0, 64 * Span * Minute, 64, {{20 * Span * Minute, 22 * Span * Minute}});
    ASSERT_EQ(spans.size(), 64u);
    for (std::size_t j = 0; j < spans.size(); ++j) {
        if (j == 20 || j == 21) {
            EXPECT_FALSE(spans[j].low) << j;
            continue;
        }
        ASSERT_TRUE(spans[j].low && spans[j].high) << j;
        EXPECT_EQ(*spans[j].low, 5) << j;
        EXPECT_EQ(*spans[j].high, j % 2 ? 80 : 20) << j;
    }
    // Fewer rows than spans: the value holds until the next row.
    TrendProfile hourly;
    hourly.add(0, 30);
    hourly.add(3600 * 1000, 70);
    const auto fine = hourly.spans(0, 2 * 3600 * 1000, 8);
    for (std::size_t j = 0; j < fine.size(); ++j)
        EXPECT_EQ(*fine[j].high, j < 4 ? 30 : 70) << j;
}
