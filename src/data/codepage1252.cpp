#include "codepage1252.h"

namespace {
// 0x80 … 0x9F; 0 marks the five unassigned bytes, which map to the same code points as Latin-1.
constexpr char16_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
} // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && High[b - 0x80] != 0)
            c = High[b - 0x80];
        *out++ = QChar(c);
    }
    return text;
}

bool windows1252Holds(QChar qc)
{
    const char16_t c = qc.unicode();
    if (c < 0x80 || c >= 0xA0) {
        if (c <= 0xFF)
            return true;
        for (const char16_t high : High)
            if (high == c)
                return true;
        return false;
    }
    return High[c - 0x80] == 0; // of 0x80 … 0x9F only the five unassigned bytes read back as themselves
}

QByteArray encodeWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes.append(static_cast<char>(c));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (High[i] == c || (High[i] == 0 && c == 0x80 + i)) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.append(mapped);
    }
    return bytes;
}
