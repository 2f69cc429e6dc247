#pragma once

#include "trendtime.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

// What a trend's value column holds.
enum class TrendValueKind { Speed, Flow };

// Which columns a trend is read from and how its text is written. Columns are named by their
// header text (any case) or by their number from 1; delimiter, decimal comma and time style are
// detected unless given.
struct TrendReadOptions
{
    QString timeColumn; // empty: the first column
    QString valueColumn;
    TrendValueKind valueKind = TrendValueKind::Speed;
    QString powerColumn; // empty: no power column
    std::optional<char> delimiter;
    std::optional<bool> decimalComma;
    QString timeFormat; // a Qt date-time format; empty: detected
};

// One readable row of a trend.
struct TrendRow
{
    TrendTime time;
    double value = 0;
    double powerKw = 0;
    bool hasPower = false;
    std::int64_t line = 0; // from 1, counting the header
};

// Lines a trend may hold before the reader calls them unreadable: no file's line length is trusted.
inline constexpr qsizetype TrendLineLimit = 64 * 1024;
// How many bad rows are listed by line number; the rest are only counted.
inline constexpr int TrendBadLinesListed = 20;

// Rows that could not be read: counted, the first of them listed by line.
struct TrendBadRows
{
    std::int64_t count = 0;
    std::vector<std::int64_t> lines;

    void mark(std::int64_t line)
    {
        ++count;
        if (lines.size() < static_cast<std::size_t>(TrendBadLinesListed))
            lines.push_back(line);
    }
    // Those of the lines that follow, numbered from 1 there and from `lineOffset` + 1 here.
    void append(const TrendBadRows &after, std::int64_t lineOffset);
};

// Whole lines of a trend taken from its reader to be read elsewhere: the text of `begin` … `end` in
// `bytes`, each line with its end (the last line of a file without one has a line end added), after
// `skippedLines` lines too long to hold, which are bad rows.
struct TrendLines
{
    std::vector<char> bytes;
    std::size_t begin = 0, end = 0;
    std::int64_t skippedLines = 0;
    double progress = 0; // the reader's once these were taken
};

// Turns a trend's lines into rows: in place when its fields are written plainly, else in full. It
// learns the time style and the decimal mark from the first rows that show them; once it knows
// both it is settled, and a copy of it reads any line just as it would.
class TrendLineParser
{
public:
    // The row of a line numbered `line`; false for a blank line or a bad row (counted in `bad`).
    bool read(std::string_view line, std::int64_t lineNumber, TrendRow &row, TrendBadRows &bad)
    {
        return (m_timeReader && m_readInPlace && quickRow(line, lineNumber, row)) || fullRow(line, lineNumber, row, bad);
    }
    // Rows of the lines from `at` that end before `end`, up to `count` of them into `rows`: `at` is
    // left on the first line not read, `line` counts the lines read. A line too long is a bad row.
    std::size_t readLines(const char *&at, const char *end, std::int64_t &line, TrendRow *rows, std::size_t count,
                          TrendBadRows &bad);
    bool settled() const { return m_timeStyle && m_decimalComma; }

private:
    friend class TrendReader;
    bool quickRow(std::string_view line, std::int64_t lineNumber, TrendRow &row);
    bool fullRow(std::string_view line, std::int64_t lineNumber, TrendRow &row, TrendBadRows &bad);
    std::optional<double> number(std::string_view field);

    char m_delimiter = ',';
    std::optional<bool> m_decimalComma;
    std::optional<TrendTimeStyle> m_timeStyle;
    QString m_timeFormat;
    int m_timeIndex = 0, m_valueIndex = 0, m_powerIndex = -1;
    int m_lastColumn = 0;                        // the last of them
    bool m_quickColumns = false;                 // rows may be read in place (no column is read twice)
    std::optional<TrendTimeReader> m_timeReader; // set once rows are read in place
    bool m_readInPlace = true;
    std::vector<std::string_view> m_fields;
    std::string m_unquoted;
};

// Reads a trend row by row from a device, holding one chunk and one line at a time: UTF-8 with or
// without a byte-order mark, UTF-16 with one; comma, semicolon or tab; a header row.
class TrendReader
{
public:
    explicit TrendReader(QIODevice &device, TrendReadOptions options);
    ~TrendReader();
    TrendReader(const TrendReader &) = delete;
    TrendReader &operator=(const TrendReader &) = delete;

    // Reads the header and finds the columns. False with error() when the file cannot be a trend.
    bool start();
    // The next readable row; false at the end of the file or on a read error (see error()). Rows
    // that cannot be read are counted, the first of them listed by line.
    bool next(TrendRow &row);
    // Up to `count` rows into `rows`, as next() gives them one by one, without a call per line;
    // fewer only at the end of the file or on a read error.
    std::size_t nextRows(TrendRow *rows, std::size_t count);

    // The next whole lines, about `bytes` of them (more for a longer line), to be read elsewhere by
    // the parser (or a copy once it is settled), in the order taken; false at the end of the file
    // or on a read error. `lines` gives its storage to the reader for reuse.
    bool takeLines(TrendLines &lines, std::size_t bytes);
    // Lines taken and read elsewhere, with their bad rows, counted as read here.
    void countRead(std::int64_t lines, const TrendBadRows &bad);
    TrendLineParser &parser() { return m_parser; }

    QString error() const { return m_error; }
    std::int64_t badRows() const { return m_bad.count; }
    const std::vector<std::int64_t> &badLines() const { return m_bad.lines; }
    std::int64_t linesRead() const { return m_line; }
    // The share of the device read so far, 0 … 1 (for a progress bar).
    double progress() const;
    char delimiter() const { return m_parser.m_delimiter; }
    bool decimalComma() const { return m_parser.m_decimalComma.value_or(false); }
    QStringList header() const { return m_header; }
    // Plain rows are read in place unless turned off (the full reading alone, to compare).
    void setReadInPlace(bool on) { m_parser.m_readInPlace = on; }

private:
    bool readLine(std::string_view &line);
    bool fillBuffer();
    bool skipLongLine();
    int resolveColumn(const QString &choice, const char *role);

    QIODevice &m_device;
    TrendReadOptions m_options;
    std::unique_ptr<QStringDecoder> m_decoder; // set for UTF-16
    std::vector<char> m_buffer;                // lines not yet read from m_bufferAt to m_bufferEnd, as UTF-8,
                                               // and a line end at m_bufferEnd that ends the last line
    std::size_t m_bufferAt = 0, m_bufferEnd = 0;
    std::size_t m_readBytes = 1024 * 1024; // read at a time: a trend is read once from end to end
    bool m_atEnd = false;
    bool m_firstChunk = true;
    std::int64_t m_line = 0;
    QStringList m_header;
    TrendLineParser m_parser;
    TrendBadRows m_bad;
    QString m_error;
    qint64 m_deviceSize = 0, m_deviceRead = 0;
};

// A plain decimal of at most 15 digits ("-12.345"), the form nearly every trend writes: its digits
// as an integer over a power of ten, both exact in a double, so the one division rounds correctly
// and gives what from_chars gives. Nothing for any other form (the reader uses from_chars then).
std::optional<double> shortDecimal(std::string_view text);

// Splits a line at `delimiter`, keeping delimiters inside double quotes; quotes stay on the fields.
void splitTrendLine(std::string_view line, char delimiter, std::vector<std::string_view> &fields);
