// The window model: one top-level window of the main geometry holds the program's main
// windows as panels. A panel is not loaded, loaded and hidden, or loaded and shown; showing a
// panel that is not loaded creates it (its constructor is its load handler), unloading deletes it.
// Behind them stands the plain blue background panel `bakgnd`. The top-level window's title is
// the caption of the panel on show.
#pragma once

#include <QHash>
#include <QPointer>
#include <QStackedLayout>
#include <QString>
#include <QWidget>
#include <functional>

namespace qv {

// Twips to logical pixels (15 twips a pixel).
constexpr int Tw(int twips) { return (twips + 7) / 15; }

class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
signals:
    void CaptionChanged(const QString& caption);

private:
    QString caption_;
};

class WindowModel : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<Panel*()>;

    WindowModel();
    ~WindowModel() override;

    void Register(const QString& name, Factory factory);
    bool IsRegistered(const QString& name) const { return factories_.contains(name); }
    // Loads the panel when needed and puts it on show.
    Panel* Show(const QString& name);
    void Hide(const QString& name);
    void Unload(const QString& name);
    Panel* Loaded(const QString& name) const;
    Panel* Current() const;
    // The top-level window (main geometry, fixed size).
    QWidget* TopLevel() const { return top_; }
    // Called when the window manager closes the top-level window; return false to keep it open.
    std::function<bool()> onCloseRequest;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    QWidget* top_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    QWidget* background_ = nullptr;
    QHash<QString, Factory> factories_;
    QHash<QString, QPointer<Panel>> loaded_;
};

}  // namespace qv
