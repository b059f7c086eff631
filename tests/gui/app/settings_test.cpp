// The settings window, reached from the main menu, and the help documents.
#include "core/base/settings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/base/format.h"
#include "gui/app/menu_hooks.h"
#include "gui/app/menu_window.h"
#include "gui/app/symbol_fonts_dialog.h"
#include "gui/platform/desktop.h"
#include "gui/platform/help_viewer.h"
#include "gui/platform/message_box.h"
#include "gui/platform/window_model.h"
#include "support/gui_fixture.h"

namespace qv {
namespace {

// Read in binary mode, so the "\r\n" line end is compared exactly as written.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SettingsWindow : public test::GuiFixture {
protected:
    // XDG_CONFIG_HOME points at a fresh temporary folder for each test, so the settings file the
    // suite writes and reads lands there. TearDown puts the old value back.
    void SetUp() override {
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        // 59 lines per page is the figure UnwritableFolderKeepsChoicesWithoutMessage expects to
        // stay when no printer can be measured.
        s.LinesPerPage = 59;
        w.Register(WindowId::Menu, "MenuMain", [this] { return new MenuMain(s, w); });
        menu = qobject_cast<MenuMain*>(w.Show(WindowId::Menu));
        ASSERT_TRUE(menu);
        InstallShellHooks(*menu, s);
        ASSERT_TRUE(test::ShowActive(w.TopLevel()));
    }
    void TearDown() override {
        GuiFixture::TearDown();
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    }

    // Clicks "Personalize &Settings" and acts in the modal window once it is active.
    void WithSettings(const std::function<void(SymbolFonts*)>& act) {
        // Registered before the click, so the script is in place when the window opens. Opened()
        // confirms that act ran at all.
        const test::ModalScript& script = WhenModal<SymbolFonts>([this, act](SymbolFonts* d) {
            EXPECT_FALSE(menu->isVisible());  // hidden while the window is open
            act(d);
        });
        QTest::mouseClick(menu->PtrFnt, Qt::LeftButton);
        EXPECT_TRUE(script.Opened());
        EXPECT_EQ(w.Current(), menu);  // the menu is back
    }

    QTemporaryDir config_;
    QByteArray oldConfig_;
    MenuMain* menu = nullptr;
};

// One pass through the window: the symbol typed, the index of the font button, the name, the
// symbol stored, and the text the box shows when the window is reopened.
struct Choice {
    const char* typedSymbol;
    int font;
    const char* name;
    const char* storedSymbol;
    const char* shownNextTime;
};

TEST_F(SettingsWindow, ChoicesAreWrittenOnExitAndReadBack) {
    // The box shows the symbol right-aligned in two places. "F" comes back as " F", "kr" fills
    // both places, and " $" is stored trimmed to "$".
    const Choice cases[] = {
        {"kr", 2, "Ann Lee", "kr", "kr"},
        {"F", 3, "Bo", "F", " F"},
        {" $", 1, "Cy", "$", " $"},  // blanks are trimmed when stored
        {"$", 0, "Dee", "$", " $"},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.typedSymbol);
        WithSettings([&](SymbolFonts* d) {
            QTest::mouseClick(d->PtrFt[c.font], Qt::LeftButton);
            EXPECT_EQ(s.PrinterFontChoice, c.font);  // at once, before the exit
            d->InCurrency->setFocus();
            QTest::keyClicks(d->InCurrency, c.typedSymbol);  // the first key replaces the old symbol
            QTest::keyClick(d->InCurrency, Qt::Key_Return);
            // Enter in the symbol box commits the symbol, ends the entry and moves to the name
            // box. Enter there moves on to ExitFonts.
            EXPECT_TRUE(d->InMyName->hasFocus());
            EXPECT_EQ(d->InCurrency->text(), QString(c.shownNextTime));
            EXPECT_EQ(s.EntryFlag, 0);
            d->InMyName->selectAll();
            QTest::keyClicks(d->InMyName, c.name);
            QTest::keyClick(d->InMyName, Qt::Key_Return);
            EXPECT_TRUE(d->ExitFonts->hasFocus());
            EXPECT_EQ(s.UserName, c.name);
            QTest::keyClick(d->ExitFonts, Qt::Key_Return);
        });
        EXPECT_EQ(s.CurrencySymbol, c.storedSymbol);
        // The file holds one line: the quoted symbol, the font index and the quoted name, ending
        // "\r\n". For the first case that is "kr",2,"Ann Lee" followed by "\r\n".
        EXPECT_EQ(ReadAll(PersonalSettingsPath()), "\"" + std::string(c.storedSymbol) + "\"," +
                                                       std::to_string(c.font) + ",\"" + c.name + "\"\r\n");
        EXPECT_TRUE(menu->MyName->isVisible());
        EXPECT_EQ(menu->MyName->text(), c.name);

        // A fresh state read from the file gets back the same three choices.
        AppState next;
        LoadPersonalSettings(next);
        EXPECT_EQ(next.CurrencySymbol, c.storedSymbol);
        EXPECT_EQ(next.PrinterFontChoice, c.font);
        EXPECT_EQ(next.UserName, c.name);

        // Opening the window again shows what is in force, the symbol right-aligned.
        WithSettings([&](SymbolFonts* d) {
            EXPECT_EQ(d->InCurrency->text(), QString(c.shownNextTime));
            EXPECT_TRUE(d->PtrFt[c.font]->isChecked());
            EXPECT_EQ(d->InMyName->text(), QString(c.name));
            QTest::mouseClick(d->ExitFonts, Qt::LeftButton);
        });
        EXPECT_EQ(s.CurrencySymbol, c.storedSymbol);
    }
    EXPECT_TRUE(messages.empty());
}

// Under a German default locale, item 1 follows the desktop and item 0 keeps the program's own
// style. The choice is saved apart from the personal file, which keeps its default line.
TEST_F(SettingsWindow, NumberStyleFollowsTheDesktopByChoiceOutsidePersonalQrp) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const Currency figure = Currency::Parse("1234567.5");
    struct Case {
        int item;
        const char* shown;
    };
    // 1234567.5 formatted with "####,,###.00" gives "1.234.567,50" with item 1 and "1,234,567.50"
    // with item 0.
    for (const Case c : {Case{1, "1.234.567,50"}, Case{0, "1,234,567.50"}}) {
        WithSettings([&](SymbolFonts* d) {
            EXPECT_EQ(d->InNumStyle->itemText(1), "As the desktop (1.234,56)");
            d->InNumStyle->setFocus(Qt::TabFocusReason);
            d->InNumStyle->setCurrentIndex(c.item);
            QTest::mouseClick(d->ExitFonts, Qt::LeftButton);
        });
        EXPECT_EQ(Format(figure, "####,,###.00"), c.shown);
        EXPECT_EQ(SavedNumberStyle(), c.item == 1 ? NumberStyle::Desktop : NumberStyle::Program);
        // The settings file keeps its one line of three fields.
        EXPECT_EQ(ReadAll(PersonalSettingsPath()), "\"$\",0,\"\"\r\n");
    }
    // Back to the C locale, so later tests format in the program's style.
    QLocale::setDefault(QLocale::c());
}

// An emptied symbol is used empty for the rest of the run and written as a pair of quotes, but a
// fresh read of that file gives "$".
TEST_F(SettingsWindow, EmptiedSymbolIsStoredEmptyAndReadAsDollar) {
    WithSettings([&](SymbolFonts* d) {
        EXPECT_EQ(d->InCurrency->text(), " $");
        QTest::mouseClick(d->InCurrency, Qt::LeftButton);  // a click empties the box
        EXPECT_EQ(d->InCurrency->text(), "");
        EXPECT_EQ(s.EntryFlag, 1);
        QTest::mouseClick(d->ExitFonts, Qt::LeftButton);
    });
    EXPECT_EQ(s.CurrencySymbol, "");  // amounts go without a symbol until the program ends
    EXPECT_EQ(ReadAll(PersonalSettingsPath()), "\"\",0,\"\"\r\n");
    AppState next;
    LoadPersonalSettings(next);
    EXPECT_EQ(next.CurrencySymbol, "$");
}

// The file is taken as written. An edited symbol stays, bytes outside ASCII come back as the
// characters listed, and a line that ends after the font keeps the fields read so far.
TEST_F(SettingsWindow, FileIsReadAsItStands) {
    struct {
        const char* bytes;
        const char* symbol;
        int font;
        const char* name;
    } cases[] = {
        {"\"USD\",1,\"Al\"\r\n", "USD", 1, "Al"},  // an edited file: the symbol as it stands
        {"\"\x80\",2,\"Jos\xe9\"\r\n", "\u20ac", 2, "Jos\u00e9"},
        {"\"kr\",3", "kr", 3, ""},  // ends early: what was read stays
    };
    for (const auto& c : cases) {
        QDir().mkpath(QString::fromStdString(PersonalSettingsPath()).section('/', 0, -2));
        std::ofstream(PersonalSettingsPath(), std::ios::binary) << c.bytes;
        AppState next;
        LoadPersonalSettings(next);
        EXPECT_EQ(next.CurrencySymbol, c.symbol) << c.bytes;
        EXPECT_EQ(next.PrinterFontChoice, c.font) << c.bytes;
        EXPECT_EQ(next.UserName, c.name) << c.bytes;
    }
}

// The box holds two characters, so "abc" leaves "ab". Escape leaves the window as ExitFonts does,
// so "a" is stored.
TEST_F(SettingsWindow, SymbolBoxTakesTwoCharactersAndEscapeLeavesAsExit) {
    WithSettings([&](SymbolFonts* d) {
        d->InCurrency->setFocus();
        QTest::keyClicks(d->InCurrency, "abc");
        EXPECT_EQ(d->InCurrency->text(), "ab");
        QTest::keyClick(d->InCurrency, Qt::Key_Backspace);  // typing goes on: no new entry
        EXPECT_EQ(d->InCurrency->text(), "a");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(s.CurrencySymbol, "a");
    EXPECT_EQ(ReadAll(PersonalSettingsPath()), "\"a\",0,\"\"\r\n");
}

// A name typed and then left by clicking ExitFonts is committed and shown on the menu. A name
// cleared the same way hides MyName and is written empty.
TEST_F(SettingsWindow, NameClickedOutShowsAndClearedNameHides) {
    WithSettings([&](SymbolFonts* d) {
        d->InMyName->setFocus();
        QTest::keyClicks(d->InMyName, "Ann");
        QTest::mouseClick(d->ExitFonts, Qt::LeftButton);  // the name box loses the focus first
    });
    EXPECT_EQ(s.UserName, "Ann");
    EXPECT_TRUE(menu->MyName->isVisible());
    EXPECT_EQ(menu->MyName->text(), "Ann");

    WithSettings([&](SymbolFonts* d) {
        d->InMyName->setFocus();
        d->InMyName->selectAll();
        QTest::keyClick(d->InMyName, Qt::Key_Backspace);
        QTest::mouseClick(d->ExitFonts, Qt::LeftButton);
    });
    EXPECT_EQ(s.UserName, "");
    EXPECT_FALSE(menu->MyName->isVisible());
    EXPECT_EQ(ReadAll(PersonalSettingsPath()), "\"$\",0,\"\"\r\n");
}

// The choices still apply to the state and the menu while nothing is saved and no message appears.
TEST_F(SettingsWindow, UnwritableFolderKeepsChoicesWithoutMessage) {
    // A plain file where the settings folder should be: nothing can be written below it.
    const QString blocker = config_.path() + "/blocked";
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Set after SetUp, so only in this test does the settings path lie below the plain file.
    qputenv("XDG_CONFIG_HOME", blocker.toUtf8());
    WithSettings([&](SymbolFonts* d) {
        QTest::mouseClick(d->PtrFt[3], Qt::LeftButton);
        d->InCurrency->setFocus();
        QTest::keyClicks(d->InCurrency, "kr");
        d->InMyName->setFocus();
        QTest::keyClicks(d->InMyName, "Eve");
        QTest::mouseClick(d->ExitFonts, Qt::LeftButton);
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(s.CurrencySymbol, "kr");
    EXPECT_EQ(s.PrinterFontChoice, 3);
    EXPECT_EQ(s.UserName, "Eve");
    EXPECT_EQ(s.LinesPerPage, 59);  // no printer to measure: the figure stays
    EXPECT_TRUE(menu->MyName->isVisible());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PersonalSettingsPath())));
}

class HelpDocuments : public SettingsWindow {};

// A help document opens in a viewer that is not modal and takes its title from the <title>
// element. The menu stays current and working, and the same viewer is returned for the next
// document.
TEST_F(HelpDocuments, DocumentOpensBesideTheMenu) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/doc.html";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>Test Help</title></head><body><p>Saving comes first.</p></body></html>");
    f.close();

    HelpViewer* viewer = ShowHelpDocument(path, w.TopLevel());
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Test Help");
    EXPECT_TRUE(viewer->Browser->toPlainText().contains("Saving comes first."));
    // The menu goes on while the viewer is open.
    EXPECT_EQ(w.Current(), menu);
    QTest::mouseClick(menu->About, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Quorvane 95");
    // A second document reuses the one viewer.
    EXPECT_EQ(ShowHelpDocument(path, w.TopLevel()), viewer);
}

// A missing document gives one "Help" message naming the file, returns nullptr and leaves no new
// top-level window.
TEST_F(HelpDocuments, MissingDocumentGivesMessageAndProgramGoesOn) {
    const auto viewersBefore = QApplication::topLevelWidgets().size();
    EXPECT_EQ(ShowHelpDocument(config_.path() + "/none.html", w.TopLevel()), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("none.html"), std::string::npos);
    EXPECT_EQ(messages[0].title, "Help");
    EXPECT_EQ(QApplication::topLevelWidgets().size(), viewersBefore);

    // The menu's help buttons run the same way; here no documents are installed beside the tests.
    if (!QFile::exists(HelpDocumentPath("use"))) {
        // Runs only when the help file is absent here. The button then gives the same kind of
        // message, the menu stays current and HowGetRich stays enabled.
        QTest::mouseClick(menu->HowtoUse, Qt::LeftButton);
        EXPECT_EQ(messages.size(), 2u);
        EXPECT_EQ(w.Current(), menu);
        EXPECT_TRUE(menu->HowGetRich->isEnabled());
    }
}

// The documents shipped with the program open, carry their titles and keep their own links.
TEST_F(HelpDocuments, ShippedDocumentsOpenWithWorkingLinks) {
    // For each shipped document, every href must be a "#" link to an id in the same file.
    const struct {
        const char* file;
        const char* title;
    } docs[] = {{"howto.html", "How to Use the Program"}, {"guide.html", "How to Get Rich and Stay Rich"}};
    for (const auto& doc : docs) {
        SCOPED_TRACE(doc.file);
        const QString path = QString(QUORVANE_TEST_DATA) + "/../../data/" + doc.file;
        HelpViewer* viewer = ShowHelpDocument(path, w.TopLevel());
        ASSERT_TRUE(viewer);
        EXPECT_EQ(viewer->windowTitle(), doc.title);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        QStringList ids;
        // Collects every id value in the file before the links are checked.
        for (const auto& m : QRegularExpression(R"re(id="([^"]+)")re").globalMatch(html))
            ids << m.captured(1);
        for (const auto& m : QRegularExpression(R"re(href="([^"]*)")re").globalMatch(html)) {
            const QString target = m.captured(1);
            EXPECT_TRUE(target.startsWith('#') && ids.contains(target.mid(1))) << target.toStdString();
        }
    }
    EXPECT_TRUE(messages.empty());
}

// F1 in any window or dialog lands on a section that the user guide has.
TEST(HelpSections, EverySectionF1CanAskForIsInTheGuide) {
    // For each AppMode from 0 to 3, the section F1 would ask for is taken with no window, with
    // every WindowId from Menu to Risk, and with several dialog names including an unknown one.
    // Each distinct section must appear as an id in howto.html.
    QFile f(QString(QUORVANE_TEST_DATA) + "/../../data/howto.html");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    AppState s;
    QStringList asked;
    for (int mode : {0, 1, 2, 3}) {
        s.AppMode = static_cast<int16_t>(mode);
        asked << HelpSection(std::nullopt, QString(), s);
        // Steps through the enum's integer values, so every WindowId between Menu and Risk is
        // asked.
        for (int id = static_cast<int>(WindowId::Menu); id <= static_cast<int>(WindowId::Risk); ++id)
            asked << HelpSection(static_cast<WindowId>(id), QString(), s);
        for (const char* dialog : {"Calcyear", "InRecNum", "SymbolFonts", "ImportPreview", "NoSuchDialog"})
            asked << HelpSection(WindowId::Growth, dialog, s);
    }
    asked.removeDuplicates();
    for (const QString& section : asked)
        EXPECT_TRUE(html.contains("id=\"" + section + "\"")) << section.toStdString();
}

}  // namespace
}  // namespace qv
