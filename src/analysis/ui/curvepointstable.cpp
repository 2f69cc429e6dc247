#include "analysis/ui/curvepointstable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>

#include <optional>

#include "data/engineeringsettings.h"
#include "data/textnumbers.h"

namespace {

constexpr int Columns = EngineeringListItemArity;
constexpr int FileValueRole = Qt::UserRole;
constexpr int ShownTextRole = Qt::UserRole + 1;

QStringList cellsOfLine(const QString &line)
{
    static const QRegularExpression separators(QStringLiteral("[\\t,;]"));
    QStringList cells = line.split(separators);
    for (QString &c : cells)
        c = c.trimmed();
    return cells;
}

} // namespace

CurvePointsTable::CurvePointsTable(QWidget *parent) : QTableWidget(EngineeringListItemsMax, Columns, parent)
{
    setObjectName(QStringLiteral("EngCurvePoints"));
    setToolTip(QStringLiteral("The data sheet's points at rated speed; paste rows from a spreadsheet with Ctrl+V"));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setTabKeyNavigation(false);
    setUnits(ApplicationKind::Pump, false);
    connect(this, &QTableWidget::itemChanged, this, [this] {
        if (!m_filling)
            check();
    });
}

void CurvePointsTable::setUnits(ApplicationKind kind, bool power, UnitSystem units)
{
    const CurveUnit flow = curveUnit(CurveQuantity::Flow, kind, units);
    const CurveUnit head = curveUnit(CurveQuantity::Head, kind, units);
    const CurveUnit shaft = curveUnit(CurveQuantity::Power, kind, units);
    m_filePerShown = {flow.filePerShown, head.filePerShown, power ? shaft.filePerShown : 1.0};
    setHorizontalHeaderLabels(
        {QStringLiteral("Flow, ") + flow.name,
         (kind == ApplicationKind::Pump ? QStringLiteral("Head, ") : QStringLiteral("Pressure, ")) + head.name,
         power ? QStringLiteral("Power, ") + shaft.name : QStringLiteral("Efficiency, %")});
}

void CurvePointsTable::setPoints(const QString &listText)
{
    m_filling = true;
    clearContents();
    EngineeringSettings read;
    setEngineeringSetting(read, EngineeringKey::CurvePoints, listText);
    const std::vector<double> &numbers = read.list(EngineeringKey::CurvePoints);
    for (size_t k = 0; k < numbers.size() && static_cast<int>(k) / Columns < rowCount(); ++k) {
        const double factor = m_filePerShown[k % Columns];
        const QString shown = factor == 1 ? QString::number(numbers[k], 'g', 12) : shownCurveNumber(numbers[k], factor);
        auto *cell = new QTableWidgetItem(shown);
        // The file's exact value while the cell shows it, so that a rounded text changes nothing.
        cell->setData(FileValueRole, numbers[k]);
        cell->setData(ShownTextRole, shown);
        setItem(static_cast<int>(k) / Columns, static_cast<int>(k) % Columns, cell);
    }
    m_filling = false;
    check();
}

void CurvePointsTable::pasteText(const QString &text)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
    // A title row of the spreadsheet: its first cell is no number.
    if (!lines.isEmpty() && !readDecimalStrict(cellsOfLine(lines.first()).value(0)))
        lines.removeFirst();
    m_filling = true;
    int row = std::max(currentRow(), 0);
    for (const QString &line : lines) {
        if (row >= rowCount())
            break;
        const QStringList cells = cellsOfLine(line);
        for (int c = 0; c < Columns; ++c)
            setItem(row, c, new QTableWidgetItem(cells.value(c)));
        ++row;
    }
    m_filling = false;
    check();
}

void CurvePointsTable::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QApplication::clipboard()->text());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CurvePointsTable::check()
{
    QString problem;
    QStringList items;
    m_filling = true;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList numbers;
        int filled = 0;
        for (int c = 0; c < Columns; ++c) {
            QTableWidgetItem *cell = item(r, c);
            const QString text = cell ? cell->text().trimmed() : QString();
            if (text.isEmpty())
                continue;
            ++filled;
            const std::optional<double> v = readDecimalStrict(text);
            cell->setBackground(v ? QBrush() : QBrush(QColor(255, 200, 200)));
            if (!v && problem.isEmpty())
                problem = QStringLiteral("Point %1: \"%2\" is no number.").arg(r + 1).arg(text);
            if (!v)
                continue;
            const bool asFilled = cell->data(ShownTextRole).toString() == text;
            numbers << engineeringNumberText(asFilled ? cell->data(FileValueRole).toDouble()
                                                      : *v * m_filePerShown[static_cast<size_t>(c)]);
        }
        if (filled == 0)
            continue;
        if (filled < Columns && problem.isEmpty())
            problem = QStringLiteral("Point %1 needs all three values.").arg(r + 1);
        items << numbers.join(QLatin1Char(':'));
    }
    m_filling = false;
    std::optional<QString> list;
    if (problem.isEmpty()) {
        EngineeringSettings read;
        if (setEngineeringSetting(read, EngineeringKey::CurvePoints, items.join(QLatin1Char(';'))))
            list = engineeringSettingText(read, EngineeringKey::CurvePoints);
        else
            problem = QStringLiteral("The curve takes %1 to %2 points, not %3.")
                          .arg(EngineeringListItemsMin)
                          .arg(EngineeringListItemsMax)
                          .arg(items.size());
    }
    if (problem != m_problem) {
        m_problem = problem;
        emit problemChanged(problem);
    }
    if (list)
        emit pointsEdited(*list);
}
