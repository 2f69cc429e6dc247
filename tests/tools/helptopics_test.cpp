/*
 * Checks two lookups. Each listed help topic is mapped to its page, case is ignored, and unknown
 * or empty topics open the contents page. For the calculator search, candidates are tried in list
 * order through the given lookup, and the first path it returns wins.
 */
#include "tools/calculatorfinder.h"
#include "tools/helptopics.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(HelpTopics, EveryTopicHasItsOwnPageAndUnknownOnesOpenTheContents)
{
    QSet<QString> pages;
    for (const QString &topic : helpTopics())
        pages.insert(helpPageForTopic(topic));
    // The set drops duplicates, so this counts the distinct pages the listed topics reach.
    EXPECT_EQ(pages.size(), 8);
    EXPECT_EQ(helpPageForTopic(QStringLiteral("step4")), helpPageForTopic(QStringLiteral("STEP4")));
    EXPECT_EQ(helpPageForTopic(QStringLiteral("STEP3")), helpPageForTopic(QStringLiteral("HLP_CONTENTS")));
    EXPECT_EQ(helpPageForTopic(QString()), helpPageForTopic(QStringLiteral("HLP_CONTENTS")));
}

TEST(Calculator, FirstInstalledCandidateWinsAndNoneGivesEmpty)
{
    QStringList asked;
    auto onlyLater = [&](const QString &name) {
        asked << name;
        // Only the third and the last candidate resolve. The third is expected, as it comes first
        // in list order.
        return name == calculatorCandidates().last() || name == calculatorCandidates().value(2)
                   ? QStringLiteral("/usr/bin/") + name
                   : QString();
    };
    const QStringList candidates = calculatorCandidates();
    // std::min falls back to the last candidate when the list holds fewer than three.
    const QString expected = QStringLiteral("/usr/bin/")
                             + candidates.value(std::min<qsizetype>(2, candidates.size() - 1));
    EXPECT_EQ(findCalculator(onlyLater), expected);
    // A lookup that finds nothing leaves the result empty.
    EXPECT_EQ(findCalculator([](const QString &) { return QString(); }), QString());
#ifndef Q_OS_WIN
    EXPECT_EQ(candidates.first(), QStringLiteral("gnome-calculator"));
    EXPECT_EQ(candidates.last(), QStringLiteral("xcalc"));
#endif
}
