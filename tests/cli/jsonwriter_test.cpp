// The JSON written as it is made against the same document built and written by Qt.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "cli_jsonwriter.h"

namespace {

QByteArray qtCompact(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// The members one after the other, in the order given, through the writer and into a QJsonObject.
std::pair<QByteArray, QByteArray> bothWays(const std::vector<std::pair<const char *, QJsonValue>> &members)
{
    QByteArray out;
    JsonWriter w(out);
    QJsonObject o;
    w.beginObject();
    for (const auto &[name, value] : members) {
        w.key(QLatin1StringView(name));
        w.json(value);
        o.insert(QLatin1StringView(name), value);
    }
    w.endObject();
    return {out, qtCompact(o)};
}

} // namespace

// Numbers as Qt writes them: whole numbers up to 2^53 in full, others in their shortest form
// (exponent where that is shorter), never a bare infinity or NaN.
TEST(JsonWriter, NumbersAsQtWritesThem)
{
    const double numbers[] = {0.0,
                              -0.0,
                              1,
                              -7,
                              100,
                              1e6,
                              1234567,
                              1e15,
                              9.1e15,
                              9007199254740992.0,
                              -9007199254740992.0,
                              9007199254740994.0,
                              -9007199254740994.0,
                              1e16,
                              99999999999999984.0,
                              1e17,
                              1e21,
                              0.1,
                              1e-5,
                              1e-7,
                              123.456,
                              116.84715789473682,
                              -2.5,
                              1e300,
                              5e-324,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (const double v : numbers) {
        const auto [ours, qts] = bothWays({{"n", QJsonValue(v)}});
        EXPECT_EQ(ours.toStdString(), qts.toStdString()) << v;
        QByteArray direct;
        JsonWriter w(direct);
        w.beginArray();
        w.number(v);
        w.endArray();
        EXPECT_EQ(direct, QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)) << v;
    }
}

// Every character below 128, and others: quotes, backslashes and control characters escaped as
// Qt escapes them, the rest in UTF-8, a broken surrogate escaped.
TEST(JsonWriter, StringsAsQtWritesThem)
{
    QString ascii;
    for (char16_t c = 0; c < 0x80; ++c)
        ascii += QChar(c);
    const QString texts[] = {QString(), ascii, QStringLiteral("Fläkt \u00e9t\u00e9 \u2013 35 m\u00b3/h"),
                             QStringLiteral("\U0001F600 \"quoted\" \\ back"),
                             QString(QChar(0xd800)) + QStringLiteral("a")};
    for (const QString &text : texts) {
        const auto [ours, qts] = bothWays({{"s", text}});
        EXPECT_EQ(ours.toStdString(), qts.toStdString()) << text.toStdString();
        QByteArray direct;
        JsonWriter w(direct);
        w.beginArray();
        w.string(text);
        w.string(QLatin1StringView("tab\there \xe9"));
        w.endArray();
        EXPECT_EQ(direct,
                  QJsonDocument(QJsonArray{text, QString::fromLatin1("tab\there \xe9")}).toJson(QJsonDocument::Compact))
            << text.toStdString();
    }
}

// Members in the order of their keys whatever the order written, a key given twice keeping its last
// value; nested objects and arrays, empty ones, values made as QJsonValue.
TEST(JsonWriter, MembersInKeyOrderNestedAsQtWritesThem)
{
    const auto [flat, qtFlat] = bothWays({{"total", 3.5},
                                          {"bills", QJsonValue()},
                                          {"method", QStringLiteral("vfd")},
                                          {"a_status", QStringLiteral("ok")},
                                          {"a", true},
                                          {"bills", QJsonArray{1, 2.5, QStringLiteral("x")}},
                                          {"empty", QJsonObject{}},
                                          {"b", QJsonObject{{QStringLiteral("z"), 1}, {QStringLiteral("y"), false}}}});
    EXPECT_EQ(flat.toStdString(), qtFlat.toStdString());

    QByteArray out;
    JsonWriter w(out);
    w.beginObject();
    w.key(QLatin1StringView("steps"));
    w.beginArray();
    for (int i = 0; i < 3; ++i) {
        w.beginObject();
        w.key(QLatin1StringView("flow"));
        w.number(100 - 10 * i);
        w.key(QLatin1StringView("hours"));
        w.number(87.6 * i);
        w.key(QLatin1StringView("flags"));
        w.beginArray();
        if (i == 1)
            w.string(QLatin1StringView("outside_por"));
        w.endArray();
        w.key(QLatin1StringView("evaluated"));
        w.boolean(i != 2);
        w.endObject();
    }
    w.endArray();
    w.key(QLatin1StringView("empty"));
    w.beginObject();
    w.endObject();
    w.key(QLatin1StringView("application"));
    w.null();
    w.key(QLatin1StringView("inputs"));
    w.json(QJsonObject{{QStringLiteral("years"), 15}, {QStringLiteral("curve"), QStringLiteral("generic")}});
    w.endObject();

    QJsonArray steps;
    for (int i = 0; i < 3; ++i)
        steps.append(
            QJsonObject{{QStringLiteral("flow"), 100 - 10 * i},
                        {QStringLiteral("hours"), 87.6 * i},
                        {QStringLiteral("flags"), i == 1 ? QJsonArray{QStringLiteral("outside_por")} : QJsonArray{}},
                        {QStringLiteral("evaluated"), i != 2}});
    EXPECT_EQ(out, qtCompact(QJsonObject{{QStringLiteral("steps"), steps},
                                         {QStringLiteral("empty"), QJsonObject{}},
                                         {QStringLiteral("application"), QJsonValue()},
                                         {QStringLiteral("inputs"),
                                          QJsonObject{{QStringLiteral("years"), 15},
                                                      {QStringLiteral("curve"), QStringLiteral("generic")}}}}));
}
