#pragma once
// The window "Nikasa Deduction Form" (object name and action "Deduction"): a thin
// window over a DeductionSheet. The clerk picks the local level (or all), the
// level, instalment, release date and heading, lists the release rows ("Sho&w"),
// types advances and berujus through the kit's number editor and writes them
// ("&Update").
//
//   auto *w = hv::release::DeductionWindow::open(frameArea);   // maximised child
#include "release/deductions.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;

namespace hv {
class GridNumberEditor;
class PayGridView;
class TypeAheadBox;
} // namespace hv

namespace hv::release {

class DeductionModel;

class DeductionWindow : public QWidget {
    Q_OBJECT
public:
    explicit DeductionWindow(QWidget *parent = nullptr);
    ~DeductionWindow() override;

    static DeductionWindow *open(QWidget *parent);

    DeductionSheet &sheet() { return sheet_; }
    DeductionFilter filter() const;

    void CmdShow_Click();
    void CmdUpdate_Click();
    void runSearch();
    void exportGrid();
    // Opens the editor over the current cell for a key code (gridEditNumber).
    void gridEditNumber(int keyCode);

    QMenuBar *menuBar = nullptr;
    QMenu *MnuData = nullptr;
    QAction *MnuExport = nullptr;
    QCheckBox *ChRC = nullptr;
    QLineEdit *TxtSource = nullptr;
    QListWidget *LstSource = nullptr;
    QLabel *LblRid = nullptr;
    QComboBox *TxtLevel = nullptr, *TxtStatus = nullptr, *LstDate = nullptr, *TxtHeading = nullptr;
    QPushButton *CmdShow = nullptr, *CmdUpdate = nullptr;
    PayGridView *MSFlexGrid1 = nullptr;
    GridNumberEditor *txtNumber = nullptr;
    QLineEdit *TxtSearch = nullptr, *TxtAmount = nullptr;
    QLabel *Lblcount = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    void wire();
    void loadLists();
    void editorKey(int key);
    void refreshTotal();
    void rowTouched(int row);

    DeductionSheet sheet_;
    DeductionModel *model_ = nullptr;
    TypeAheadBox *sourceTypeAhead_ = nullptr;
    bool closing_ = false;
};

} // namespace hv::release
