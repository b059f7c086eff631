/*
 * Opens local HTML help in its own top-level window, a QTextBrowser with Back and Close buttons,
 * while the rest of the program keeps running. ShowHelpDocument keeps a single viewer in a static
 * guarded pointer and rebuilds it when the owner changes. It then loads the document and brings
 * the window to the front. Load checks that the file can be read before it touches the browser, so
 * a failed load leaves the current page and its history as they were. Each new source updates the
 * window title and the browser's accessible name, and the window's size is restored when it is
 * built and saved each time it is hidden.
 */
#include "gui/platform/help_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/platform/desktop.h"
#include "gui/platform/message_box.h"

namespace qv {

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpViewer");
    // Closing deletes the viewer, which sets the static QPointer in ShowHelpDocument to null, so
    // the next call builds a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    // Fits the screen at any scale; the size the user leaves it at comes back.
    RestoreWindowSize(this, "help", QSize(860, 680));

    Browser = new QTextBrowser(this);
    Browser->setObjectName("Browser");
    // Help stays on this machine: links to other documents are not followed out of the viewer.
    Browser->setOpenExternalLinks(false);
    Browser->setOpenLinks(true);
    BackBut = new QPushButton("&Back", this);
    BackBut->setObjectName("BackBut");
    BackBut->setAccessibleName("Back");
    BackBut->setEnabled(false);
    CloseBut = new QPushButton("&Close", this);
    CloseBut->setObjectName("CloseBut");
    CloseBut->setAccessibleName("Close");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BackBut);
    buttons->addStretch(1);
    buttons->addWidget(CloseBut);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Browser, 1);
    layout->addLayout(buttons);

    // Back is usable only while the browser has history, so the clearHistory call in Load turns it
    // off again for each new document.
    connect(Browser, &QTextBrowser::backwardAvailable, BackBut, &QPushButton::setEnabled);
    connect(BackBut, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(CloseBut, &QPushButton::clicked, this, &QWidget::close);
    // When the new page has no title element, the title falls back to "Help".
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = Browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
        Browser->setAccessibleName(windowTitle());
    });
}

bool HelpViewer::Load(const QString& path, const QString& anchor) {
    QFile file(path);
    // The open call only tests that the file can be read; the file is closed at once and the
    // browser reads it itself through setSource.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    file.close();
    // History is cleared first so Back cannot step from this document into the one shown before
    // it.
    Browser->clearHistory();
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!anchor.isEmpty()) url.setFragment(anchor);
    Browser->setSource(url, QTextDocument::HtmlResource);
    return true;
}

void HelpViewer::hideEvent(QHideEvent* event) {
    RememberWindowSize(this, "help");
    QWidget::hideEvent(event);
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window, and because of WA_DeleteOnClose this also deletes it.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

HelpViewer* ShowHelpDocument(const QString& path, QWidget* owner, const QString& anchor) {
    static QPointer<HelpViewer> viewer;
    // The viewer is a child of its owner, so a different owner needs a new window; the old one is
    // deleted first, and deleting a null pointer does nothing.
    if (!viewer || viewer->parentWidget() != owner) {
        delete viewer.data();
        viewer = new HelpViewer(owner);
    }
    if (!viewer->Load(path, anchor)) {
        ShowMessage("The help document " + QFileInfo(path).fileName().toStdString() +
                        " could not be opened. It belongs in the folder " +
                        QFileInfo(path).absolutePath().toStdString() + ".",
                    "Help", Buttons::Ok, Icon::Exclamation, owner);
        // A viewer already on screen keeps the document it was showing; a new, still hidden one is
        // thrown away.
        if (!viewer->isVisible()) delete viewer.data();
        return nullptr;
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

}  // namespace qv
