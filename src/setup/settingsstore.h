#pragma once

#include "settingskeys.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSettings;

// The per-user settings store: sections and string items under SETUP, flags as "1"/"0".
// Open and close nest: the store is opened when the count leaves 0 and written back when it
// returns to 0. Reads and writes outside an open/close pair open the store for that one call.
// The program reads and writes its keys by their rows of the settings table (settingskeys.h);
// this class alone touches QSettings.
class SettingsStore
{
public:
    // The program's own store (organisation VENDRAM, application PELNIX, native format, user scope).
    SettingsStore();
    // A store in an INI file (tests, tools).
    explicit SettingsStore(const QString &iniFile);
    ~SettingsStore();

    void open();
    void close();
    int openCount() const { return m_openCount; }

    // A number key's value. A stored text that is no number is replaced by the default text; one
    // outside the key's range gives the default, is replaced by it and leaves a notice.
    double number(const SettingKey &key);
    double number(Setting s, int index = 0) { return number(settingKey(s, index)); }
    // A flag key: true exactly when the stored text begins with "1"; the default when missing.
    bool flag(const SettingKey &key);
    bool flag(Setting s, int index = 0) { return flag(settingKey(s, index)); }
    void setFlag(const SettingKey &key, bool value);
    void setFlag(Setting s, bool value) { setFlag(settingKey(s), value); }
    // Any key's stored text, or its default text when missing.
    QString text(const SettingKey &key);
    QString text(Setting s, int index = 0) { return text(settingKey(s, index)); }
    void setText(const SettingKey &key, const QString &value);
    void setText(Setting s, const QString &value) { setText(settingKey(s), value); }
    // Whether the store holds the key at all.
    bool holds(const SettingKey &key);
    QByteArray bytes(const SettingKey &key);
    void setBytes(const SettingKey &key, const QByteArray &value);

    // What the reads since the last call found wrong and repaired, one line per key; clears them.
    QStringList takeNotices();

    // Raw items by section and name, for tests and tools that edit the store as a user would by
    // hand; the program itself goes through the keys above.
    QString readString(const QString &section, const QString &item, const QString &defaultValue = QString());
    void writeString(const QString &section, const QString &item, const QString &value);
    // True exactly when the stored text begins with "1"; a missing item gives `defaultValue`.
    bool readFlag(const QString &section, const QString &item, bool defaultValue);
    void writeFlag(const QString &section, const QString &item, bool value);
    bool contains(const QString &section, const QString &item);

    // Raw byte values outside SETUP (the main window's bar layout lives under MENU).
    QByteArray readBytes(const QString &key);
    void writeBytes(const QString &key, const QByteArray &value);

    // False when the last write-back to the store failed. Sessions that only read leave it alone.
    bool lastWriteOk() const { return m_lastWriteOk; }

private:
    std::unique_ptr<QSettings> makeSettings() const;
    QSettings &settings();
    bool writtenBack() const;
    static QString keyOf(const QString &section, const QString &item);
    QVariant value(const QString &path);
    void store(const QString &path, const QVariant &value);

    QString m_iniFile;
    std::unique_ptr<QSettings> m_settings;
    int m_openCount = 0;
    bool m_lastWriteOk = true;
    QVariantMap m_written; // this session's writes, for the check
    QStringList m_notices;
};

// Opens the store for the lifetime of a scope.
class StoreSession
{
public:
    explicit StoreSession(SettingsStore &store) : m_store(store) { m_store.open(); }
    ~StoreSession() { m_store.close(); }
    StoreSession(const StoreSession &) = delete;
    StoreSession &operator=(const StoreSession &) = delete;

private:
    SettingsStore &m_store;
};
