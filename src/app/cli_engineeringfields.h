#pragma once

#include "cli_jsonwriter.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <utility>

#include "data/engineeringsettings.h"
#include "engine/engineeringmodel.h"

// How the command line writes the engineering inputs and the figures that may have no value, the
// same in `analyze` and `summary`: the inputs from their table, the figures through their status.

// "KEY=VALUE" of `--set`, checked as the file's section checks it (the auto word allowed): the key
// and its value text, which setEngineeringSetting takes; nothing with `*error` saying why (naming
// the key's range, step and words).
std::optional<std::pair<EngineeringKey, QString>> parseEngineeringAssignment(const QString &assignment, QString *error);

// The inputs under their JSON names: on/off as true/false, an automatic value as null, a choice as
// its word, a list as an array (null when none is given).
QJsonObject engineeringInputsJson(const EngineeringSettings &settings);
// The inputs' CSV columns and cells (cells as `--set` takes them: on/off, auto, plain decimals).
QStringList engineeringInputsCsvColumns();
QStringList engineeringInputsCsvCells(const EngineeringSettings &settings);

// A figure of the comparison that may have no value, with its names in every output.
struct EngineeringFigureField
{
    const char *jsonName;  // JSON: the value (null without one) and "<name>_status"
    const char *csvColumn; // CSV: the value times textScale, "none" or ">1000"
    const char *textTitle; // text: the column's title
    double textScale;      // 100 for rates shown in %
    EngineeringFigure EngineeringComparison::*figure;
};
std::span<const EngineeringFigureField> engineeringFigureFields();

// Adds "<name>": value or null and "<name>_status" to `o`.
void insertFigureJson(QJsonObject &o, const QString &name, const EngineeringFigure &figure);
// The same two members written by `w`.
void writeFigureJson(JsonWriter &w, const char *name, const EngineeringFigure &figure);
