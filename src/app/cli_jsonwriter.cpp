#include "cli_jsonwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// A whole number no larger than 2^53 is kept by QJsonValue as an integer and written in full; any
// other number as the shortest text that reads back to it.
constexpr double LargestExactInteger = 9007199254740992.0;

QByteArrayView keyOf(const QByteArray &out, qsizetype start, qsizetype length)
{
    return QByteArrayView(out.constData() + start + 1, length);
}

unsigned codeOf(char c) { return static_cast<unsigned char>(c); }
unsigned codeOf(QChar c) { return c.unicode(); }

} // namespace

void JsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level &level = m_levels.back();
    if (!level.empty)
        m_out += ',';
    level.empty = false;
}

void JsonWriter::open(char bracket, bool object)
{
    beforeValue();
    m_out += bracket;
    m_levels.push_back({object, true, m_members.size()});
}

void JsonWriter::beginObject() { open('{', true); }

void JsonWriter::beginArray() { open('[', false); }

void JsonWriter::endArray()
{
    m_levels.pop_back();
    m_out += ']';
}

void JsonWriter::key(QLatin1StringView name)
{
    Level &level = m_levels.back();
    if (!level.empty)
        m_out += ',';
    level.empty = false;
    m_members.push_back({m_out.size(), name.size()});
    m_out += '"';
    m_out += QByteArrayView(name.data(), name.size());
    m_out += "\":";
    m_afterKey = true;
}

void JsonWriter::endObject()
{
    const std::size_t first = m_levels.back().firstMember;
    m_levels.pop_back();
    const auto begin = m_members.begin() + static_cast<std::ptrdiff_t>(first);
    const auto less = [this](const Member &a, const Member &b) {
        return keyOf(m_out, a.start, a.keyLength) < keyOf(m_out, b.start, b.keyLength);
    };
    // Written in key order with no key twice: nothing to move.
    const bool ordered = std::adjacent_find(begin, m_members.end(),
                                            [&](const Member &a, const Member &b) { return !less(a, b); })
                         == m_members.end();
    if (!ordered) {
        // Each member's text runs from its key to the comma before the next member.
        std::vector<std::pair<Member, qsizetype>> members; // a member and where its text ends
        for (auto m = begin; m != m_members.end(); ++m)
            members.emplace_back(*m, m + 1 != m_members.end() ? (m + 1)->start - 1 : m_out.size());
        std::stable_sort(members.begin(), members.end(),
                         [&](const auto &a, const auto &b) { return less(a.first, b.first); });
        const qsizetype from = members.empty() ? m_out.size() : begin->start;
        QByteArray sorted;
        for (std::size_t i = 0; i < members.size(); ++i) {
            // Of the members with one key, the last written stands.
            if (i + 1 < members.size() && !less(members[i].first, members[i + 1].first))
                continue;
            if (!sorted.isEmpty())
                sorted += ',';
            const qsizetype start = members[i].first.start;
            sorted += QByteArrayView(m_out.constData() + start, members[i].second - start);
        }
        m_out.truncate(from);
        m_out += sorted;
    }
    m_members.erase(begin, m_members.end());
    m_out += '}';
}

void JsonWriter::number(double v)
{
    beforeValue();
    if (!std::isfinite(v))
        m_out += "null";
    else if (std::trunc(v) == v && std::abs(v) <= LargestExactInteger)
        m_out += QByteArray::number(static_cast<qint64>(v));
    else
        m_out += QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
}

void JsonWriter::boolean(bool v)
{
    beforeValue();
    m_out += v ? "true" : "false";
}

void JsonWriter::null()
{
    beforeValue();
    m_out += "null";
}

void JsonWriter::string(QLatin1StringView text)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return codeOf(c) < 0x80; }))
        asciiString(text);
    else
        string(QStringView(QString(text)));
}

void JsonWriter::string(QStringView text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return codeOf(c) < 0x80; })) {
        asciiString(text);
        return;
    }
    // Other characters as Qt writes them (UTF-8, a broken surrogate escaped): Qt writes it.
    beforeValue();
    const QByteArray array = QJsonDocument(QJsonArray{text.toString()}).toJson(QJsonDocument::Compact);
    m_out += QByteArrayView(array).sliced(1, array.size() - 2);
}

template<typename Text>
void JsonWriter::asciiString(Text text)
{
    beforeValue();
    m_out += '"';
    for (const auto c : text) {
        const char ch = static_cast<char>(codeOf(c));
        switch (ch) {
        case '"': m_out += "\\\""; break;
        case '\\': m_out += "\\\\"; break;
        case '\b': m_out += "\\b"; break;
        case '\f': m_out += "\\f"; break;
        case '\n': m_out += "\\n"; break;
        case '\r': m_out += "\\r"; break;
        case '\t': m_out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                m_out += "\\u00";
                m_out += hex[(ch >> 4) & 0xf];
                m_out += hex[ch & 0xf];
            } else {
                m_out += ch;
            }
        }
    }
    m_out += '"';
}

void JsonWriter::json(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: null(); break;
    case QJsonValue::Bool: boolean(v.toBool()); break;
    case QJsonValue::Double: number(v.toDouble()); break;
    case QJsonValue::String: string(v.toString()); break;
    case QJsonValue::Array:
        beforeValue();
        m_out += QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
        break;
    case QJsonValue::Object:
        beforeValue();
        m_out += QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
        break;
    }
}
