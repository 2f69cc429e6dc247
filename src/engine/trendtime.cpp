/*
 * Turns a trend log's time texts into milliseconds on one running clock, in three fixed built-in
 * styles or a Qt format the user gives. A Cursor walks the text in place, up to its end or a row's
 * delimiter. readIso and readNumericDate read the date, readClock reads the clock, and assemble
 * checks every field and adds them up through a cached day number. Times with an offset are moved
 * to UTC. readAnew also remembers the text of a row's date and hour, so the inline reader can skip
 * that text on the rows that follow.
 */
#include "trendtime.h"

#include <QDateTime>

#include <cstring>

namespace {

constexpr std::int64_t MsPerSecond = 1000;
constexpr std::int64_t MsPerDay = 86400 * MsPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t daysFromCivil(int y, int m, int d)
{
    // January and February count as months of the year before, so each computed year starts in
    // March and a leap day falls at its end; 1970-01-01 traces to era 4, yoe 369, doy 306, doe
    // 135080, and 584388 + 135080 − 719468 = 0.
    y -= m <= 2;
    // Subtracting 399 first makes the division round down for negative years.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return std::int64_t{era} * 146097 + doe - 719468;
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 … 12; assemble checks the month before it calls this, and the || stops early, so
    // the table is never indexed out of range.
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

// A cursor over a time's text that reads fixed-width digit groups and separators. The text ends at
// its end or at the first `stop` character (a row's delimiter), so a time is read straight from its
// line without being cut out first.
struct Cursor
{
    const char *at;
    const char *end;
    int stop = -1;            // none
    std::int64_t clockMs = 0; // of the last clock read, within its hour

    // Bytes are compared as unsigned char, so a stop of -1, the default, never matches and only
    // the end closes the text.
    bool done() const { return at == end || static_cast<unsigned char>(*at) == stop; }
    char peek() const { return done() ? '\0' : *at; }
    bool take(char c)
    {
        if (done() || *at != c)
            return false;
        ++at;
        return true;
    }
    // The unsigned cast wraps characters below '0' to large values, so one comparison tests for 0
    // … 9.
    bool digitNext() const { return !done() && static_cast<unsigned>(*at - '0') < 10; }
    // minDigits … maxDigits digits as a number; -1 when fewer.
    int number(int minDigits, int maxDigits)
    {
        int value = 0, n = 0;
        while (n < maxDigits && digitNext()) {
            value = value * 10 + (*at - '0');
            ++at;
            ++n;
        }
        // Digits past maxDigits are left for the caller; reading "5:" with number(2, 2) gives -1,
        // and the cursor has still moved past the 5.
        return n < minDigits ? -1 : value;
    }
};

// The day number of the date before: a trend has many rows a day.
struct DayCache
{
    int y = 0, m = 0, d = 0;
    std::int64_t days = 0;
};

std::int64_t dayNumber(int y, int m, int d)
{
    // The cache starts at 0-0-0, which no checked date equals, so the first call on each thread
    // always computes.
    thread_local DayCache cache;
    if (cache.y != y || cache.m != m || cache.d != d)
        cache = {y, m, d, daysFromCivil(y, m, d)};
    return cache.days;
}

bool assemble(int y, int mo, int d, int h, int mi, int s, int ms, TrendTime &t)
{
    // An hour of 24 and a second of 60 are let through: 24:00:00 is accepted as the end of a day
    // and 60 as a leap second.
    if (y < 1900 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 24 || mi > 59 || s > 60)
        return false;
    if (h == 24 && (mi != 0 || s != 0 || ms != 0))
        return false;
    // 1970-01-02 01:00:00.250 gives 86,400,000 + 3,600,000 + 250 = 90,000,250. 24:00:00 lands on
    // the next day's midnight, while hourOfDay stays 24.
    t.ms = dayNumber(y, mo, d) * MsPerDay + ((std::int64_t{h} * 60 + mi) * 60 + s) * MsPerSecond + ms;
    t.hasOffset = false;
    t.hourOfDay = h;
    return true;
}

// HH:MM[:SS[.fff]] at the cursor; false when unreadable.
bool readClock(Cursor &c, int &h, int &mi, int &s, int &ms)
{
    // The hour may have one or two digits; the minutes and seconds need exactly two.
    h = c.number(1, 2);
    if (h < 0 || !c.take(':'))
        return false;
    mi = c.number(2, 2);
    if (mi < 0)
        return false;
    s = 0;
    ms = 0;
    if (c.take(':')) {
        s = c.number(2, 2);
        if (s < 0)
            return false;
        if (c.take('.') || c.take(',')) {
            // Only the first three fraction digits count and the rest are skipped: ".5" gives 500
            // ms and ".2504" gives 250. A comma is accepted as the decimal sign.
            int scale = 100, digits = 0;
            while (c.digitNext()) {
                if (digits++ < 3) {
                    ms += (*c.at - '0') * scale;
                    scale /= 10;
                }
                ++c.at;
            }
            if (digits == 0)
                return false;
        }
    }
    // Only the minutes, seconds and milliseconds are kept, so readAnew can get the start of the
    // hour as time.ms − clockMs.
    c.clockMs = (std::int64_t{mi} * 60 + s) * MsPerSecond + ms;
    return true;
}

bool readIso(Cursor &c, TrendTime &t)
{
    const int y = c.number(4, 4);
    if (y < 0 || !c.take('-'))
        return false;
    const int mo = c.number(2, 2);
    if (mo < 0 || !c.take('-'))
        return false;
    const int d = c.number(2, 2);
    if (d < 0 || !(c.take('T') || c.take(' ')))
        return false;
    int h = 0, mi = 0, s = 0, ms = 0;
    if (!readClock(c, h, mi, s, ms) || !assemble(y, mo, d, h, mi, s, ms, t))
        return false;
    // Blanks are allowed between the clock and the zone.
    while (c.take(' ')) {}
    if (c.take('Z')) {
        t.hasOffset = true;
    } else if (c.peek() == '+' || c.peek() == '-') {
        const int sign = c.peek() == '-' ? -1 : 1;
        ++c.at;
        const int oh = c.number(2, 2);
        if (oh < 0)
            return false;
        // The colon of the offset is optional, and so are its minutes: "+05" reads as five hours.
        c.take(':');
        const int om = c.done() ? 0 : c.number(2, 2);
        if (om < 0 || oh > 14 || om > 59)
            return false;
        // The offset is subtracted: 13:00+02:00 becomes 11:00 UTC.
        t.ms -= sign * ((std::int64_t{oh} * 60 + om) * 60 * MsPerSecond);
        t.hasOffset = true;
    }
    // Any text left before the end or the stop makes the whole time unreadable.
    return c.done();
}

// MM/DD/YYYY or DD.MM.YYYY, then a blank and the clock.
bool readNumericDate(Cursor &c, char separator, bool monthFirst, TrendTime &t)
{
    const int a = c.number(1, 2);
    if (a < 0 || !c.take(separator))
        return false;
    const int b = c.number(1, 2);
    if (b < 0 || !c.take(separator))
        return false;
    const int y = c.number(4, 4);
    if (y < 0 || !c.take(' '))
        return false;
    while (c.take(' ')) {}
    int h = 0, mi = 0, s = 0, ms = 0;
    if (!readClock(c, h, mi, s, ms) || !c.done())
        return false;
    // The day and month are swapped by style first; assemble then rejects a month above 12, so
    // 13/01/2024 fails as UsSlash.
    return monthFirst ? assemble(y, a, b, h, mi, s, ms, t) : assemble(y, b, a, h, mi, s, ms, t);
}

bool readBuiltIn(Cursor &c, TrendTimeStyle style, TrendTime &t)
{
    switch (style) {
    case TrendTimeStyle::Iso: return readIso(c, t);
    case TrendTimeStyle::UsSlash: return readNumericDate(c, '/', true, t);
    case TrendTimeStyle::DottedEu: return readNumericDate(c, '.', false, t);
    // Custom is handled before this switch in parseTrendTime; through readTrendTime it always
    // fails.
    case TrendTimeStyle::Custom: return false;
    }
    return false;
}

std::optional<TrendTime> parseCustom(std::string_view text, const QString &format)
{
    const QDateTime dt = QDateTime::fromString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                                               format);
    if (!dt.isValid())
        return std::nullopt;
    const QDate date = dt.date();
    const QTime clock = dt.time();
    TrendTime t;
    // The Qt result goes through assemble again, so the year range and the hourOfDay rules match
    // the built-in styles.
    if (!assemble(date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second(), clock.msec(), t))
        return std::nullopt;
    // Only an explicit offset moves the time to UTC; any other time spec is kept as wall clock.
    if (dt.timeSpec() == Qt::OffsetFromUTC) {
        t.ms -= std::int64_t{dt.offsetFromUtc()} * MsPerSecond;
        t.hasOffset = true;
    }
    return t;
}

} // namespace

std::optional<TrendTimeStyle> detectTrendTimeStyle(std::string_view text)
{
    // The first style that reads the whole text wins.
    for (TrendTimeStyle style : {TrendTimeStyle::Iso, TrendTimeStyle::UsSlash, TrendTimeStyle::DottedEu})
        if (parseTrendTime(text, style))
            return style;
    return std::nullopt;
}

std::optional<TrendTime> parseTrendTime(std::string_view text, TrendTimeStyle style, const QString &customFormat)
{
    if (style == TrendTimeStyle::Custom)
        return parseCustom(text, customFormat);
    Cursor c{text.data(), text.data() + text.size()};
    TrendTime t;
    if (!readBuiltIn(c, style, t))
        return std::nullopt;
    return t;
}

bool readTrendTime(const char *&at, const char *end, char stop, TrendTimeStyle style, TrendTime &time)
{
    // The stop is widened through unsigned char so a delimiter byte above 127 matches what
    // Cursor::done compares.
    Cursor c{at, end, static_cast<unsigned char>(stop)};
    if (!readBuiltIn(c, style, time))
        return false;
    at = c.at;
    return true;
}

bool TrendTimeReader::readAnew(const char *&at, const char *end, char stop, TrendTime &time)
{
    Cursor c{at, end, static_cast<unsigned char>(stop)};
    if (!readBuiltIn(c, m_style, time))
        return false;
    // In every built-in style the first colon ends the hour: what stands before it is kept.
    m_prefixLength = 0;
    const auto length = c.at - at;
    const void *colon = std::memchr(at, ':', static_cast<std::size_t>(length));
    const auto hourEnd = colon ? static_cast<const char *>(colon) - at : 0;
    // Only local times below hour 24 whose hour text fits the 24-byte buffer are remembered. The
    // fast path always reports no offset, and hour 24 would put its minutes on the wrong day. For
    // "2024-03-01 13:05:07" the prefix is "2024-03-01 13" (13 bytes), and m_hourMs is time.ms −
    // 307,000.
    if (!time.hasOffset && time.hourOfDay < 24 && hourEnd > 0 && hourEnd <= static_cast<std::ptrdiff_t>(m_prefix.size())) {
        std::memcpy(m_prefix.data(), at, static_cast<std::size_t>(hourEnd));
        m_prefixLength = hourEnd;
        m_hourMs = time.ms - c.clockMs;
        m_hour = time.hourOfDay;
    }
    at = c.at;
    return true;
}

QString trendTimeText(std::int64_t ms)
{
    // Shown as UTC because wall-clock times were stored without a zone; no local conversion moves
    // them.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
