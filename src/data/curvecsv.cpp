#include "curvecsv.h"

#include "curveunits.h"
#include "engineeringsettings.h"
#include "inputfile.h"
#include "textnumbers.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <optional>

namespace {

// A curve of 20 points is a few hundred bytes; anything far larger is not one.
constexpr qint64 CurveCsvLimit = 64 * 1024;

struct UnitColumn
{
    const char *name;
    int role;      // 0 flow, 1 head, 2 efficiency or power
    double factor; // to the unit the points keep
    bool power;    // role 2: shaft power
    bool pressure; // role 1: a fan's pressure
};

constexpr UnitColumn Columns[] = {
    {"flow_m3h", 0, 1, false, false},
    {"flow_gpm", 0, M3hPerGpm, false, false},
    {"flow_cfm", 0, M3hPerCfm, false, false},
    {"flow_m3s", 0, 3600, false, false},
    {"head_m", 1, 1, false, false},
    {"head_ft", 1, MetresPerFoot, false, false},
    {"pressure_pa", 1, 1, false, true},
    {"pressure_inwg", 1, PascalsPerInchWater, false, true},
    {"efficiency_pct", 2, 1, false, false},
    {"power_kw", 2, 1, true, false},
    {"power_hp", 2, KwPerMechanicalHp, true, false},
};

const UnitColumn *columnNamed(const QString &name)
{
    for (const UnitColumn &c : Columns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList cellsOf(const QString &line)
{
    QStringList cells = line.split(line.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(','));
    for (QString &c : cells)
        c = c.trimmed();
    return cells;
}

QString plain(double v) { return QString::number(v, 'f', QLocale::FloatingPointShortest); }

} // namespace

CurveCsv ReadCurveCsv(const QByteArray &bytes)
{
    CurveCsv result;
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString &l : lines)
        l = l.trimmed();
    lines.removeAll(QString());
    if (lines.isEmpty()) {
        result.error = QStringLiteral("the curve file is empty");
        return result;
    }
    const QStringList header = cellsOf(lines.takeFirst());
    std::array<const UnitColumn *, 3> roles{};
    std::array<int, 3> at{-1, -1, -1};
    for (int i = 0; i < header.size(); ++i) {
        const UnitColumn *c = columnNamed(header[i]);
        if (!c)
            continue;
        if (roles[static_cast<size_t>(c->role)]) {
            result.error = QStringLiteral("the curve file names two columns of one kind (%1)").arg(header[i]);
            return result;
        }
        roles[static_cast<size_t>(c->role)] = c;
        at[static_cast<size_t>(c->role)] = i;
    }
    if (!roles[0] || !roles[1] || !roles[2]) {
        result.error = QStringLiteral("the curve file's header needs a flow, a head or pressure and an efficiency "
                                      "or power column, each with its unit (flow_m3h, head_m, efficiency_pct, …)");
        return result;
    }
    result.power = roles[2]->power;
    result.pressure = roles[1]->pressure;
    QStringList items;
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList cells = cellsOf(lines[row]);
        QStringList numbers;
        for (size_t r = 0; r < 3; ++r) {
            const std::optional<double> v = readDecimalStrict(cells.value(at[r]));
            if (!v) {
                result.error = QStringLiteral("the curve file's row %1 needs a number in column %2")
                                   .arg(row + 2)
                                   .arg(header[at[r]]);
                return result;
            }
            numbers << plain(*v * roles[r]->factor);
        }
        items << numbers.join(QLatin1Char(':'));
    }
    EngineeringSettings checked;
    if (items.isEmpty() || !setEngineeringSetting(checked, EngineeringKey::CurvePoints, items.join(QLatin1Char(';')))) {
        result.error = QStringLiteral("the curve file holds %1 points; a curve takes %2 to %3")
                           .arg(items.size())
                           .arg(EngineeringListItemsMin)
                           .arg(EngineeringListItemsMax);
        return result;
    }
    result.points = engineeringSettingText(checked, EngineeringKey::CurvePoints);
    return result;
}

CurveCsv ReadCurveCsvFile(const QString &path)
{
    QByteArray bytes;
    const QString error = ReadInputFile(path, CurveCsvLimit, bytes);
    if (!error.isEmpty()) {
        CurveCsv result;
        result.error = QStringLiteral("cannot read the curve file %1: %2").arg(path, error);
        return result;
    }
    return ReadCurveCsv(bytes);
}
