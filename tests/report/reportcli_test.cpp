// pelnix-cli report, run as the user runs it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The outcome of one run; status stays -1 when the program did not finish within run's time limit,
// so a hung run fails every status check instead of passing as 0.
struct CliRun
{
    int status = -1;
    QString out;
    QString err;
};

// Runs the built pelnix-cli once per call to run, each test with its own temporary folder standing
// in as home, config and runtime folder.
class ReportCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_program = QStringLiteral(PELNIX_BINARY_DIR "/src/app/pelnix-cli");
        // Without an executable at the path built from PELNIX_BINARY_DIR the tests are skipped,
        // not failed, so a tree built without the command-line program still passes.
        if (!QFileInfo(m_program).isExecutable())
            GTEST_SKIP() << "pelnix-cli not built";
    }
    // Starts "pelnix-cli report" with the given arguments and waits up to 120 s. HOME and the XDG
    // folders point into m_dir, so whatever settings the program reads or writes stay inside this
    // test's folder and one run does not see another's.
    CliRun run(const QStringList &args)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        process.setProcessEnvironment(env);
        process.start(m_program, QStringList{QStringLiteral("report")} + args);
        CliRun r;
        // On a timeout r goes back with status -1 and empty output; nothing is read from the
        // process.
        if (!process.waitForFinished(120000))
            return r;
        r.status = process.exitCode();
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }
    // Path of a project file kept with the command-line tests' files in the source tree.
    static QString fixture(const char *name)
    {
        return QStringLiteral(PELNIX_SOURCE_DIR "/tests/cli/files/") + QLatin1String(name);
    }

    // Removed with all it holds when the fixture is destroyed; it is HOME and takes the outputs.
    QTemporaryDir m_dir;
    QString m_program;
};

// No --format is given: the format comes from the output's .html ending, and the written path is
// printed after "report: " on standard output.
TEST_F(ReportCli, OneFileGivesOneReportInTheFormatOfItsName)
{
    const QString out = m_dir.filePath(QStringLiteral("fan.html"));
    const CliRun r = run({fixture("fan-default.PXF"), QStringLiteral("-o"), out, QStringLiteral("--graph-type=4")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("report: ") + out));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(html.contains("Fan Application"));
}

// With several inputs -o names a folder; each input gives two pictures, the second named with
// "-2". 510 × 660 pixels is 8.5 × 11 in at 60 dpi. The file whose duty cycle does not add up to
// 100 % makes the status 1 and leaves no picture, while the other inputs are still written.
TEST_F(ReportCli, SeveralFilesGoIntoAFolderAndAFailingFileIsReported)
{
    const QString folder = m_dir.filePath(QStringLiteral("reports"));
    const CliRun r = run({fixture("fan-default.PXF"), fixture("pump-small.PXF"), fixture("duty-101.PXF"),
                          QStringLiteral("-o"), folder, QStringLiteral("--format"), QStringLiteral("jpg"),
                          QStringLiteral("--dpi"), QStringLiteral("60")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("duty-101.PXF: the duty cycle does not add up to 100 %")));
    for (const char *name : {"fan-default.jpg", "fan-default-2.jpg", "pump-small.jpg", "pump-small-2.jpg"}) {
        QImageReader reader(QDir(folder).filePath(QLatin1String(name)));
        EXPECT_EQ(reader.format(), QByteArray("jpeg")) << name;
        EXPECT_EQ(reader.size(), QSize(510, 660)) << name;
    }
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("duty-101.jpg"))));
}

// These three argument sets end with status 2: no -o, a --format of png with x.pdf, and a
// --graph-type of 7. A name that does not match the format ends with status 1 and a message
// instead.
TEST_F(ReportCli, UsageErrors)
{
    for (const QStringList &args :
         {QStringList{fixture("fan-default.PXF")},
          QStringList{fixture("fan-default.PXF"), QStringLiteral("-o"), QStringLiteral("x.pdf"),
                      QStringLiteral("--format"), QStringLiteral("png")},
          QStringList{fixture("fan-default.PXF"), QStringLiteral("-o"), QStringLiteral("x.pdf"),
                      QStringLiteral("--graph-type"), QStringLiteral("7")}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << args.join(QLatin1Char(' ')).toStdString();
    }
    // A file is never written under the name of another kind: the name must name the format.
    const struct
    {
        // Arguments after the project file.
        QStringList args;
        // Text expected on standard error.
        const char *said;
    } names[] = {
        {{QStringLiteral("-o"), QStringLiteral("x.png"), QStringLiteral("--format"), QStringLiteral("tif")},
         "x.png does not end in .tif"},
        {{QStringLiteral("-o"), QStringLiteral("x.pdf"), QStringLiteral("--format=rtf")}, "x.pdf does not end in .rtf"},
        {{QStringLiteral("-o"), QStringLiteral("x.png")}, "cannot tell the format from x.png"},
    };
    for (const auto &n : names) {
        const CliRun r = run(QStringList{fixture("fan-default.PXF")} + n.args);
        EXPECT_EQ(r.status, 1) << n.said;
        EXPECT_TRUE(r.err.contains(QLatin1String(n.said))) << r.err.toStdString();
        // x.png is a relative name, so it would land in the test's working folder; nothing may be
        // written there.
        EXPECT_FALSE(QFile::exists(QStringLiteral("x.png")));
    }
}

// An output that is one of the inputs, a pipe, or a folder is refused with a message on standard
// error and a failing status; the file that was named stays what it was.
TEST_F(ReportCli, OutputThatIsAnInputOrNoRegularFileIsRefused)
{
    // A copy of the fixture, so that a run aimed at it cannot change the source tree; its bytes
    // are kept to compare after all three runs.
    const QString project = m_dir.filePath(QStringLiteral("fan.PXF"));
    ASSERT_TRUE(QFile::copy(fixture("fan-default.PXF"), project));
    QFile original(project);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.html"));
    // A named pipe: opening it for writing blocks until a reader opens it, so writing to it would
    // hang the run.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = m_dir.filePath(QStringLiteral("same.pdf"));
    // A link to the input under a .pdf name: the name matches --format pdf, so it has to be
    // refused as the input itself.
    ASSERT_TRUE(QFile::link(project, link));

    const QStringList targets{project, link, fifo};
    for (const QString &target : targets) {
        const CliRun r = run({project, QStringLiteral("-o"), target, QStringLiteral("--format"), QStringLiteral("pdf")});
        EXPECT_EQ(r.status, 1) << target.toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << target.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("report: "))) << target.toStdString();
        // A QPainter message would show that painting on the refused target had begun.
        EXPECT_FALSE(r.err.contains(QStringLiteral("QPainter"))) << r.err.toStdString();
    }
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    // The pipe is still a pipe and was not replaced by a regular file.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

} // namespace
