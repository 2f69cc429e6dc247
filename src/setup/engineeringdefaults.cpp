#include "engineeringdefaults.h"

#include "settingsstore.h"

EngineeringSettings LoadEngineeringDefaults(SettingsStore &store)
{
    StoreSession session(store);
    EngineeringSettings settings;
    for (int i = 0; i < EngineeringKeyCount; ++i)
        settings.set(static_cast<EngineeringKey>(i), store.number(Setting::EngineeringDefault, i));
    return settings;
}

void SaveEngineeringDefaults(SettingsStore &store, const EngineeringSettings &settings)
{
    StoreSession session(store);
    for (int i = 0; i < EngineeringKeyCount; ++i) {
        const auto key = static_cast<EngineeringKey>(i);
        store.setText(settingKey(Setting::EngineeringDefault, i), engineeringValueText(key, settings.value(key)));
    }
}
