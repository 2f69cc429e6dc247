#include "settingsstore.h"

#include "data/textnumbers.h"

#include <QSettings>

#include <cmath>
#include <optional>
#include <utility>

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const QString &iniFile) : m_iniFile(iniFile) {}

SettingsStore::~SettingsStore()
{
    if (m_settings)
        m_settings->sync();
}

void SettingsStore::open()
{
    if (m_openCount++ == 0)
        settings();
}

void SettingsStore::close()
{
    if (m_openCount == 0)
        return;
    if (--m_openCount == 0 && m_settings) {
        m_settings->sync();
        if (!m_written.isEmpty()) {
            // A line Qt could not parse sets FormatError and hides any later error, though the
            // write itself may have landed: then the file is read back to find out.
            const QSettings::Status status = m_settings->status();
            m_lastWriteOk = status == QSettings::NoError || (status == QSettings::FormatError && writtenBack());
            m_written.clear();
        }
        m_settings.reset();
    }
}

std::unique_ptr<QSettings> SettingsStore::makeSettings() const
{
    if (m_iniFile.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VENDRAM"),
                                           QStringLiteral("PELNIX"));
    return std::make_unique<QSettings>(m_iniFile, QSettings::IniFormat);
}

QSettings &SettingsStore::settings()
{
    if (!m_settings)
        m_settings = makeSettings();
    return *m_settings;
}

bool SettingsStore::writtenBack() const
{
    const std::unique_ptr<QSettings> fresh = makeSettings();
    for (auto it = m_written.cbegin(); it != m_written.cend(); ++it)
        if (fresh->value(it.key()) != it.value())
            return false;
    return true;
}

namespace {
// A hand-edited INI value with commas reads as a list; take it back as the text it was.
QString textOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}
} // namespace

QString SettingsStore::keyOf(const QString &section, const QString &item)
{
    return QStringLiteral("SETUP/") + section + QLatin1Char('/') + item;
}

QVariant SettingsStore::value(const QString &path)
{
    StoreSession session(*this);
    return settings().value(path);
}

void SettingsStore::store(const QString &path, const QVariant &value)
{
    StoreSession session(*this);
    settings().setValue(path, value);
    m_written.insert(path, value);
}

namespace {

// A stored number; nothing when the text is none or lies outside the range of a double ("1e999"
// reads as infinity and "1e-999" as 0, neither a value the program can work with).
std::optional<double> readStoredNumber(const QString &text, SettingType type)
{
    if (type == SettingType::OnOff) {
        const QString t = text.trimmed();
        if (t.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return 1.0;
        if (t.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return 0.0;
    }
    const auto v = readDecimalStrict(text);
    if (v && !std::isfinite(*v))
        return std::nullopt;
    if (!v || *v != 0)
        return v;
    for (const QChar c : text) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return std::nullopt;
    }
    return 0.0; // no negative zero
}

bool withinRange(const SettingKey &key, double v)
{
    if (v < key.minimum || v > key.maximum)
        return false;
    return key.step <= 0 || std::fmod(v, key.step) == 0;
}

} // namespace

double SettingsStore::number(const SettingKey &key)
{
    StoreSession session(*this);
    const double fallback = readDecimalStrict(key.defaultText).value_or(0);
    const QVariant v = value(key.path());
    if (!v.isValid())
        return fallback;
    const QString stored = textOf(v);
    const std::optional<double> n = readStoredNumber(stored, key.type);
    if (n && withinRange(key, *n))
        return *n;
    if (n)
        m_notices << outOfRangeNotice(key, stored);
    store(key.path(), key.defaultText);
    return fallback;
}

bool SettingsStore::flag(const SettingKey &key)
{
    const QVariant v = value(key.path());
    return textOf(v.isValid() ? v : QVariant(key.defaultText)).startsWith(QLatin1Char('1'));
}

void SettingsStore::setFlag(const SettingKey &key, bool value)
{
    store(key.path(), value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString SettingsStore::text(const SettingKey &key)
{
    const QVariant v = value(key.path());
    return v.isValid() ? textOf(v) : key.defaultText;
}

void SettingsStore::setText(const SettingKey &key, const QString &value) { store(key.path(), value); }

bool SettingsStore::holds(const SettingKey &key)
{
    StoreSession session(*this);
    return settings().contains(key.path());
}

QByteArray SettingsStore::bytes(const SettingKey &key) { return value(key.path()).toByteArray(); }

void SettingsStore::setBytes(const SettingKey &key, const QByteArray &value) { store(key.path(), value); }

QStringList SettingsStore::takeNotices() { return std::exchange(m_notices, {}); }

QString SettingsStore::readString(const QString &section, const QString &item, const QString &defaultValue)
{
    const QVariant v = value(keyOf(section, item));
    return v.isValid() ? textOf(v) : defaultValue;
}

void SettingsStore::writeString(const QString &section, const QString &item, const QString &value)
{
    store(keyOf(section, item), value);
}

bool SettingsStore::readFlag(const QString &section, const QString &item, bool defaultValue)
{
    const QVariant v = value(keyOf(section, item));
    if (!v.isValid())
        return defaultValue;
    return textOf(v).startsWith(QLatin1Char('1'));
}

void SettingsStore::writeFlag(const QString &section, const QString &item, bool value)
{
    writeString(section, item, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsStore::contains(const QString &section, const QString &item)
{
    StoreSession session(*this);
    return settings().contains(keyOf(section, item));
}

QByteArray SettingsStore::readBytes(const QString &key) { return value(key).toByteArray(); }

void SettingsStore::writeBytes(const QString &key, const QByteArray &value) { store(key, value); }
