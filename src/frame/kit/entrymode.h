#pragma once
// The browse / add / edit state of a data-entry window, carried by the captions
// of its buttons: "&Add" and "&Edit" turn into "&Cancel" while a record is
// entered, the save button reads "&Save" after Add and "&Update" after Edit.
// Fields are locked (or, for windows that leave them open, saving is disabled)
// while browsing. F5 saves and F6 adds while those buttons are enabled; F3 and
// Esc close the window (windows without function keys pass Keys() and keep Esc).
//
//   mode_ = new hv::EntryMode(this, ui.cmdNew, ui.CmdEdit, ui.CmdSave, {ui.TxtName, ui.TxtAddress});
//   mode_->mayAdd = [] { return checkAddRight(); };          // shows its own refusal
//   mode_->startedAdding = [this] { clearFields(); proposeKey(); ui.TxtName->setFocus(); };
//   mode_->save = [this] { if (saveRecord()) mode_->saved(); };
//   ... a row clicked: mode_->setEditEnabled(key != 0);
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAbstractButton;
class QWidget;

namespace hv {

inline const QString CaptionAdd = QStringLiteral("&Add");
inline const QString CaptionEdit = QStringLiteral("&Edit");
inline const QString CaptionCancel = QStringLiteral("&Cancel");
inline const QString CaptionSave = QStringLiteral("&Save");
inline const QString CaptionUpdate = QStringLiteral("&Update");

class EntryMode : public QObject {
    Q_OBJECT
public:
    enum class Mode { Browsing, Adding, Editing };
    enum class Fields {
        LockedWhileBrowsing, // the usual register window
        AlwaysOpen,          // fields stay open; only saving is disabled while browsing
    };
    // The function keys bound to the window; a key left out stays unbound.
    enum class Key {
        Save = 0x1,  // F5: the save button, while it is enabled
        Add = 0x2,   // F6: the Add button, while it is enabled
        Close = 0x4, // F3: closes the window, like Esc
    };
    Q_DECLARE_FLAGS(Keys, Key)
    static constexpr Keys AllKeys = Keys(Key::Save) | Key::Add | Key::Close;

    // Sets the browsing state (captions, save and Edit disabled, fields locked),
    // connects the three buttons and installs the window keys (FormKeys) of keys.
    EntryMode(QWidget *form, QAbstractButton *addButton, QAbstractButton *editButton, QAbstractButton *saveButton,
              QList<QWidget *> fields, Fields style = Fields::LockedWhileBrowsing, Keys keys = AllKeys);

    // Read from the captions, as the window shows it.
    Mode mode() const;
    bool browsing() const { return mode() == Mode::Browsing; }
    bool adding() const { return mode() == Mode::Adding; }
    bool editing() const { return mode() == Mode::Editing; }
    // The save button's caption now: the audit row's Action.
    QString saveCaption() const;

    // The window's own steps. Checks return false to stop (after their message).
    std::function<bool()> mayAdd;
    std::function<bool()> mayEdit;
    std::function<void()> startedAdding;  // after the switch: empty fields, propose the key, focus
    std::function<void()> startedEditing; // after the switch: focus
    std::function<void()> cancelled;      // after either cancel (fields keep what was typed)
    std::function<void()> save;           // the save button and F5; call saved() on success

    // The Add button and F6: check, then start adding or (on "&Cancel") cancel it.
    // The button is enabled as "&Cancel" however adding started.
    void add();
    // The Edit button, menu item or double-click: check, then start editing or cancel
    // it. The button is enabled as "&Cancel" even when editing started from a menu
    // while it was disabled.
    void edit();
    // After a successful save: browsing again; the Edit button keeps its state, the
    // save button reads "&Save" (or keeps its caption, see setKeepSaveCaption).
    void saved();
    // Back to browsing as at opening (Edit disabled, the save button "&Save").
    void reset();
    // Windows whose save button keeps its last caption ("&Update") after a save.
    void setKeepSaveCaption(bool on) { keepSaveCaption_ = on; }
    // Enables the Edit button (a row selected) or disables it.
    void setEditEnabled(bool on);

    void setFields(QList<QWidget *> fields) { fields_ = std::move(fields); }

private:
    void lockFields(bool locked);
    void toBrowsing();

    QWidget *form_;
    QPointer<QAbstractButton> add_, edit_, save_;
    QList<QWidget *> fields_;
    Fields style_;
    bool keepSaveCaption_ = false;
};

// Whether a window is in the middle of adding or editing a record: one of its
// EntryModes is, or the window says so through its "entering" property (windows
// that keep their mode elsewhere declare it).
bool isEntering(const QWidget *window);

} // namespace hv

Q_DECLARE_OPERATORS_FOR_FLAGS(hv::EntryMode::Keys)
