#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QStringEncoder>

#include <cstdint>
#include <string>
#include <vector>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include "engine/trendreader.h"
#include "engine/trendrowstream.h"
#include "support/trendrows.h"

namespace {

// Everything a reading gives: its rows, bad rows and lines.
struct Reading
{
    std::vector<TrendRow> rows;
    std::int64_t badRows = 0;
    std::vector<std::int64_t> badLines;
    std::int64_t lines = 0;
    QString error;
};

// The rows read one by one in full, without reading any in place: what the stream must give.
Reading readInFull(const QByteArray &text, const TrendReadOptions &options)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    TrendReader reader(buffer, options);
    reader.setReadInPlace(false);
    Reading r;
    if (!reader.start()) {
        r.error = reader.error();
        return r;
    }
    TrendRow row;
    while (reader.next(row))
        r.rows.push_back(row);
    r.badRows = reader.badRows();
    r.badLines = reader.badLines();
    r.lines = reader.linesRead();
    r.error = reader.error();
    return r;
}

// The rows through the stream in chunks of about `chunkBytes`.
Reading readStreamed(const QByteArray &text, const TrendReadOptions &options, std::size_t chunkBytes)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    TrendReader reader(buffer, options);
    Reading r;
    if (!reader.start()) {
        r.error = reader.error();
        return r;
    }
    TrendRowStream stream(reader, {}, chunkBytes);
    for (TrendRowBlock block = stream.nextBlock(); !block.rows.empty(); block = stream.nextBlock())
        r.rows.insert(r.rows.end(), block.rows.begin(), block.rows.end());
    stream.stop();
    r.badRows = reader.badRows();
    r.badLines = reader.badLines();
    r.lines = reader.linesRead();
    r.error = reader.error();
    return r;
}

QByteArray two(int v) { return QByteArray::number(v).rightJustified(2, '0'); }

// "2024-03-DD HH:MM" of a minute from the start of the month's second day.
QByteArray isoMinute(int minute)
{
    return "2024-03-" + two(2 + minute / 1440) + ' ' + two(minute / 60 % 24) + ':' + two(minute % 60);
}

struct Case
{
    const char *name;
    QByteArray text;
    TrendReadOptions options;
};

TrendReadOptions columns(const char *value, const char *power = nullptr)
{
    TrendReadOptions o;
    o.valueColumn = QString::fromLatin1(value);
    if (power)
        o.powerColumn = QString::fromLatin1(power);
    return o;
}

// `count` rows of time, speed and power; `line(i, d)` may give row i another text (d: delimiter).
template<typename Line>
QByteArray rows(const char *header, char d, int count, Line line, const char *end = "\n")
{
    QByteArray text = QByteArray(header) + end;
    for (int i = 0; i < count; ++i)
        text += line(i, d) + end;
    return text;
}

QByteArray plainRow(int i, char d)
{
    return isoMinute(i) + d + QByteArray::number(40 + i % 53) + '.' + QByteArray::number(i % 100) + d
           + QByteArray::number(i % 17) + ".125";
}

std::vector<Case> cases()
{
    std::vector<Case> c;
    c.push_back({"plain rows, some ending in CR LF",
                 rows("time,speed,kw", ',', 2000, [](int i, char d) { return plainRow(i, d) + (i % 3 == 0 ? "\r" : ""); }),
                 columns("speed", "kw")});
    // More bad rows than are listed, spread over many chunks: the list keeps the first in order.
    c.push_back({"bad rows in many chunks",
                 rows("time,speed,kw", ',', 3000,
                      [](int i, char d) -> QByteArray {
                          if (i % 97 == 5)
                              return isoMinute(i) + d + "fast" + d + "1";
                          if (i % 131 == 7)
                              return "2024-13-40 00:00" + QByteArray(1, d) + "50" + d + "1";
                          if (i % 211 == 3)
                              return QByteArray();
                          if (i % 157 == 9)
                              return isoMinute(i) + d + "\"5" + d + "5\"" + d + "2";
                          return plainRow(i, d);
                      }),
                 columns("speed", "kw")});
    // The decimal mark shows itself only late: rows before it are read without one.
    c.push_back({"a decimal comma first seen late",
                 rows("time;speed;kw", ';', 2500,
                      [](int i, char d) {
                          const QByteArray value = i < 1700 ? QByteArray::number(40 + i % 50) : "49," + two(i % 100);
                          return isoMinute(i) + d + value + d + (i < 2100 ? "3" : "3,5");
                      }),
                 columns("speed", "kw")});
    // The first mark seen is the file's: the other one later makes bad rows, in whichever chunk.
    c.push_back({"a decimal point first, commas later",
                 rows("time;speed", ';', 2000,
                      [](int i, char d) {
                          return isoMinute(i) + d + (i == 3 || i > 1000 ? "49.5" : i > 600 ? "49,5" : "49");
                      }),
                 columns("speed")});
    c.push_back({"a decimal point first seen late, tabs",
                 rows("time\tspeed", '\t', 1500,
                      [](int i, char d) { return isoMinute(i) + d + (i < 1200 ? QByteArray::number(i % 90) : "12.5"); }),
                 columns("speed")});
    // The time style shows itself only after rows whose times cannot be read.
    c.push_back({"unreadable times before the first readable one",
                 rows("time,speed", ',', 1500,
                      [](int i, char d) { return (i < 900 ? QByteArray("soon") : isoMinute(i)) + d + "50"; }),
                 columns("speed")});
    // The first readable time sets the style: times of another style later are bad rows.
    c.push_back({"ISO times first, US times later",
                 rows("time,speed", ',', 2000,
                      [](int i, char d) {
                          const int m = i % 60, h = i / 60 % 24;
                          return (i == 2 || i > 1500 ? isoMinute(i) : "03/02/2024 " + two(h) + ':' + two(m)) + d + "50";
                      }),
                 columns("speed")});
    c.push_back({"the value before the time, a note between",
                 rows("speed;note;time", ';', 1500,
                      [](int i, char d) {
                          return QByteArray::number(i % 100) + ",5" + d + (i % 7 ? "n" : "\"a;b\"") + d + isoMinute(i);
                      }),
                 columns("speed")});
    TrendReadOptions user = columns("speed");
    user.timeFormat = QStringLiteral("dd/MM/yyyy HH:mm");
    c.push_back({"a user's time format",
                 rows("time,speed", ',', 1200,
                      [](int i, char d) {
                          return two(2 + i / 1440) + "/03/2024 " + two(i / 60 % 24) + ':' + two(i % 60) + d
                                 + QByteArray::number(i % 100);
                      }),
                 user});
    // Blank lines before the header count as lines; lines too long are bad rows wherever they fall;
    // the last line has no end.
    QByteArray longLines = "\n\n" + rows("time,speed", ',', 1000, [](int i, char d) {
                               return i % 400 == 17 ? isoMinute(i) + d + QByteArray(TrendLineLimit + 5, '7')
                                                    : isoMinute(i) + d + "60";
                           });
    longLines += isoMinute(1000) + ",61";
    c.push_back({"blank lines first, lines too long, no last line end", longLines, columns("speed")});
    QByteArray longLast = rows("time,speed", ',', 300, [](int i, char d) { return isoMinute(i) + d + "60"; });
    longLast += isoMinute(300) + ',' + QByteArray(TrendLineLimit * 2, '8');
    c.push_back({"a last line too long without an end", longLast, columns("speed")});
    const QByteArray utf8 = rows("time,speed,kw", ',', 800, plainRow);
    c.push_back({"UTF-16", QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE)(QString::fromUtf8(utf8)),
                 columns("speed", "kw")});
    // Whole and fraction parts of every length from none to seventeen digits, either sign: more
    // than 15 digits in all are not read in place.
    c.push_back({"numbers of every length",
                 rows("time,speed,kw", ',', 18 * 18 * 2,
                      [](int i, char d) {
                          const auto digits = [i](int count, int from) {
                              QByteArray text;
                              for (int k = 0; k < count; ++k)
                                  text += char('0' + (i * 7 + k * 3 + from) % 10);
                              return text;
                          };
                          const int whole = i % 18, fraction = i / 18 % 18;
                          QByteArray value = (i / 324 ? "-" : "") + digits(whole, 1);
                          if (fraction > 0 || i % 5 == 0)
                              value += '.' + digits(fraction, 4);
                          return isoMinute(i) + d + value + d + digits(fraction, 2) + '.' + digits(whole, 5);
                      }),
                 columns("speed", "kw")});
    c.push_back({"only a header", QByteArray("time,speed\n"), columns("speed")});
    return c;
}

} // namespace

// Rows streamed in chunks on two threads are those read one by one in full, bit for bit, with the
// same line numbers, bad rows and lines counted, whatever the chunks' length: chunks of one line,
// chunks cut anywhere in a line, chunks of many lines.
TEST(TrendRowStream, ChunksGiveTheRowsOfTheFullReading)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        const Reading full = readInFull(c.text, c.options);
        ASSERT_EQ(full.error, QString());
        for (const std::size_t chunkBytes :
             {std::size_t{1}, std::size_t{50}, std::size_t{333}, std::size_t{4096}, TrendRowStream::ChunkBytes}) {
            SCOPED_TRACE(chunkBytes);
            const Reading streamed = readStreamed(c.text, c.options, chunkBytes);
            EXPECT_EQ(streamed.error, QString());
            EXPECT_EQ(streamed.badRows, full.badRows);
            EXPECT_EQ(streamed.badLines, full.badLines);
            EXPECT_EQ(streamed.lines, full.lines);
            expectSameTrendRows(full.rows, streamed.rows);
        }
    }
}

// On one core the two threads take turns without waiting by looking, and read what they read on two.
TEST(TrendRowStream, OnOneCoreTheRowsAreTheSame)
{
#ifdef __linux__
    cpu_set_t all, one;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof all, &all), 0);
    CPU_ZERO(&one);
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &all)) {
            CPU_SET(core, &one);
            break;
        }
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        const Reading full = readInFull(c.text, c.options);
        const Reading streamed = readStreamed(c.text, c.options, 333);
        EXPECT_EQ(streamed.badLines, full.badLines);
        EXPECT_EQ(streamed.lines, full.lines);
        expectSameTrendRows(full.rows, streamed.rows);
    }
    cpu_set_t now;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof now, &now), 0);
    EXPECT_TRUE(CPU_EQUAL(&now, &one)); // the stream gives the caller back its cores
    pthread_setaffinity_np(pthread_self(), sizeof all, &all);
#else
    GTEST_SKIP() << "cores are chosen on Linux only";
#endif
}

// While the stream runs the caller keeps to one core; once it stops, the caller has its cores back.
TEST(TrendRowStream, TheCallerHasItsCoresBack)
{
#ifdef __linux__
    cpu_set_t before, after;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof before, &before), 0);
    const QByteArray text = rows("time,speed,kw", ',', 5000, plainRow);
    EXPECT_EQ(readStreamed(text, columns("speed", "kw"), TrendRowStream::ChunkBytes).rows.size(), 5000u);
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof after, &after), 0);
    EXPECT_TRUE(CPU_EQUAL(&before, &after));
#else
    GTEST_SKIP() << "cores are chosen on Linux only";
#endif
}

// A stream left after its first block, or before any, ends without waiting for the rest.
TEST(TrendRowStream, StoppedEarlyItEnds)
{
    const QByteArray text = rows("time,speed,kw", ',', 20000, plainRow);
    for (int blocks = 0; blocks < 3; ++blocks) {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        TrendReader reader(buffer, columns("speed", "kw"));
        ASSERT_TRUE(reader.start());
        TrendRowStream stream(reader, {}, 1000);
        std::int64_t lastLine = 1;
        for (int i = 0; i < blocks; ++i) {
            const std::span<const TrendRow> block = stream.nextBlock().rows;
            ASSERT_FALSE(block.empty());
            EXPECT_EQ(block.front().line, lastLine + 1);
            lastLine = block.back().line;
        }
        stream.stop();
        EXPECT_EQ(reader.linesRead(), lastLine);
    }
}
