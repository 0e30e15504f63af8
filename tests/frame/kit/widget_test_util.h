#pragma once
// Small helpers for widget tests on the offscreen platform.
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QProgressBar>
#include <QWidget>
#include <algorithm>

namespace hv::test {

// Shows a window and makes it the active one, so focus changes happen.
inline void activate(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
}

// Delivers posted work (queued focus moves, closes, select-all).
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A key typed into a widget, through the application (so key previews see it).
inline void press(QWidget *w, int key, const QString &text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &e);
}

// Types each character of text as a key.
inline void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        int key = c.toUpper().unicode();
        if (c == QLatin1Char('\b'))
            key = Qt::Key_Backspace;
        press(w, key, QString(c));
    }
}

// Watches a progress bar through a run: the values it took and whether it was
// shown at each of them.
struct ProgressWatch {
    explicit ProgressWatch(QProgressBar *bar) : bar(bar)
    {
        // Tied to the watch: the bar may outlive it.
        QObject::connect(bar, &QProgressBar::valueChanged, &guard, [this](int v) {
            values << v;
            alwaysShown = alwaysShown && this->bar->isVisible();
        });
    }
    // Its last run moved up to its maximum, it was shown while it moved and is hidden now.
    bool ranToTheEnd() const
    {
        qsizetype start = 0;
        for (qsizetype i = 1; i < values.size(); ++i)
            if (values.at(i) < values.at(i - 1))
                start = i;
        return !values.isEmpty() && values.last() == bar->maximum() && alwaysShown && !bar->isVisible() &&
               std::is_sorted(values.begin() + start, values.end());
    }
    QProgressBar *bar;
    QList<int> values;
    bool alwaysShown = true;
    QObject guard;
};

} // namespace hv::test
