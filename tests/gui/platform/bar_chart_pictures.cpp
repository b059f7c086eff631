// Pictures of the bar chart to look at, not to test: fifty years with upright labels and a few
// long names, written as PNG files into the folder given (scripts/bar-chart-pictures).
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "gui/platform/bar_chart_widget.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    using qv::BarChartModel, qv::BarStyle;

    BarChartModel years;
    years.title = "Investment value at end of each Year";
    years.style = BarStyle::Bars3D;
    years.colorSetting = 1;
    for (int i = 0; i < 50; ++i)
        years.points.push_back({QString::number(i + 1), 1000.0 * (i + 1) * (i % 7 == 3 ? -0.5 : 1.0)});

    BarChartModel names;
    names.title = "Annual compound growth comparisons";
    names.valueAxisTitle = "Gain %";
    const double gains[] = {12.5, 8.25, -3.1, 17.0, 9.9};
    for (int i = 0; i < 5; ++i) names.points.push_back({QString("Company %1 shares").arg(i + 1), gains[i]});

    int failed = 0;
    for (const auto& [model, file] :
         {std::pair{&years, "bar_chart_50_years_3d.png"}, std::pair{&names, "bar_chart_names_2d.png"}}) {
        const QString path = out.filePath(file);
        const bool saved = qv::RenderBarChart(*model, QSize(631, 393)).save(path);
        std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
        failed += saved ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
