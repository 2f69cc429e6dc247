#pragma once

#include "data/applicationkind.h"

#include <ostream>

// "fan", "pump" or "none": how a test names the application kind in its messages and file names.
inline const char *applicationKindText(ApplicationKind kind)
{
    return kind == ApplicationKind::Fan ? "fan" : kind == ApplicationKind::Pump ? "pump" : "none";
}

// Lets a failing assertion name the kind it ran for.
inline std::ostream &operator<<(std::ostream &out, ApplicationKind kind) { return out << applicationKindText(kind); }
