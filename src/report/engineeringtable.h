#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

struct EngineeringAnalysis;

// How the Engineering Analysis window shows shaft and input power.
enum class PowerUnit { Horsepower, Kilowatt };

// The result table of the Engineering Analysis window: one column per control method, one row per
// figure; the standard estimate's cost stands right below the engineering cost it is compared with.
struct EngineeringTable
{
    QStringList header;            // "Figure", then the method titles
    std::vector<QStringList> rows; // each: the figure's name, then one text per method
};

// How the cells are written: as the window shows them ("$103,184", "12.3 %"), or as plain numbers
// with a full stop and no thousands separator, the unit in the row's name, for a CSV file that a
// spreadsheet reads as numbers ("103184.00", "12.3"; "none" or ">1000" where a figure has no value).
enum class TableText { Display, PlainNumbers };

EngineeringTable BuildEngineeringTable(const EngineeringAnalysis &data, PowerUnit unit, QChar thousandSep,
                                       TableText text = TableText::Display);

// The table as tab-separated lines (for the clipboard) and as CSV (for a file), header first.
QString EngineeringTableTsv(const EngineeringTable &table);
QByteArray EngineeringTableCsv(const EngineeringTable &table);

// Rated shaft and input power of the motor in the chosen unit, e.g. "Motor: 50 HP shaft, 52.6 HP input".
QString MotorPowerLine(const EngineeringAnalysis &data, PowerUnit unit, QChar thousandSep);
