#include "projectfile.h"

#include "codepage1252.h"
#include "inputfile.h"
#include "numberformat.h"
#include "outputfile.h"
#include "parameters.h"
#include "programidentity.h"
#include "projecttexts.h"
#include "syserror.h"
#include "textnumbers.h"

#include <QDate>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

const QString CrLf = QStringLiteral("\r\n");

enum class Section { None, FileInfo, Application, Engineering, Measured, Data, Info };

// Longest working copy the reader needs: every header and application name and the positions a
// parameter line is checked at lie well within it, so a longer line never matches any of them.
constexpr qsizetype WorkingCopyLimit = 64;
// Characters of an info line that become a text.
constexpr qsizetype InfoTextLength = 60;

// Trimmed of blanks and control characters (bytes up to 0x20, the same in Windows-1252), a … z in
// capitals, at most `limit` characters: a line of megabytes is never decoded whole.
QString workingCopy(const QByteArray &raw, qsizetype limit = WorkingCopyLimit)
{
    qsizetype b = 0, e = raw.size();
    while (b < e && static_cast<unsigned char>(raw[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(raw[e - 1]) <= ' ')
        --e;
    QString s = decodeWindows1252(raw.mid(b, std::min(e - b, limit)));
    for (QChar &c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return s;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

enum class LineKind { Ignored, Error, Valid };

struct ParameterLine
{
    int lineNumber = 0;
    QChar letter, digit;
    int number = 0;
    QString valueText;
};

// Classifies a line of the parameter section (the working copy). Positions in comments count from 1.
LineKind classify(const QString &s, ParameterLine *out)
{
    auto at = [&](int pos) { return s[pos - 1]; };
    if (s.size() < 12 || at(1) != QLatin1Char('P') || at(6) != QLatin1Char('A') || at(7) != QLatin1Char('1')
        || at(8) != QLatin1Char('-') || !isDigit(at(9)) || !isDigit(at(10)))
        return LineKind::Ignored;

    // Line number from position 2, ended by ",", ":" or "=" no later than position 5.
    int pos = 2;
    int lineNumber = 0;
    while (pos <= 5 && isDigit(at(pos))) {
        lineNumber = lineNumber * 10 + (at(pos).unicode() - '0');
        ++pos;
    }
    if (pos > 5 || (at(pos) != QLatin1Char(',') && at(pos) != QLatin1Char(':') && at(pos) != QLatin1Char('=')))
        return LineKind::Error;

    // Value from position 12, ended by ";" no later than position 20.
    QString value;
    pos = 12;
    bool terminated = false;
    for (; pos <= 20 && pos <= s.size(); ++pos) {
        const QChar c = at(pos);
        if (c == QLatin1Char(';')) {
            terminated = true;
            break;
        }
        if (!(isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return LineKind::Error;
        value += c;
    }
    if (!terminated || value.isEmpty() || lineNumber == 0)
        return LineKind::Error;

    out->lineNumber = lineNumber;
    out->letter = at(6);
    out->digit = at(7);
    out->number = (at(9).unicode() - '0') * 10 + (at(10).unicode() - '0');
    out->valueText = value;
    return LineKind::Valid;
}

// Bytes of a line the reader keeps: far more than any rule looks at (the working copy, an info
// text), so the rest of a longer line is skipped unread and memory stays bounded whatever the file.
constexpr qint64 LineBufferLimit = 4096;

bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool allBlank(const QByteArray &bytes) { return std::all_of(bytes.cbegin(), bytes.cend(), isBlank); }

// Reads past the rest of a line, a block at a time. False on a read error.
bool skipRestOfLine(QIODevice &device)
{
    std::array<char, 65536> block;
    for (;;) {
        // A file is read and then set back to the line's end; a stream can only be looked ahead in.
        const bool seekable = !device.isSequential();
        const qint64 n = seekable ? device.read(block.data(), qint64(block.size()))
                                  : device.peek(block.data(), qint64(block.size()));
        if (n <= 0)
            return n == 0 || device.atEnd();
        const void *end = std::memchr(block.data(), '\n', std::size_t(n));
        const qint64 length = end ? static_cast<const char *>(end) - block.data() + 1 : n;
        if (seekable ? !device.seek(device.pos() - (n - length)) : device.skip(length) != length)
            return false;
        if (end)
            return true;
    }
}

// The next line, held within LineBufferLimit bytes: `head` is its start (the info texts), `body`
// the part the rules examine, which for a line of more leading blanks than the buffer holds starts
// after them. The rest of a longer line is read past. False on a read error.
bool readBoundedLine(QIODevice &device, QByteArray &head, QByteArray &body)
{
    head = device.readLine(LineBufferLimit);
    if (head.isEmpty())
        return device.atEnd();
    body = head;
    bool ended = head.endsWith('\n');
    bool skipped = false;
    while (!ended && allBlank(body)) {
        skipped = true;
        body = device.readLine(LineBufferLimit);
        if (body.isEmpty())
            return device.atEnd();
        ended = body.endsWith('\n');
    }
    if (skipped) {
        // Blanks were skipped: fill the buffer again from where the text begins.
        body.remove(0, std::find_if_not(body.cbegin(), body.cend(), isBlank) - body.cbegin());
        while (!ended && body.size() < LineBufferLimit) {
            const QByteArray more = device.readLine(LineBufferLimit - body.size());
            if (more.isEmpty())
                break;
            body += more;
            ended = body.endsWith('\n');
        }
    }
    return ended || skipRestOfLine(device);
}

ProjectWriteResult failed(const QString &error)
{
    return {false, error.isEmpty() ? QStringLiteral("The file could not be written.") : error};
}

// Made only if no file is there yet, so even a file that appears meanwhile is kept; a file that
// cannot be completed is removed again.
ProjectWriteResult createNewFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failed(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.close();
        file.remove();
        return failed(error);
    }
    file.close();
    return {true, QString()};
}

} // namespace

QByteArray projectFileBytes(const QString &applicationName, const ParameterTable &params, const ProjectTexts &texts,
                            const QString &dateText, const EngineeringSettings &engineering,
                            const std::optional<TrendSummary> &measured)
{
    QString out;
    out.reserve(2048);
    auto line = [&](const QString &l) { out += l + CrLf; };
    line(QStringLiteral("[FILE INFO]"));
    line(QString());
    line(QStringLiteral("FILE TYPE  : ") + ProgramIdentity::FileSignature + QLatin1Char(' ')
         + ProgramIdentity::FileVersion);
    line(QStringLiteral("DATE       : ") + dateText);
    line(QString());
    line(QStringLiteral("[APPLICATION]"));
    line(QString());
    line(applicationName);
    line(QString());
    // Readers that know no such section take its lines for application lines that name no
    // application, and pass over them.
    if (const QStringList keys = engineeringSectionLines(engineering); !keys.isEmpty()) {
        line(QStringLiteral("[ENGINEERING]"));
        line(QString());
        for (const QString &k : keys)
            line(k);
        line(QString());
    }
    if (measured) {
        line(QStringLiteral("[MEASURED]"));
        line(QString());
        for (const QString &l : trendSummaryLines(*measured))
            line(l);
        line(QString());
    }
    line(QStringLiteral("[DATA ENERGY SAVER]"));
    line(QString());
    for (int pos = 1; pos <= params.count(); ++pos) {
        const ParameterDefinition *d = params.at(pos);
        if (!d)
            continue;
        line(QStringLiteral("P%1=").arg(pos, 3, 10, QLatin1Char('0')) + d->key() + QLatin1Char('=')
             + FormatValueField(fileDecimals(d->step), 15, d->value) + PadRight(d->unit, 7) + d->name);
    }
    line(QString());
    line(QStringLiteral("[INFO]"));
    for (int i = 0; i < ProjectTextCount; ++i)
        line(texts.text(static_cast<ProjectText>(i)));
    return encodeWindows1252(out);
}

ProjectWriteResult WriteProjectFile(const QString &path, const QString &applicationName, const ParameterTable &params,
                                    const ProjectTexts &texts, ProjectWriteMode mode,
                                    const EngineeringSettings &engineering, const std::optional<TrendSummary> &measured)
{
    const QByteArray bytes = projectFileBytes(applicationName, params, texts,
                                              QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat),
                                              engineering, measured);
    if (mode == ProjectWriteMode::CreateNew)
        return createNewFile(path, bytes);
    // The shared output path: a temporary file beside the target, flushed, synced and checked for
    // its size before it replaces the previous file; in place where the folder takes no temporary file.
    const QString error = WriteOutputFile(path, bytes, {}, OutputFallback::InPlace);
    if (!error.isEmpty())
        return failed(error);
    return {true, QString()};
}

ProjectReadResult ReadProjectFile(const QString &path, bool apply, ParameterTable &params, ProjectTexts &texts,
                                  const ProjectLineDecision &decide)
{
    // Only plain files: a pipe would block the opening and a device such as /dev/zero never end.
    QFile file(path);
    if (const QString refusal = OpenInputFile(file); !refusal.isEmpty()) {
        ProjectReadResult result;
        result.errorText = refusal;
        return result;
    }
    return ReadProjectFile(file, apply, params, texts, decide);
}

ProjectReadResult ReadProjectFile(QIODevice &device, bool apply, ParameterTable &params, ProjectTexts &texts,
                                  const ProjectLineDecision &decide)
{
    constexpr int MaxInfoLines = 14;
    std::array<QString, MaxInfoLines> info;
    int infoCount = 0;
    bool abort = false;
    Section section = Section::None;
    ProjectReadResult result;
    std::optional<TrendSummary> measured;
    bool measuredReadable = true;
    qint64 lineCounter = 0;
    // Every problem line is kept in the result and put to `decide`; false stops the reading.
    const auto ask = [&](ProjectLineProblem::Kind kind, const QString &text) {
        result.problems.push_back({kind, lineCounter, text});
        if (!decide(result.problems.back()))
            abort = true;
    };

    while (!device.atEnd()) {
        if (abort)
            return result;
        QByteArray raw, body;
        if (!readBoundedLine(device, raw, body)) {
            result.errorText = device.errorString();
            return result;
        }
        if (raw.endsWith('\n'))
            raw.chop(1);
        if (raw.endsWith('\r'))
            raw.chop(1);
        ++lineCounter;
        const QString work = workingCopy(body);

        if (work == QLatin1String("[DATA ENERGY SAVER]")) {
            section = Section::Data;
            continue;
        }
        if (work == QLatin1String("[APPLICATION]")) {
            section = Section::Application;
            continue;
        }
        if (work == QLatin1String("[FILE INFO]")) {
            section = Section::FileInfo;
            continue;
        }
        if (work == QLatin1String("[INFO]")) {
            section = Section::Info;
            continue;
        }
        if (work == QLatin1String("[ENGINEERING]")) {
            section = Section::Engineering;
            continue;
        }
        if (work == QLatin1String("[MEASURED]")) {
            section = Section::Measured;
            measured = TrendSummary{};
            measuredReadable = true;
            continue;
        }

        switch (section) {
        case Section::Application:
            if (work == QLatin1String("FAN"))
                result.application = 1;
            else if (work == QLatin1String("PUMP"))
                result.application = 2;
            else if (work == QLatin1String("COOLING TOWER"))
                result.application = 3;
            break;
        case Section::Engineering: {
            // A list (a maker's curve, declared losses) is as long as its line: read it whole.
            QString key;
            if (readEngineeringLine(workingCopy(body, LineBufferLimit), result.engineering, &key)
                    == EngineeringLineResult::OutOfRange
                && apply)
                ask(ProjectLineProblem::Kind::EngineeringOutOfRange,
                    QStringLiteral("Engineering value ") + key + QStringLiteral(" out of range ! The default is used."));
            break;
        }
        case Section::Measured: {
            // Kept exactly as written (a file name keeps its case), read whole up to the line limit.
            const QString text = decodeWindows1252(body).trimmed();
            if (text.isEmpty() || !measuredReadable)
                break;
            if (!readTrendSummaryLine(text, *measured)) {
                measuredReadable = false;
                if (apply)
                    ask(ProjectLineProblem::Kind::MeasuredUnreadable,
                        QStringLiteral("The measured-data summary is unreadable in line ")
                            + QString::number(lineCounter) + QStringLiteral(" ! It is left out."));
            }
            break;
        }
        case Section::Data: {
            ParameterLine p;
            const LineKind kind = classify(work, &p);
            if (kind == LineKind::Ignored)
                break;
            if (kind == LineKind::Error) {
                ask(ProjectLineProblem::Kind::Syntax,
                    QStringLiteral("Error in line : ") + QString::number(lineCounter).left(6) + QStringLiteral(" !"));
                break;
            }
            if (!apply)
                break;
            if (p.lineNumber > params.count()) {
                ask(ProjectLineProblem::Kind::LineOutOfRange, QStringLiteral("Line/Parameter # out of range !"));
                break;
            }
            const double value = readDecimalLenient(p.valueText);
            const QString key = QString(p.letter) + p.digit + QLatin1Char('-')
                                + QStringLiteral("%1").arg(p.number, 2, 10, QLatin1Char('0'));
            bool matched = false;
            for (int pos = 1; pos <= params.count() && !abort; ++pos) {
                ParameterDefinition *d = params.at(pos);
                if (!d || d->groupLetter != p.letter || d->groupDigit != p.digit || d->number != p.number)
                    continue;
                matched = true;
                // Compared in single precision, as the fields do, so every value the writer
                // produces (0.2 HP included) reads back.
                const float single = static_cast<float>(value);
                if (single < d->minimum || single > d->maximum) {
                    ask(ProjectLineProblem::Kind::ValueOutOfRange,
                        QStringLiteral("Parameter ") + key + QStringLiteral(" out of range !"));
                } else {
                    d->value = single;
                }
            }
            if (!matched)
                ask(ProjectLineProblem::Kind::UnknownParameter,
                    QStringLiteral("Parameter ") + key + QStringLiteral(" does not match !"));
            break;
        }
        case Section::Info:
            if (infoCount < MaxInfoLines)
                info[infoCount++] = decodeWindows1252(raw.left(InfoTextLength));
            break;
        case Section::None:
        case Section::FileInfo: break;
        }
    }
    // A Cancel on the last line stops the reading just as one on any earlier line.
    if (abort)
        return result;
    if (result.application == 0) {
        result.applicationMissing = true;
        return result;
    }
    if (apply)
        for (int i = 0; i < ProjectTextCount; ++i)
            texts.setText(static_cast<ProjectText>(i), i < infoCount ? info[i] : QString());
    if (measured && measuredReadable && !trendSummaryComplete(*measured) && apply) {
        ask(ProjectLineProblem::Kind::MeasuredUnreadable,
            QStringLiteral("The measured-data summary is incomplete ! It is left out."));
        if (abort)
            return result;
    }
    if (measured && measuredReadable && trendSummaryComplete(*measured))
        result.measured = std::move(measured);
    result.ok = true;
    return result;
}
