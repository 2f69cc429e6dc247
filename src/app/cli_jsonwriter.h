#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QStringView>

#include <vector>

// Compact JSON written as it is made: the same bytes QJsonDocument::toJson(Compact) gives for the
// same document (an object's members in the order of their keys, whatever order they were written
// in; a repeated key keeps its last value; numbers and strings as Qt writes them), without building
// the document in memory first. Keys are plain ASCII without quotes or backslashes.
class JsonWriter final
{
public:
    explicit JsonWriter(QByteArray &out) : m_out(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next value is the member `name` of the object being written.
    void key(QLatin1StringView name);

    void number(double v); // null where not finite
    void boolean(bool v);
    void string(QStringView text);
    void string(QLatin1StringView text);
    void null();
    // A value made as a QJsonValue (an object, an array or any other), written as Qt writes it.
    void json(const QJsonValue &v);

private:
    void beforeValue();
    // Text of characters below 128, escaped as Qt escapes it.
    template<typename Text>
    void asciiString(Text text);
    void open(char bracket, bool object);

    struct Member
    {
        qsizetype start; // where its key's opening quote is
        qsizetype keyLength;
    };
    struct Level
    {
        bool object;
        bool empty = true;
        std::size_t firstMember; // its members' place in m_members
    };

    QByteArray &m_out;
    std::vector<Level> m_levels;
    std::vector<Member> m_members; // the open objects' members, innermost last
    bool m_afterKey = false;
};
