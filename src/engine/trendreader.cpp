#include "trendreader.h"

#include <QIODevice>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bytes kept readable behind the end of the text a buffer holds, so that line ends are looked for
// sixteen bytes at a time.
constexpr std::size_t ReadSlack = 32;

// The first line end from `at` before `end`, or nothing. The bytes up to ReadSlack behind `end`
// are readable.
inline const char *lineEnd(const char *at, const char *end)
{
#if defined(__SSE2__)
    const __m128i ends = _mm_set1_epi8('\n');
    for (const char *p = at; p < end; p += 16) {
        const auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), ends)));
        if (found != 0) {
            const char *const e = p + std::countr_zero(found);
            return e < end ? e : nullptr;
        }
    }
    return nullptr;
#else
    return static_cast<const char *>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
#endif
}

constexpr double PowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = s.substr(1, s.size() - 2);
    return s;
}

QString fieldText(std::string_view s)
{
    s = trimmed(s);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).trimmed();
}

bool blank(std::string_view line) { return trimmed(line).empty(); }

} // namespace

std::optional<double> shortDecimal(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    std::int64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 15)
                return std::nullopt;
            mantissa = mantissa * 10 + (c - '0');
            decimals += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    const double value = static_cast<double>(mantissa) / PowersOfTen[decimals];
    return negative ? -value : value;
}

namespace {

// A header that names a valve's or a damper's position: a position is not a flow.
bool namesPosition(const QString &name)
{
    const QString n = name.toLower();
    return n.contains(QLatin1String("valve")) || n.contains(QLatin1String("damper"))
           || n.contains(QLatin1String("position"));
}

} // namespace

void splitTrendLine(std::string_view line, char delimiter, std::vector<std::string_view> &fields)
{
    fields.clear();
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == delimiter && !quoted) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
}

TrendReader::TrendReader(QIODevice &device, TrendReadOptions options) : m_device(device), m_options(std::move(options))
{}

TrendReader::~TrendReader() = default;

double TrendReader::progress() const
{
    return m_deviceSize > 0 ? std::min(1.0, static_cast<double>(m_deviceRead) / static_cast<double>(m_deviceSize)) : 0;
}

// Moves what is left unread to the front of the buffer and reads the next chunk of the device
// behind it, as UTF-8; false at its end or on an error.
bool TrendReader::fillBuffer()
{
    if (m_atEnd)
        return false;
    const std::size_t held = m_bufferEnd - m_bufferAt;
    if (m_bufferAt > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_bufferAt, held);
        m_bufferAt = 0;
        m_bufferEnd = held;
        m_buffer[m_bufferEnd] = '\n';
    }
    if (m_buffer.size() < held + m_readBytes + 1 + ReadSlack)
        m_buffer.resize(held + m_readBytes + 1 + ReadSlack);
    char *const chunk = m_buffer.data() + held;
    const qint64 n = m_device.read(chunk, static_cast<qint64>(m_readBytes));
    if (n < 0) {
        m_error = QStringLiteral("the trend could not be read: %1").arg(m_device.errorString());
        m_atEnd = true;
        return false;
    }
    if (n == 0) {
        m_atEnd = true;
        return false;
    }
    m_deviceRead += n;
    std::string_view bytes(chunk, static_cast<std::size_t>(n));
    if (m_firstChunk) {
        m_firstChunk = false;
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            bytes.remove_prefix(3);
        } else if (bytes.starts_with("\xFF\xFE")) {
            m_decoder = std::make_unique<QStringDecoder>(QStringDecoder::Utf16LE);
            bytes.remove_prefix(2);
        } else if (bytes.starts_with("\xFE\xFF")) {
            m_decoder = std::make_unique<QStringDecoder>(QStringDecoder::Utf16BE);
            bytes.remove_prefix(2);
        }
        if (!m_decoder && bytes.find('\0') != std::string_view::npos) {
            m_error = QStringLiteral("the file is not a text file (it holds binary data)");
            m_atEnd = true;
            return false;
        }
    }
    if (m_decoder) {
        const QByteArray text =
            QString(m_decoder->decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())))).toUtf8();
        if (m_buffer.size() < held + static_cast<std::size_t>(text.size()) + 1 + ReadSlack)
            m_buffer.resize(held + static_cast<std::size_t>(text.size()) + 1 + ReadSlack);
        std::memcpy(m_buffer.data() + held, text.constData(), static_cast<std::size_t>(text.size()));
        m_bufferEnd = held + static_cast<std::size_t>(text.size());
    } else {
        if (bytes.data() != chunk)
            std::memmove(chunk, bytes.data(), bytes.size());
        m_bufferEnd = held + bytes.size();
    }
    m_buffer[m_bufferEnd] = '\n';
    return true;
}

// A line longer than the limit, with no end in what is held: drops what is held and reads on past
// the next line end; false when the file ends first.
bool TrendReader::skipLongLine()
{
    m_bufferAt = m_bufferEnd = 0;
    bool found = false;
    while (!found && fillBuffer()) {
        if (const void *e = std::memchr(m_buffer.data(), '\n', m_bufferEnd)) {
            m_bufferAt = static_cast<std::size_t>(static_cast<const char *>(e) - m_buffer.data()) + 1;
            found = true;
        } else {
            m_bufferAt = m_bufferEnd = 0;
        }
    }
    return found;
}

// The next line without its end; false at the end of the file. A line longer than the limit is
// skipped and counted as a bad row.
bool TrendReader::readLine(std::string_view &line)
{
    for (;;) {
        const char *const from = m_buffer.data() + m_bufferAt;
        const std::size_t left = m_bufferEnd - m_bufferAt;
        if (const void *found = left > 0 ? std::memchr(from, '\n', left) : nullptr) {
            const auto length = static_cast<std::size_t>(static_cast<const char *>(found) - from);
            m_bufferAt += length + 1;
            ++m_line;
            if (length > static_cast<std::size_t>(TrendLineLimit)) {
                m_bad.mark(m_line);
                continue;
            }
            line = std::string_view(from, length);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            return true;
        }
        if (left > static_cast<std::size_t>(TrendLineLimit)) {
            const bool found = skipLongLine();
            ++m_line;
            m_bad.mark(m_line);
            if (!found)
                return false;
            continue;
        }
        if (!fillBuffer()) {
            if (!m_error.isEmpty() || m_bufferAt >= m_bufferEnd)
                return false;
            // The last line without an end.
            line = std::string_view(m_buffer.data() + m_bufferAt, m_bufferEnd - m_bufferAt);
            m_bufferAt = m_bufferEnd;
            ++m_line;
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            return true;
        }
    }
}

void TrendBadRows::append(const TrendBadRows &after, std::int64_t lineOffset)
{
    count += after.count;
    for (std::int64_t line : after.lines)
        if (lines.size() < static_cast<std::size_t>(TrendBadLinesListed))
            lines.push_back(line + lineOffset);
}

int TrendReader::resolveColumn(const QString &choice, const char *role)
{
    const QString wanted = choice.trimmed();
    for (qsizetype i = 0; i < m_header.size(); ++i)
        if (m_header[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    bool isNumber = false;
    const int number = wanted.toInt(&isNumber);
    if (isNumber && number >= 1 && number <= m_header.size())
        return number - 1;
    m_error = QStringLiteral("the %1 column \"%2\" is not in the file (its columns: %3)")
                  .arg(QLatin1String(role), wanted, m_header.join(QStringLiteral(", ")));
    return -1;
}

bool TrendReader::start()
{
    m_deviceSize = m_device.isSequential() ? 0 : m_device.size();
    std::string_view line;
    bool found = false;
    while (readLine(line))
        if (!blank(line)) {
            found = true;
            break;
        }
    if (!found) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the file is empty");
        return false;
    }
    m_bad = TrendBadRows{}; // a line too long before the header is part of the header's fault
    TrendLineParser &p = m_parser;
    if (m_options.delimiter) {
        p.m_delimiter = *m_options.delimiter;
    } else {
        const auto tabs = std::count(line.begin(), line.end(), '\t');
        const auto semicolons = std::count(line.begin(), line.end(), ';');
        const auto commas = std::count(line.begin(), line.end(), ',');
        p.m_delimiter = tabs > 0 ? '\t' : semicolons > 0 && semicolons >= commas ? ';' : ',';
    }
    p.m_decimalComma = m_options.decimalComma;
    if (!p.m_decimalComma && p.m_delimiter == ',')
        p.m_decimalComma = false;
    splitTrendLine(line, p.m_delimiter, p.m_fields);
    for (std::string_view f : p.m_fields)
        m_header << fieldText(f);
    if (m_header.size() < 2) {
        m_error = QStringLiteral("the first line is not a header of a time column and a value column");
        return false;
    }
    p.m_timeIndex = m_options.timeColumn.isEmpty() ? 0 : resolveColumn(m_options.timeColumn, "time");
    if (p.m_timeIndex < 0)
        return false;
    p.m_valueIndex = resolveColumn(m_options.valueColumn,
                                   m_options.valueKind == TrendValueKind::Speed ? "speed" : "flow");
    if (p.m_valueIndex < 0)
        return false;
    if (namesPosition(m_header[p.m_valueIndex])) {
        m_error = QStringLiteral("the column \"%1\" is a valve or damper position, which is not a flow or a speed: "
                                 "give a flow or speed column")
                      .arg(m_header[p.m_valueIndex]);
        return false;
    }
    if (!m_options.powerColumn.isEmpty()) {
        p.m_powerIndex = resolveColumn(m_options.powerColumn, "power");
        if (p.m_powerIndex < 0)
            return false;
    }
    p.m_timeFormat = m_options.timeFormat;
    if (!m_options.timeFormat.isEmpty())
        p.m_timeStyle = TrendTimeStyle::Custom;
    p.m_lastColumn = std::max({p.m_timeIndex, p.m_valueIndex, p.m_powerIndex});
    // A column read twice is left to the full reading.
    p.m_quickColumns = p.m_timeIndex != p.m_valueIndex && p.m_timeIndex != p.m_powerIndex
                       && p.m_valueIndex != p.m_powerIndex;
    return true;
}

std::optional<double> TrendLineParser::number(std::string_view field)
{
    field = trimmed(field);
    if (field.empty())
        return std::nullopt;
    if (!m_decimalComma) {
        if (field.find(',') != std::string_view::npos)
            m_decimalComma = true;
        else if (field.find('.') != std::string_view::npos)
            m_decimalComma = false;
    }
    if (m_decimalComma.value_or(false)) {
        m_unquoted.assign(field);
        std::replace(m_unquoted.begin(), m_unquoted.end(), ',', '.');
        field = m_unquoted;
    }
    if (field.front() == '+')
        field.remove_prefix(1);
    if (const auto quick = shortDecimal(field))
        return quick;
    double value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// A number written plainly up to the row's `delimiter` (see shortDecimal) with the decimal `mark`
// (none: -1); false for anything else, which the full reading then reads. The line's end (`end`)
// is readable and holds its line end, which is neither a digit nor a mark: the loops stop there.
inline bool quickNumber(const char *&at, const char *end, char delimiter, int mark, double &value)
{
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
    const char *p = at;
    const bool negative = *p == '-';
    p += negative;
    std::uint64_t mantissa = 0; // more than 15 digits are refused below, before it is used
    const char *const whole = p;
    for (; digit(*p); ++p)
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    std::ptrdiff_t digits = p - whole, decimals = 0;
    if (static_cast<unsigned char>(*p) == mark) {
        const char *const fraction = ++p;
        for (; digit(*p); ++p)
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        decimals = p - fraction;
        digits += decimals;
    }
    if (digits == 0 || digits > 15 || (p != end && *p != delimiter))
        return false;
    const double v = static_cast<double>(mantissa) / PowersOfTen[decimals];
    value = negative ? -v : v;
    at = p;
    return true;
}

} // namespace

// The row read in place, field by field up to the last column used, when its fields are written
// plainly (no quotes, blanks or other forms); false otherwise, and the row is read in full then.
// Whatever it reads, the full reading reads the same.
bool TrendLineParser::quickRow(std::string_view line, std::int64_t lineNumber, TrendRow &row)
{
    const char *at = line.data();
    const char *const end = at + line.size();
    // The decimal mark once the file has shown it; until then a number with a mark is read in full.
    int mark = m_decimalComma ? (*m_decimalComma ? ',' : '.') : -1;
    if (mark == m_delimiter)
        mark = -1;
    if (m_timeIndex == 0 && m_valueIndex == 1 && m_powerIndex == 2) {
        // Time, value and power in this order, as most trends are written: the loop below unrolled.
        if (!m_timeReader->read(at, end, m_delimiter, row.time) || at == end)
            return false;
        ++at;
        if (!quickNumber(at, end, m_delimiter, mark, row.value) || at == end)
            return false;
        ++at;
        if (!quickNumber(at, end, m_delimiter, mark, row.powerKw))
            return false;
        row.hasPower = true;
        row.line = lineNumber;
        return true;
    }
    for (int column = 0;; ++column) {
        if (column == m_timeIndex) {
            if (!m_timeReader->read(at, end, m_delimiter, row.time))
                return false;
        } else if (column == m_valueIndex) {
            if (!quickNumber(at, end, m_delimiter, mark, row.value))
                return false;
        } else if (column == m_powerIndex) {
            if (!quickNumber(at, end, m_delimiter, mark, row.powerKw))
                return false;
        } else {
            while (at != end && *at != m_delimiter) {
                if (*at == '"')
                    return false;
                ++at;
            }
        }
        if (column == m_lastColumn)
            break;
        if (at == end)
            return false;
        ++at;
    }
    row.hasPower = m_powerIndex >= 0;
    if (!row.hasPower)
        row.powerKw = 0;
    row.line = lineNumber;
    return true;
}

bool TrendReader::next(TrendRow &row)
{
    std::string_view line;
    while (readLine(line))
        if (m_parser.read(line, m_line, row, m_bad))
            return true;
    return false;
}

std::size_t TrendLineParser::readLines(const char *&at, const char *end, std::int64_t &line, TrendRow *rows,
                                       std::size_t count, TrendBadRows &bad)
{
    std::size_t n = 0;
    while (n < count && at != end) {
        const char *const found = lineEnd(at, end);
        if (!found)
            break;
        const auto length = static_cast<std::size_t>(found - at);
        std::string_view text(at, length);
        at += length + 1;
        ++line;
        if (length > static_cast<std::size_t>(TrendLineLimit)) {
            bad.mark(line);
            continue;
        }
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (read(text, line, rows[n], bad))
            ++n;
    }
    return n;
}

std::size_t TrendReader::nextRows(TrendRow *rows, std::size_t count)
{
    std::size_t n = 0;
    while (n < count) {
        // The whole lines the buffer holds, taken one after the other as readLine takes them; the
        // buffer's end and the end of the file are left to next().
        const char *from = m_buffer.data() + m_bufferAt;
        n += m_parser.readLines(from, m_buffer.data() + m_bufferEnd, m_line, rows + n, count - n, m_bad);
        m_bufferAt = static_cast<std::size_t>(from - m_buffer.data());
        if (n == count || !next(rows[n]))
            break;
        ++n;
    }
    return n;
}

bool TrendReader::takeLines(TrendLines &lines, std::size_t bytes)
{
    m_readBytes = std::max<std::size_t>(bytes, 1);
    lines.skippedLines = 0;
    lines.begin = lines.end = 0;
    for (;;) {
        const char *const from = m_buffer.data() + m_bufferAt;
        const std::size_t left = m_bufferEnd - m_bufferAt;
        std::size_t length = 0; // of the whole lines handed over
        if (left > 0) {
            // About `bytes`, all that is held when that is not much more, so that no short chunk is left.
            const std::size_t window = left <= bytes + bytes / 2 ? left : bytes;
            if (const void *last = memrchr(from, '\n', window))
                length = static_cast<std::size_t>(static_cast<const char *>(last) - from) + 1;
            else if (const void *first = window < left ? std::memchr(from + window, '\n', left - window) : nullptr)
                length = static_cast<std::size_t>(static_cast<const char *>(first) - from) + 1;
        }
        if (length == 0 && left > static_cast<std::size_t>(TrendLineLimit)) {
            const bool found = skipLongLine();
            ++lines.skippedLines;
            if (!found)
                break;
            continue;
        }
        if (length == 0 && !fillBuffer()) {
            if (!m_error.isEmpty() || m_bufferAt >= m_bufferEnd)
                break;
            // The last line without an end: the line end the buffer keeps behind its text ends it.
            length = m_bufferEnd - m_bufferAt + 1;
        }
        if (length == 0)
            continue;
        const std::size_t rest = m_bufferAt + length < m_bufferEnd ? m_bufferEnd - m_bufferAt - length : 0;
        if (rest < length) {
            // Hand over the buffer itself and keep what follows the lines in the one handed back.
            std::swap(lines.bytes, m_buffer);
            lines.begin = m_bufferAt;
            lines.end = m_bufferAt + length;
            if (m_buffer.size() < rest + 1 + ReadSlack)
                m_buffer.resize(rest + 1 + ReadSlack);
            std::memcpy(m_buffer.data(), lines.bytes.data() + lines.end, rest);
            m_bufferAt = 0;
            m_bufferEnd = rest;
            m_buffer[m_bufferEnd] = '\n';
        } else {
            if (lines.bytes.size() < length + ReadSlack)
                lines.bytes.resize(length + ReadSlack);
            std::memcpy(lines.bytes.data(), m_buffer.data() + m_bufferAt, length);
            lines.begin = 0;
            lines.end = length;
            m_bufferAt += length;
        }
        lines.progress = progress();
        return true;
    }
    lines.progress = progress();
    return lines.skippedLines > 0;
}

void TrendReader::countRead(std::int64_t lines, const TrendBadRows &bad)
{
    m_bad.append(bad, m_line);
    m_line += lines;
}

bool TrendLineParser::fullRow(std::string_view line, std::int64_t lineNumber, TrendRow &row, TrendBadRows &bad)
{
    if (blank(line))
        return false;
    splitTrendLine(line, m_delimiter, m_fields);
    const int needed = std::max({m_timeIndex, m_valueIndex, m_powerIndex});
    if (static_cast<int>(m_fields.size()) <= needed) {
        bad.mark(lineNumber);
        return false;
    }
    const std::string_view timeText = trimmed(m_fields[m_timeIndex]);
    if (!m_timeStyle) {
        m_timeStyle = detectTrendTimeStyle(timeText);
        if (m_quickColumns && m_timeStyle)
            m_timeReader.emplace(*m_timeStyle);
    }
    const auto time = m_timeStyle ? parseTrendTime(timeText, *m_timeStyle, m_timeFormat) : std::nullopt;
    const auto value = number(m_fields[m_valueIndex]);
    const auto power = m_powerIndex >= 0 ? number(m_fields[m_powerIndex]) : std::optional<double>(0.0);
    if (!time || !value || !power) {
        bad.mark(lineNumber);
        return false;
    }
    row.time = *time;
    row.value = *value;
    row.hasPower = m_powerIndex >= 0;
    row.powerKw = *power;
    row.line = lineNumber;
    return true;
}
