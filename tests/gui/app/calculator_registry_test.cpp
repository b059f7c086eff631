// Every calculator the registry lists is the same calculator in every front end: each input's
// caption is a label of its window, its option is in the command line's help, the report's
// summary names it, and the CSV heading row holds the grid's columns.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/base/calculator.h"
#include "core/base/csv.h"
#include "core/base/result_csv.h"
#include "core/calculators/registry.h"
#include "gui/app/program.h"
#include "gui/growth/calcyear_dialog.h"
#include "gui/platform/window_model.h"
#include "support/cli_run.h"
#include "support/gui_fixture.h"

namespace qv {
namespace {

// The AppModes a calculator's inputs name; its default mode when they name none.
std::vector<int16_t> ModesOf(const CalculatorDescription& c) {
    std::set<int16_t> modes;
    for (const InputRow& row : c.inputs)
        if (row.onlyMode >= 0) modes.insert(row.onlyMode);
    if (modes.empty()) modes.insert(c.defaultMode);
    return {modes.begin(), modes.end()};
}

// A command line giving every input of a mode a value it accepts.
std::vector<std::string> Arguments(const CalculatorDescription& c, int16_t mode) {
    std::vector<std::string> args;
    for (const InputRow* row : c.InputsOf(mode)) {
        args.push_back("--" + row->option);
        if (row->kind == InputKind::Text)
            args.push_back(row->choices.empty() ? "Fund" : row->choices.front());
        else
            args.push_back(std::to_string(row->initial > 0 ? row->initial : 5));
    }
    return args;
}

std::vector<std::string> Labels(const QWidget& window) {
    std::vector<std::string> texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window)) texts.push_back(label->text().toStdString());
    return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(CalculatorRegistry, EveryFrontEndShowsEveryInput) {
    test::MessageRecorder recorder;
    recorder.answer = Answer::Ok;
    AppState s;
    Program p(s);
    p.Start();
    ASSERT_FALSE(Calculators().empty());
    std::set<std::string> names;
    for (const CalculatorDescription* c : Calculators()) {
        SCOPED_TRACE(c->name);
        EXPECT_TRUE(names.insert(c->name).second) << "two calculators named " << c->name;
        const CliRun help = Cli({"calc", c->name, "--help"});
        ASSERT_EQ(help.status, 0);
        for (const InputRow& row : c->inputs)
            EXPECT_NE(help.out.find("--" + row.option + " "), std::string::npos) << row.option;

        for (int16_t mode : ModesOf(*c)) {
            SCOPED_TRACE(mode);
            // The window (the deposit dialog is opened from the planner).
            std::vector<std::string> labels;
            if (c->calculate) {
                s.AppMode = mode;
                Panel* window = p.Windows().Show(c->window);
                ASSERT_TRUE(window);
                labels = Labels(*window);
                p.Windows().Unload(c->window);
            } else {
                Calcyear dialog(s, p.Windows());
                labels = Labels(dialog);
            }
            // The income window switches its withdrawal label with the choice.
            if (c->name == "income" && mode != c->defaultMode) {
                s.AppMode = mode;
                auto* window = p.Windows().Show(c->window);
                ASSERT_TRUE(window);
                for (QRadioButton* option : window->findChildren<QRadioButton*>())
                    if (option->text() == QStringLiteral("Fixed Amount")) option->click();
                labels = Labels(*window);
                p.Windows().Unload(c->window);
            }
            // The boxes of a window's dialog (the 401(k)'s plan rules) are checked with the dialog.
            for (const InputRow* row : c->InputsOf(mode)) {
                if (!row->inDialog) {
                    EXPECT_TRUE(Contains(labels, row->caption)) << row->option << ": '" << row->caption << "'";
                }
            }

            const std::vector<std::string> args = Arguments(*c, mode);
            if (c->report) {
                std::vector<std::string> words{"report", c->name};
                words.insert(words.end(), args.begin(), args.end());
                const CliRun report = Cli(words);
                ASSERT_EQ(report.status, 0) << report.err;
                for (const InputRow* row : c->InputsOf(mode)) {
                    if (!row->reportLabel.empty()) {
                        EXPECT_NE(report.out.find(row->reportLabel), std::string::npos) << row->reportLabel;
                    }
                }
            }
            if (c->grid) {
                std::vector<std::string> words{"calc", c->name};
                words.insert(words.end(), args.begin(), args.end());
                words.push_back("--csv");
                const CliRun csv = Cli(words);
                ASSERT_EQ(csv.status, 0) << csv.err;
                const CsvTable table = ReadCsv(csv.out);
                ASSERT_GE(table.rows.size(), 2u);
                std::vector<std::string> headings;
                for (const GridColumn& column : c->grid(mode).columns)
                    headings.push_back(OneLine(column.heading));
                // The grid's columns first; inputs such as the plan rules may add some after them.
                ASSERT_GE(table.rows.front().fields.size(), headings.size());
                EXPECT_EQ(std::vector<std::string>(table.rows.front().fields.begin(),
                                                   table.rows.front().fields.begin() +
                                                       static_cast<std::ptrdiff_t>(headings.size())),
                          headings);
                for (const CsvRow& row : table.rows)
                    EXPECT_EQ(row.fields.size(), table.rows.front().fields.size());
            }
        }
    }
}

}  // namespace
}  // namespace qv
