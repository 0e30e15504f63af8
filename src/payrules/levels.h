#pragma once
// Post levels (table TLevel) and the model of the pay-rules window's first tab.
#include "payrules/payrules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace hv::payrules {

struct PostLevel {
    int sn = 0;
    QString name;
    QString group;          // a PostGroups code; "" when none was chosen
    bool autoC = false;     // "Auto Calculation"
    bool darbandi = false;  // counts among sanctioned posts
    double rAll = 0;        // monthly remote-area allowance
    double forLocal = 0;    // percent of rAll paid to staff local to the remote office
};

// Every post level in SN order.
QList<PostLevel> readLevels();
// One post level; a Null group reads as DefaultPostGroup, Null amounts as 0.
std::optional<PostLevel> readLevel(int sn);

// Inserts a post level under the next key and appends its audit row, as one
// unit; returns the key. level.sn is ignored.
int insertLevel(const PostLevel &level);
// Rewrites the row level.sn and appends its audit row, as one unit.
void updateLevel(const PostLevel &level);
// Removes a post level with its new and old scale rows and appends the audit
// row, as one unit (left behind, the scale rows would pass to the next level
// added, which takes the same key).
void deleteLevel(int sn);

// Tab "post levels" of the pay-rules window: what it shows and what its list
// (LstLevel) and buttons do; the key label is LblSN1.
class LevelTab final : public KeepingTab {
public:
    LevelTab();

    // The fields.
    QString name;
    QString group;       // "" until a group is picked or a post level shown
    bool autoC = false;
    bool darbandi = false;
    QString rAllText;
    QString forLocalText;

    // Runs after every reload of the list with its items (the scale tabs' lists).
    std::function<void(const QStringList &)> levelsLoaded;

    // LoadLevel: refills the list (and, through levelsLoaded, the scale tabs' lists).
    void loadLevels();
    // LoadLevelV: shows the post level; with no such row the fields stay.
    void showLevel(int sn);

    // The two amount boxes left: their text rewritten "0.00".
    void leaveRAll() { rAllText = amountBoxText(rAllText); }
    void leaveForLocal() { forLocalText = amountBoxText(forLocalText); }

private:
    PostLevel fields() const;

    void showChosen(int chosenKey, const QString &) override { showLevel(chosenKey); }
    bool mayDelete() override;
    int insertShown() override { return insertLevel(fields()); }
    void updateShown() override { updateLevel(fields()); }
    void deleteShown() override { deleteLevel(key); }
    void reload() override { loadLevels(); }
};

} // namespace hv::payrules
