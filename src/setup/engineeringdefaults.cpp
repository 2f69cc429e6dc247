#include "engineeringdefaults.h"

#include "settingsstore.h"

namespace {
const QString Section = QStringLiteral("ENGINEERING");
}

EngineeringSettings LoadEngineeringDefaults(SettingsStore &store)
{
    StoreSession session(store);
    EngineeringSettings settings;
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        const QString item = QLatin1String(engineeringKeyInfo(key).name);
        if (!store.contains(Section, item))
            continue;
        if (const auto v = parseEngineeringValue(key, store.readString(Section, item)))
            settings.set(key, *v);
    }
    return settings;
}

void SaveEngineeringDefaults(SettingsStore &store, const EngineeringSettings &settings)
{
    StoreSession session(store);
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        store.writeString(Section, QLatin1String(engineeringKeyInfo(key).name),
                          engineeringValueText(key, settings.value(key)));
    }
}
