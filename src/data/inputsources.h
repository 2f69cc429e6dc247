#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Where an input's value came from, as a reviewer asks it: read off the machine, off its plate,
// off the maker's sheet, assumed by the user, or the program's own default (never touched).
enum class InputSource { Default, Measured, Nameplate, DataSheet, Assumed };
inline constexpr int InputSourceCount = 5;

// "default", "measured", "nameplate", "datasheet", "assumed": the file's and the JSON's word.
const char *inputSourceKey(InputSource source);
// "Default", "Measured", "Nameplate", "Data sheet", "Assumed": as the window and the page name it.
QString inputSourceLabel(InputSource source);
// The labels in enumeration order, for a choice box.
QStringList inputSourceLabels();
// The source of a key or label, any case; nothing for another word.
std::optional<InputSource> inputSourceNamed(QStringView word);

// The project's own inputs (the energy estimation's fields), each tagged as a whole: the operating
// hours stand for hours per day, days per week and weeks per year, the duty cycle for its ten steps.
enum class ProjectInput { Hours, Price, MotorPower, MotorEfficiency, DriveEfficiency, Incentive, DriveCost, DutyCycle };
inline constexpr int ProjectInputCount = 8;

struct ProjectInputInfo
{
    const char *name;     // in the file: SOURCE.<name>
    const char *label;    // as the window and the page name it
    const char *jsonName; // in the JSON's `sources`
};
const ProjectInputInfo &projectInputInfo(ProjectInput input);
