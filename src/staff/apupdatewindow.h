#pragma once
// The appointment-date correction "First Appointment Date Update" (form
// ApUpdate). What it does is AppointmentLogic's.
#include "staff/apupdate.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hv::staff {

class AppointmentWindow : public QWidget {
    Q_OBJECT
public:
    explicit AppointmentWindow(QWidget *parent = nullptr);

    AppointmentLogic &logic() { return logic_; }

    AppointmentForm form() const;
    void showForm(const AppointmentForm &form);

    // Enter in the account-number box.
    void accountEntered();
    // The office box left (or Enter in it): the office of its name.
    void officeNameLeft();
    // The staff list for the office and the name box, its first item shown.
    void loadStaff();
    // A row of the staff list chosen.
    void personChosen(int row);
    void saveClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();

    AppointmentLogic logic_;
    QLineEdit *txtSearch_ = nullptr, *txtSchoolS_ = nullptr, *txtTeacher_ = nullptr, *txtApDate_ = nullptr,
              *txtTcode_ = nullptr, *txtQuali_ = nullptr, *txtLevel_ = nullptr;
    QListWidget *lstSchoolS_ = nullptr, *list1_ = nullptr;
    QPushButton *cmdUpdate_ = nullptr;
};

QWidget *openAppointmentUpdate(QWidget *parent);

} // namespace hv::staff
