// The help viewer: a window of its own that shows one of the program's HTML help documents
// beside the program, which goes on as before. One viewer serves every document.
#pragma once

#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>

namespace qv {

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    // Loads the document; false when it cannot be read (the viewer is left as it was).
    // With an anchor, the viewer opens at that section.
    bool Load(const QString& path, const QString& anchor = QString());

    QTextBrowser* Browser;
    QPushButton* BackBut;
    QPushButton* CloseBut;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

// Shows the document in the program's help viewer without waiting for it. A document that
// cannot be read gets a message, and nullptr comes back.
HelpViewer* ShowHelpDocument(const QString& path, QWidget* owner = nullptr,
                             const QString& anchor = QString());

}  // namespace qv
