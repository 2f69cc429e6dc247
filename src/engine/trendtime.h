#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

// Times of a trend log as milliseconds on one running clock: local times without an offset are
// taken as they read (wall clock), times with an offset are moved to UTC.
struct TrendTime
{
    std::int64_t ms = 0;
    bool hasOffset = false;
    int hourOfDay = 0; // as written, for telling a clock change from a disorder
};

// Which way a trend writes its times: detected from the text, or given by the user.
enum class TrendTimeStyle {
    Iso,      // 2024-03-01T13:05[:07][.250][Z|±HH[:]MM], T or a blank between date and time
    UsSlash,  // MM/DD/YYYY HH:MM[:SS]
    DottedEu, // DD.MM.YYYY HH:MM[:SS]
    Custom,   // a Qt date-time format the user gives
};

// The style of a time text, or nothing when none of the built-in styles fits.
std::optional<TrendTimeStyle> detectTrendTimeStyle(std::string_view text);

// The time a text gives in a style (Custom uses `customFormat`); nothing when unreadable.
std::optional<TrendTime> parseTrendTime(std::string_view text, TrendTimeStyle style, const QString &customFormat = {});

// Reads a time in a built-in style (not Custom) from `at` up to `end` or the first `stop` character,
// whichever comes first, so a row's time is read in place; on success `at` is left on that end.
// Reads what parseTrendTime reads from the same text.
bool readTrendTime(const char *&at, const char *end, char stop, TrendTimeStyle style, TrendTime &time);

// Reads the times of a trend's rows in one built-in style as readTrendTime does, faster: the date
// and hour of the row before are remembered by their text, so a row of the same hour reads only its
// minutes and seconds.
class TrendTimeReader
{
public:
    explicit TrendTimeReader(TrendTimeStyle style) : m_style(style) {}
    // Inline, as every row of a trend takes it: the row of the same hour here, any other in readAnew.
    [[gnu::always_inline]] bool read(const char *&at, const char *end, char stop, TrendTime &time)
    {
        const auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
        const auto left = end - at;
        if (m_prefixLength > 0 && left > m_prefixLength + 2 && at[m_prefixLength] == ':' && samePrefix(at)) {
            // The date and hour of the time before: only the minutes and seconds are new.
            const char *p = at + m_prefixLength + 1;
            if (digit(p[0]) && digit(p[1])) {
                const int minutes = (p[0] - '0') * 10 + (p[1] - '0');
                int seconds = 0;
                p += 2;
                bool read = true;
                if (p != end && *p == ':') {
                    read = end - p >= 3 && digit(p[1]) && digit(p[2]);
                    if (read)
                        seconds = (p[1] - '0') * 10 + (p[2] - '0');
                    p += 3;
                }
                if (read && (p == end || *p == stop) && minutes <= 59 && seconds <= 60) {
                    time.ms = m_hourMs + (std::int64_t{minutes} * 60 + seconds) * 1000;
                    time.hasOffset = false;
                    time.hourOfDay = m_hour;
                    at = p;
                    return true;
                }
            }
        }
        return readAnew(at, end, stop, time);
    }

private:
    // The time read in full, its date and hour remembered for the rows after it.
    bool readAnew(const char *&at, const char *end, char stop, TrendTime &time);
    // Whether the text starts with the remembered date and hour: 8 to 16 characters as two words that
    // may overlap, others byte by byte.
    bool samePrefix(const char *text) const
    {
        const auto n = static_cast<std::size_t>(m_prefixLength);
        if (n < 8 || n > 16)
            return std::memcmp(text, m_prefix.data(), n) == 0;
        std::uint64_t a = 0, b = 0, c = 0, d = 0;
        std::memcpy(&a, text, 8);
        std::memcpy(&b, m_prefix.data(), 8);
        std::memcpy(&c, text + n - 8, 8);
        std::memcpy(&d, m_prefix.data() + n - 8, 8);
        return a == b && c == d;
    }

    TrendTimeStyle m_style;
    std::array<char, 24> m_prefix{};   // the text up to the end of the hour
    std::ptrdiff_t m_prefixLength = 0; // 0: nothing remembered
    std::int64_t m_hourMs = 0;
    int m_hour = 0;
};

// "2024-03-01 13:05:07" for a time on the running clock.
QString trendTimeText(std::int64_t ms);
