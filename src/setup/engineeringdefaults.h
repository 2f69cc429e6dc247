#pragma once

#include "data/engineeringsettings.h"

class SettingsStore;

// The engineering inputs a new project starts with, under SETUP/ENGINEERING (one item per key,
// with a full stop as decimal separator). A missing item or one that does not read as a value
// within its range gives the built-in default; an item out of range leaves a notice in the store.
EngineeringSettings LoadEngineeringDefaults(SettingsStore &store);
// Stores every key's value.
void SaveEngineeringDefaults(SettingsStore &store, const EngineeringSettings &settings);
