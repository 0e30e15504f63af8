#pragma once
// The personal-details window "Personal Information" (form PInfo): one staff
// member's personal columns, subjects and photo, and the personal data sheet.
// What it does is PersonalInfoLogic's.
#include "staff/personalinfo.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hv {
class ReportJob;
}

namespace hv::staff {

class PersonalInfoWindow : public QWidget {
    Q_OBJECT
    // Adding or editing a record (asked before the window is closed under it).
    Q_PROPERTY(bool entering READ entering)
public:
    bool entering() const;
    explicit PersonalInfoWindow(QWidget *parent = nullptr);

    PersonalInfoLogic &logic() { return logic_; }

    PersonalForm form() const;
    void showForm(const PersonalForm &form);

    // The staff list for the search text, as typing it does.
    void search(const QString &text);
    // The staff member of a list row (as a click on it).
    void personChosen(int row);
    void editClicked();
    void updateClicked();
    void assignSubject(int row);
    void removeSubject(int row);
    // A double click on the photo: a file chosen through the picker.
    void photoDoubleClicked();
    // The picker (tests replace the file dialog); it gives a path or "".
    void setPhotoPicker(std::function<QString()> picker) { picker_ = std::move(picker); }

    // BioData of the chosen staff member (nothing, with its message, without a
    // row) and the blank form BioDataB.
    std::unique_ptr<ReportJob> makeDataSheet();
    static std::unique_ptr<ReportJob> makeBlankForm();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void refresh();
    void showPhoto();

    PersonalInfoLogic logic_;
    std::function<QString()> picker_;

    QLineEdit *txtTCode_ = nullptr, *txtAddress_ = nullptr, *txtPhone_ = nullptr, *txtGfather_ = nullptr,
              *txtFather_ = nullptr, *txtMother_ = nullptr, *txtDOB_ = nullptr, *txtAppdate_ = nullptr,
              *txtLicense_ = nullptr, *txtRemarks_ = nullptr, *txtSelSub_ = nullptr, *txtSearch_ = nullptr;
    QComboBox *txtSex_ = nullptr, *txtLevel_ = nullptr;
    QListWidget *lstSubjects_ = nullptr, *lstSubjectSelected_ = nullptr, *lstTeacher_ = nullptr;
    QLabel *image1_ = nullptr;
    QPushButton *cmdEdit_ = nullptr, *cmdUpdate_ = nullptr, *cmdPrint_ = nullptr;
};

QWidget *openPersonalInfo(QWidget *parent);

} // namespace hv::staff
