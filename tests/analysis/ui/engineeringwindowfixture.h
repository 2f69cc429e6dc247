#pragma once

#include <QSize>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "analysis/ui/engineeringwindow.h"
#include "analysiswindow.h"

// The engineering window over the analysis window's project, shown and active as a user has it;
// `in` finds its widgets by objectName.
struct EngineeringWindowFixture : AnalysisWindow
{
    std::unique_ptr<EngineeringWindow> window;

    using AnalysisWindow::AnalysisWindow;

    // Builds and shows the window (at `size` when given), turned to the chart page `page` when named.
    void open(QSize size = {}, const char *page = nullptr)
    {
        window = std::make_unique<EngineeringWindow>(state);
        window->loadProject();
        if (size.isValid())
            window->resize(size);
        window->show();
        QApplication::setActiveWindow(window.get());
        (void)QTest::qWaitForWindowActive(window.get(), 1000);
        if (page)
            in<QTabWidget>("EngCharts")->setCurrentWidget(in(page));
    }
    template<typename T = QWidget>
    T *in(const char *name) const
    {
        T *widget = window->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            ADD_FAILURE() << "no widget " << name;
        return widget;
    }
};
