#pragma once

#include <QString>
#include <QTableWidget>

#include "data/applicationkind.h"
#include "data/curveunits.h"

#include <array>

class QKeyEvent;

// The data sheet's points as a table of flow, head (or pressure) and efficiency (or shaft power):
// typed, or pasted from a spreadsheet (tab- or comma-separated rows), each cell checked as it is
// typed. Shows and takes US or SI units; hands on only lists it could read whole, in the file's
// SI units (a cell not edited keeps its exact value).
class CurvePointsTable final : public QTableWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CurvePointsTable)

public:
    explicit CurvePointsTable(QWidget *parent = nullptr);

    // The points of a CURVEPTS text into the cells, without telling.
    void setPoints(const QString &listText);
    // Column titles with the units of the kind and of what the third column holds; the points set
    // after it show in these units.
    void setUnits(ApplicationKind kind, bool power, UnitSystem units = UnitSystem::Si);
    // Rows of cells from a spreadsheet's text from the current row on; a title row is skipped.
    void pasteText(const QString &text);
    // Why the cells make no list (a cell that is no number, a point without its three values, too
    // few or too many points); empty when they do.
    const QString &problem() const { return m_problem; }

signals:
    // The cells as a CURVEPTS text, whenever they make a whole list (empty when the table is).
    void pointsEdited(const QString &listText);
    // The problem changed.
    void problemChanged(const QString &problem);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void check();

    bool m_filling = false;
    QString m_problem;
    std::array<double, 3> m_filePerShown{1, 1, 1}; // by column
};
