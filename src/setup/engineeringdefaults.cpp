#include "engineeringdefaults.h"

#include "settingsstore.h"

EngineeringSettings LoadEngineeringDefaults(SettingsStore &store)
{
    StoreSession session(store);
    EngineeringSettings settings;
    // A machine's data sheet and a tariff are no program defaults: their inputs keep the table's.
    for (int i = 0; i < EngineeringKeyCount; ++i)
        if (!isEngineeringProjectOnly(static_cast<EngineeringKey>(i)))
            settings.set(static_cast<EngineeringKey>(i), store.number(Setting::EngineeringDefault, i));
    return settings;
}

void SaveEngineeringDefaults(SettingsStore &store, const EngineeringSettings &settings)
{
    StoreSession session(store);
    // Choices by their index: the store keeps numbers.
    for (int i = 0; i < EngineeringKeyCount; ++i)
        if (!isEngineeringProjectOnly(static_cast<EngineeringKey>(i)))
            store.setText(settingKey(Setting::EngineeringDefault, i),
                          engineeringNumberText(settings.value(static_cast<EngineeringKey>(i))));
}
