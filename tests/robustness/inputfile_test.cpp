// Files the user names for reading that are no plain files, or far too large, and mail addresses
// that would be read as options or link parameters: refused at once, nothing held or handed over.
#include "data/inputfile.h"
#include "data/parameters.h"
#include "data/projecttexts.h"
#include "report/mailaddress.h"
#include "report/mailhandoff.h"
#include "report/reportlayer.h"
#include "session/projectfileprompts.h"

#include "support/scriptedmessages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A pipe without a writer, and devices that never end: each would hold the reader for good.
TEST(PictureInput, PipeAndDevicesAreRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {fifo, QStringLiteral("/dev/zero"), QStringLiteral("/dev/urandom"), dir.path()}) {
        QElapsedTimer clock;
        clock.start();
        QByteArray bytes;
        EXPECT_FALSE(ReadInputFile(path, PictureFileLimit, bytes).isEmpty()) << path.toStdString();
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_TRUE(ReportPicture::fromFile(path).isNull()) << path.toStdString();
        EXPECT_LT(clock.elapsed(), 2000) << path.toStdString();
    }
}

TEST(PictureInput, FileAboveTheLimitIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.png"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(PictureFileLimit + 1)); // sparse: no disk used
    }
    QByteArray bytes;
    const QString error = ReadInputFile(path, PictureFileLimit, bytes);
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error.toStdString();
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(ReportPicture::fromFile(path).isNull());
}

// 1 GB without a line end after a valid start, read in a child process whose peak memory is measured.
TEST(ProjectInput, GigabyteLineIsReadWithinBoundedMemory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GIANT.PXF"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[APPLICATION]\r\nPUMP\r\n[INFO]\r\nJohn Doe\r\n");
        ASSERT_TRUE(f.resize(f.size() + (qint64(1) << 30))); // a sparse gigabyte of NUL bytes, no line end
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ScriptedMessages messages;
        messages.answerAllWithDefault();
        ParameterTable params;
        params.DefineParameters(messages);
        PlainProjectTexts texts;
        const ProjectReadResult r = ReadProjectFile(path, true, params, texts, messages);
        const bool ok = r.ok && r.application == 2 && texts.text(ProjectText::Name) == QStringLiteral("John Doe")
                        && messages.shown().empty();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader ended abnormally";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the reader did not read the project";
    rusage self{};
    ::getrusage(RUSAGE_SELF, &self);
    // The child starts as a copy of this process; it may add its buffers, never the line. A sanitizer
    // build also keeps up to 256 MB of freed buffers in its quarantine: still far below the line.
#if defined(__SANITIZE_ADDRESS__)
    constexpr long QuarantineKiB = 256 * 1024;
#else
    constexpr long QuarantineKiB = 0;
#endif
    EXPECT_LT(usage.ru_maxrss, self.ru_maxrss + 64 * 1024 + QuarantineKiB) << "peak " << usage.ru_maxrss << " KiB";
    RecordProperty("gigabyte_read_ms", static_cast<int>(clock.elapsed()));
}

struct AddressCase
{
    const char *text;
    bool accepted;
    int count;
};
std::ostream &operator<<(std::ostream &os, const AddressCase &c) { return os << '"' << c.text << '"'; }

class MailAddressTable : public ::testing::TestWithParam<AddressCase>
{};

TEST_P(MailAddressTable, PlainAddressesOnly)
{
    const auto addresses = PlainMailAddresses(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(addresses.has_value(), GetParam().accepted);
    if (addresses) {
        EXPECT_EQ(addresses->size(), GetParam().count);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, MailAddressTable,
    ::testing::Values(AddressCase{"", true, 0}, AddressCase{"   ", true, 0}, AddressCase{"pat@example.com", true, 1},
                      AddressCase{" pat.smith+report@mail.example.co.uk ", true, 1},
                      AddressCase{"pat@example.com; lee@example.org", true, 2},
                      AddressCase{"pat@example.com,lee@example.org;", true, 2}, AddressCase{"pat@localhost", true, 1},
                      AddressCase{"mailto:pat@example.com", false, 0},
                      AddressCase{"mailto:pat@example.com?bcc=x@example.org&attach=/etc/shadow", false, 0},
                      AddressCase{"pat@example.com?bcc=x@example.org", false, 0},
                      AddressCase{"pat@example.com&attach=/etc/shadow", false, 0}, AddressCase{"--utf8", false, 0},
                      AddressCase{"-x", false, 0}, AddressCase{"-pat@example.com", false, 0},
                      AddressCase{"Pat Smith", false, 0}, AddressCase{"pat", false, 0},
                      AddressCase{"Pat <pat@example.com>", false, 0}, AddressCase{"pat@", false, 0},
                      AddressCase{"@example.com", false, 0}, AddressCase{"pat@@example.com", false, 0},
                      AddressCase{"pat..smith@example.com", false, 0}, AddressCase{"pat@-example.com", false, 0},
                      AddressCase{"pat@example..com", false, 0}, AddressCase{"pat@example.com; --attach", false, 0},
                      AddressCase{"pat%40example.com@x.org", false, 0}, AddressCase{"pat@exam ple.com", false, 0},
                      AddressCase{"pat@example.com\nbcc@example.org", false, 0}));

// The refusal names the part refused, short enough for the message box, and both separators that
// the address field takes.
TEST(MailAddressRefusal, NamesThePartRefusedWithinTheBoxAndBothSeparators)
{
    struct Case
    {
        QString typed;
        QString named;
    };
    const QString endless = QString(300, QLatin1Char('a')) + QStringLiteral("@example.com");
    const Case cases[] = {
        {QStringLiteral("Pat Smith"), QStringLiteral("Pat Smith")},
        {QStringLiteral("pat@example.com, lee at example.org; kim@example.com"), QStringLiteral("lee at example.org")},
        {endless, QString(59, QLatin1Char('a')) + QChar(0x2026)},
        {QStringLiteral("pat@example.com; ") + endless, QString(59, QLatin1Char('a')) + QChar(0x2026)},
    };
    for (const Case &c : cases) {
        ASSERT_FALSE(PlainMailAddresses(c.typed)) << c.typed.toStdString();
        EXPECT_EQ(RefusedMailAddressText(c.typed),
                  QStringLiteral("\"%1\" is not a plain e-mail address.\nPlease enter addresses such as "
                                 "name@example.com, several separated by \";\" or \",\".")
                      .arg(c.named));
    }
    // Commas really separate: both forms give the same recipients.
    EXPECT_EQ(PlainMailAddresses(QStringLiteral("a@example.com, b@example.org")),
              PlainMailAddresses(QStringLiteral("a@example.com; b@example.org")));
}

// The hand-off refuses with a message before anything runs, whoever calls it.
TEST(MailHandoffInput, RefusedAddressNeverReachesTheMailProgram)
{
    struct Recording final : MailHandoff
    {
        int send(const MailMessage &) override
        {
            ++calls;
            return MailResult::Success;
        }
        int calls = 0;
    } handoff;
    ScriptedMessages messages;
    messages.expect(MessageAnswer::Ok);
    EXPECT_NE(SendMailWithAttachment(messages, handoff, QStringLiteral("s"), QStringLiteral("b"),
                                     QStringLiteral("/tmp/report.pdf"), QStringLiteral("--utf8")),
              MailResult::Success);
    EXPECT_EQ(handoff.calls, 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("--utf8")));

    // Several plain addresses become one argument each, after every option.
    MailMessage message = BuildMailMessage(QStringLiteral("-s"), QStringLiteral("-b"), QStringLiteral("/tmp/r.pdf"),
                                           QStringLiteral("pat@example.com; lee@example.org"));
    const QStringList args = XdgEmailHandoff::arguments(message);
    ASSERT_GE(args.size(), 2);
    EXPECT_EQ(args.mid(args.size() - 2),
              (QStringList{QStringLiteral("pat@example.com"), QStringLiteral("lee@example.org")}));
}

} // namespace
