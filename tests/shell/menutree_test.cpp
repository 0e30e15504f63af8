// The menu table is well formed: menus hold their entries, names are unique,
// every shortcut is a real key and used once.
#include "shell/menutree.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QSet>

using namespace hv;

// Walks the flat table in order. Nesting shows only in each entry's depth, so every check compares
// neighbouring rows.
TEST(MenuTree, EveryMenuHoldsItsEntriesOneLevelDeeper)
{
    const QList<MenuEntry> &t = menuTree();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.first().kind, MenuEntry::Menu);
    EXPECT_EQ(t.first().depth, 0);
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].depth == 0) {
            EXPECT_EQ(t[i].kind, MenuEntry::Menu) << "only menus stand in the menu bar: " << i;
        }
        if (i > 0) {
            // Depth may grow by one only straight after a menu. After an item or a separator it
            // stays level or drops by any number of levels, as when several nested menus end
            // together.
            EXPECT_LE(t[i].depth, t[i - 1].depth + (t[i - 1].kind == MenuEntry::Menu ? 1 : 0))
                << "entry " << i << " skips a level";
        }
        if (t[i].kind == MenuEntry::Menu) {
            // An assert, because the next line reads entry i + 1, which does not exist when a menu
            // is the last row.
            ASSERT_LT(i + 1, t.size());
            EXPECT_EQ(t[i + 1].depth, t[i].depth + 1) << "empty menu " << t[i].caption.toStdString();
        }
        if (t[i].kind == MenuEntry::Separator) {
            // Never first or last in its menu.
            EXPECT_FALSE(t[i - 1].kind == MenuEntry::Menu && t[i - 1].depth == t[i].depth - 1) << "separator opens a menu at " << i;
            ASSERT_LT(i + 1, t.size());
            EXPECT_EQ(t[i + 1].depth, t[i].depth) << "separator closes a menu at " << i;
        }
    }
}

TEST(MenuTree, NamesUniqueAndShortcutsValidAndUnique)
{
    QSet<QString> names;
    QSet<QString> keys;
    for (const MenuEntry &e : menuTree()) {
        if (e.kind == MenuEntry::Separator)
            continue;
        EXPECT_FALSE(e.objectName.isEmpty());
        EXPECT_FALSE(names.contains(e.objectName)) << e.objectName.toStdString();
        names.insert(e.objectName);
        EXPECT_NE(findMenuEntry(e.objectName), nullptr);
        if (e.shortcut.isEmpty())
            continue;
        const QKeySequence k(e.shortcut, QKeySequence::PortableText);
        // A chord of two strokes would count 2, and text that gives no key would count 0.
        EXPECT_EQ(k.count(), 1) << e.shortcut.toStdString();
        EXPECT_NE(k[0].key(), Qt::Key_unknown) << e.shortcut.toStdString();
        // Writing the parsed key back out gives one spelling per key, so "ctrl+q" and "Ctrl+Q"
        // would be caught as the same shortcut.
        const QString canonical = k.toString(QKeySequence::PortableText);
        EXPECT_FALSE(keys.contains(canonical)) << "shortcut used twice: " << canonical.toStdString();
        keys.insert(canonical);
    }
    EXPECT_EQ(findMenuEntry(QStringLiteral("NoSuchItem")), nullptr);
}

TEST(MenuTree, PathJoinsTheCaptionsFromTheBar)
{
    const QList<MenuEntry> &t = menuTree();
    // The row is looked up by name, so entries can be added above it. The -1 survives only if the
    // name is missing.
    int query = -1;
    for (int i = 0; i < t.size(); ++i)
        if (t[i].objectName == QStringLiteral("MnuQuery"))
            query = i;
    ASSERT_GE(query, 0);
    EXPECT_EQ(menuPath(query), QStringLiteral("Window > Reports > Forecast Reports > Reports by Query"));
    EXPECT_EQ(menuPath(0), QStringLiteral("Window"));
    EXPECT_EQ(menuPath(-1), QString());
}
