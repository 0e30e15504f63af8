#pragma once
// Grade setting by hand "Grade Setup" (form OpeningBal): a fixed dialog kept
// above the other windows. What it does is GradeSetup's.
#include "staff/gradesetup.h"

#include "frame/kit/wholeread.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace hv::staff {

class GradeSetupWindow : public QWidget {
    Q_OBJECT
public:
    explicit GradeSetupWindow(QWidget *parent = nullptr);

    // The filter of the window's controls.
    GradeSetupFilter filter() const;
    // The staff list for the filter.
    void loadTeacher();
    // The office filter's text looked up (its office, or none) and the list run again.
    void officeFilterLeft();
    // The office filter refilled by name or account number.
    void loadSchool();
    // A row of the staff list picked.
    void personChosen(int row);
    void updateClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    GradeSetupFields fields() const;

    int office_ = 0; // LblCbSID
    int chosen_ = 0; // LblCusNo
    WholeRead whole_; // the chosen person's boxes were filled
    QComboBox *txtType_ = nullptr, *cbSchool_ = nullptr;
    QCheckBox *chNotSchool_ = nullptr, *chSearch_ = nullptr;
    QRadioButton *opAll_ = nullptr, *opPermanent_ = nullptr, *opTemporary_ = nullptr, *opRelief_ = nullptr;
    QListWidget *lstName_ = nullptr, *lstSchool_ = nullptr;
    QLabel *lblRecord_ = nullptr, *lblSID_ = nullptr;
    QLineEdit *txtSearch_ = nullptr, *txtSchool_ = nullptr, *txtLevel_ = nullptr, *txtDate_ = nullptr,
              *txtVal_ = nullptr;
    QPushButton *cmdUpdate_ = nullptr;
};

QWidget *openGradeSetup(QWidget *parent);

} // namespace hv::staff
