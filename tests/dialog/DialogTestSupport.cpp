/*
 * Creates one QApplication for the whole test program on first need, and gives each dialog test a
 * newly made message form, freeing it again afterwards. Arrange and VisibleButtons read what the
 * form has laid out without ever showing it.
 */
#include "DialogTestSupport.h"

#include <QApplication>

#include "common/ui/TModalDialogDriver.h"

#include <algorithm>
#include <vector>

namespace qv::test {

void EnsureQtApplication() {
    if (QApplication::instance()) return;
    // QApplication keeps references to argc and argv for its whole life, so they are static and
    // outlive this call.
    static int argc = 1;
    static char name[] = "test_dialog";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

void DialogTest::SetUp() {
    FreeMessageDlgForm();
    EnsureMessageDlgForm();
}

void DialogTest::TearDown() {
    TModalDialogDriver::CancelPending();
    FreeMessageDlgForm();
}

void DialogTest::Arrange(const QString& msg, TMessageButtons buttons) {
    Form().SetMessage(msg);
    Form().SetButtons(buttons);
}

QStringList DialogTest::VisibleButtons() {
    std::vector<QPushButton*> shown;
    for (QPushButton* b : Form().Buttons())
        if (b->isVisibleTo(&Form())) shown.push_back(b);
    // Sorting by x gives left-to-right order whatever order Buttons() holds them in.
    std::sort(shown.begin(), shown.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList names;
    for (QPushButton* b : shown) names << b->objectName();
    return names;
}

}  // namespace qv::test
