// The window model: one top-level window of the main geometry holds the program's main
// windows as panels. A panel is not loaded, loaded and hidden, or loaded and shown; showing a
// panel that is not loaded creates it (its constructor is its load handler), unloading deletes it.
// Behind them stands the plain blue background panel `bakgnd`. The top-level window's title is
// the caption of the panel on show.
#pragma once

#include <QPointer>
#include <QStackedLayout>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/base/window_id.h"

namespace qv {

class FormScaler;

// Twips to logical pixels (15 twips a pixel).
constexpr int Tw(int twips) {
    return (twips + 7) / 15;
}

class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // How much larger than its twips layout the form is drawn: the zoom (1 at the base size).
    double Scale() const;
    // The part of the panel its form covers: all of it, or the centred form of a window that
    // has nothing to stretch.
    QRect FormRect() const;
    // The controls that take the room beyond the laid-out size (see FormScaler::SetStretch).
    void SetStretch(const QList<QWidget*>& widgets, bool rows = false);
    // Lays the form out again, after the zoom changed.
    void Relayout();
signals:
    void CaptionChanged(const QString& caption);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString caption_;
    FormScaler* scaler_;
};

class WindowModel : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<Panel*()>;

    WindowModel();
    ~WindowModel() override;

    // The object name is the window's old name, kept for whatever inspects the widget tree.
    void Register(WindowId id, const QString& objectName, Factory factory);
    bool IsRegistered(WindowId id) const { return factories_.count(id) != 0; }
    // Loads the panel when needed and puts it on show.
    Panel* Show(WindowId id);
    void Hide(WindowId id);
    void Unload(WindowId id);
    Panel* Loaded(WindowId id) const;
    std::vector<WindowId> LoadedIds() const;
    Panel* Current() const;
    // The window on show; none while the background is.
    std::optional<WindowId> CurrentId() const;
    // The top-level window: the main geometry at least, and as large as the user makes it.
    QWidget* TopLevel() const { return top_; }
    // Restores the top-level window's size and maximised state from the file and saves them
    // there when the window closes or the model goes.
    void RememberGeometry(const QString& file);
    void SaveGeometry() const;
    // The zoom of the forms (type and controls), 1 at the laid-out size; Ctrl+plus, Ctrl+minus
    // and Ctrl+0 change it, within what the screen holds. It is kept with the window's size.
    double Zoom() const;
    void SetZoom(double zoom);
    void ZoomIn();
    void ZoomOut();
    // Called when the window manager closes the top-level window; return false to keep it open.
    std::function<bool()> onCloseRequest;
    // What the title shows after the caption of the panel on show (a file name and whether it
    // is saved); it is asked again after each key, click and dialog.
    std::function<QString(WindowId panel)> titleDetail;
    void RefreshTitle() { Refresh(); }
    // F1 on the program's window or one of its dialogs: the window on show (none over the
    // background) and, for a dialog, the dialog's name (empty on the window itself).
    std::function<void(std::optional<WindowId> window, const QString& dialog)> onHelpKey;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double MaxZoom() const;
    void Refresh();
    void RefreshSoon();
    bool refreshDue_ = false;
    QWidget* top_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    QWidget* background_ = nullptr;
    struct Registration {
        QString objectName;
        Factory factory;
    };
    std::map<WindowId, Registration> factories_;
    std::map<WindowId, QPointer<Panel>> loaded_;
    QString geometryFile_;
};

}  // namespace qv
