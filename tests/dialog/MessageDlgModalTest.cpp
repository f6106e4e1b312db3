// MessageDlgW shown modally, answered from inside its modal loop by the driver.
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include "DialogTestSupport.h"
#include "common/ui/TModalDialogDriver.h"

namespace qv::test {
namespace {

using Driver = TModalDialogDriver;

TEST_F(DialogTest, EveryButtonClosesWithItsResult) {
    const struct {
        const char* Name;
        TMessageResult Result;
    } rows[] = {{"btnYes", mrYes},     {"btnNo", mrNo},         {"btnOk", mrOk},   {"btnCancel", mrCancel},
                {"btnAbort", mrAbort}, {"btnRetry", mrRetry},   {"btnIgnore", mrIgnore}, {"btnAll", mrAll},
                {"btnNoToAll", mrNoToAll}, {"btnYesToAll", mrYesToAll}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // The driver is armed before MessageDlgW runs and presses the named button inside the
        // modal loop. Its outcome is read only after the call returns.
        auto outcome = Driver::PressButton(row.Name);
        // kEveryButton shows all ten buttons, so each row's button can be pressed.
        EXPECT_EQ(MessageDlgW("Which one?", mtConfirmation, kEveryButton, "Question"), row.Result);
        EXPECT_TRUE(outcome->Pressed);
        EXPECT_FALSE(outcome->Forced);
    }
}

TEST_F(DialogTest, OkGivesOneWhenPressedAndTwoWhenTheWindowIsClosed) {
    auto pressed = Driver::PressButton("btnOk");
    EXPECT_EQ(MessageDlgW("Done.", mtInformation, mbOK, "Information"), mrOk);
    EXPECT_TRUE(pressed->Pressed);

    auto closed = Driver::CloseWindow();
    // Closing the window gives mrCancel even though Cancel is not among the buttons.
    EXPECT_EQ(MessageDlgW("Done.", mtInformation, mbOK, "Information"), mrCancel);
    EXPECT_TRUE(closed->Seen);
    // After closing, the shared form is hidden again.
    EXPECT_FALSE(frmqvMessageDlgFormW->isVisible());
}

TEST_F(DialogTest, ShownWindowCarriesTitleMessageAndFocusOnTheDefaultButton) {
    struct TCase {
        TMessageButtons Buttons;
        const char* Default;
    };
    // OK comes before Cancel in placement but after it in tab order.
    for (const TCase& c : {TCase{mbYes | mbNo | mbCancel, "btnYes"}, TCase{mbOK | mbCancel, "btnOk"},
                           TCase{mbNoToAll | mbAll, "btnAll"}}) {
        SCOPED_TRACE(c.Buttons.Bits());
        QString title, text, focused;
        bool modal = false;
        // The callback runs while the window is shown, so it reads title, text, focus and modality
        // before the driver closes it.
        Driver::CloseWindow([&](QWidget& w) {
            title = w.windowTitle();
            text = w.findChild<QLabel*>("lblMessageText")->text();
            focused = w.focusWidget() ? w.focusWidget()->objectName() : QString();
            modal = w.isModal();
        });
        MessageDlgW("Save the changes?", mtConfirmation, c.Buttons, QString::fromUtf8("確認"));
        EXPECT_EQ(title, QString::fromUtf8("確認"));
        EXPECT_EQ(text, "Save the changes?");
        EXPECT_EQ(focused, c.Default);
        EXPECT_TRUE(modal);
    }
}

TEST_F(DialogTest, EscapeDoesNothingAndEnterPressesTheDefaultButton) {
    bool openAfterEscape = false;
    auto outcome = Driver::CloseWindow([&](QWidget& w) {
        // Escape goes both to the focused button and to the window. Neither closes it, and Return
        // on the focused default then answers mrYes.
        QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
        QTest::keyClick(&w, Qt::Key_Escape);
        openAfterEscape = w.isVisible();
        QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(MessageDlgW("Overwrite?", mtConfirmation, kOverwriteButtons, "Question"), mrYes);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(outcome->Seen);
}

TEST_F(DialogTest, ReplacedCaptionsStayForLaterCallsAndTheOthersKeepTheForms) {
    const std::pair<QPushButton*, QString> replaced[] = {
        {Form().btnYes, "&Yes"}, {Form().btnNo, "&No"}, {Form().btnCancel, "Cancel"},
        {Form().btnNoToAll, "N&o to all"}, {Form().btnYesToAll, "Yes to &all"}};
    // The captions are set on the form this test got from SetUp, before any call, so they must
    // survive every MessageDlgW below.
    for (const auto& [button, caption] : replaced) button->setText(caption);

    for (TMessageButtons buttons : {kOverwriteButtons, kEveryButton, TMessageButtons(mbOK)}) {
        SCOPED_TRACE(buttons.Bits());
        QStringList shown;
        Driver::CloseWindow([&](QWidget& w) {
            for (QPushButton* b : w.findChildren<QPushButton*>())
                if (b->isVisible()) shown << b->objectName() + "=" + b->text();
        });
        MessageDlgW("Overwrite?", mtConfirmation, buttons, "Question");
        for (const auto& [button, caption] : replaced) {
            // Whether the button belongs to this set is read from the form after the call. Its
            // replaced caption must have been shown exactly when it was.
            const bool wanted = button->isVisibleTo(&Form());
            EXPECT_EQ(shown.contains(button->objectName() + "=" + caption), wanted) << button->objectName().toStdString();
        }
    }
    for (const auto& [button, caption] : replaced) EXPECT_EQ(button->text(), caption);
    // The buttons that were not replaced keep the captions the form starts with.
    EXPECT_EQ(Form().btnOk->text(), "OK");
    EXPECT_EQ(Form().btnAbort->text(), QString::fromUtf8("中止(&A)"));
    EXPECT_EQ(Form().btnRetry->text(), QString::fromUtf8("再試行(&R)"));
    EXPECT_EQ(Form().btnIgnore->text(), QString::fromUtf8("無視(&I)"));
    EXPECT_EQ(Form().btnAll->text(), QString::fromUtf8("すべて(&A)"));
}

TEST_F(DialogTest, MessageAskedWhileOneIsShownGetsAWindowOfItsOwn) {
    // The replaced caption is expected to carry over to the second window as well.
    Form().btnOk->setText("Fine");
    int inner = -1;
    bool ownWindow = false, outerKept = false;
    QString innerCaption;
    // The outer press waits until the inner dialog, opened from within the outer modal loop, has
    // been answered.
    Driver::PressButton("btnNo", [&](QWidget& outer) {
        Driver::PressButton("btnOk", [&](QWidget& w) {
            ownWindow = &w != &outer;
            innerCaption = w.findChild<QPushButton*>("btnOk")->text();
        });
        inner = MessageDlgW("Inner", mtError, mbOK, "Error");
        // After the inner dialog returns, the outer one must still be shown with its own message.
        outerKept = outer.isVisible() && outer.findChild<QLabel*>("lblMessageText")->text() == "Outer";
    });
    EXPECT_EQ(MessageDlgW("Outer", mtConfirmation, mbYes | mbNo, "Question"), mrNo);
    EXPECT_EQ(inner, mrOk);
    EXPECT_TRUE(ownWindow);
    EXPECT_TRUE(outerKept);
    EXPECT_EQ(innerCaption, "Fine");
}

TEST_F(DialogTest, WindowIsCentredOverTheMainWindowOrTheScreen) {
    // Opens one dialog and returns the frame it had while shown.
    const auto shownFrame = [] {
        QRect frame;
        Driver::CloseWindow([&](QWidget& w) { frame = w.frameGeometry(); });
        MessageDlgW("Centred", mtInformation, mbOK, "Information");
        return frame;
    };
    // With no other window open, the dialog centres on the screen's available area, within one
    // pixel for rounding.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect frame = shownFrame();
    EXPECT_NEAR(frame.center().x(), screen.center().x(), 1);
    EXPECT_NEAR(frame.center().y(), screen.center().y(), 1);

    // A plain window counts as the main window; a QMainWindow is preferred to it.
    QWidget window;
    // The window is offset from the screen's centre, so centring on it can be told apart from
    // centring on the screen.
    window.setGeometry(screen.x() + 300, screen.y() + 250, 300, 200);
    window.show();
    frame = shownFrame();
    EXPECT_NEAR(frame.center().x(), window.frameGeometry().center().x(), 1);
    EXPECT_NEAR(frame.center().y(), window.frameGeometry().center().y(), 1);

    QMainWindow main;
    main.setGeometry(screen.x() + 40, screen.y() + 60, 520, 400);
    main.show();
    frame = shownFrame();
    EXPECT_NEAR(frame.center().x(), main.frameGeometry().center().x(), 1);
    EXPECT_NEAR(frame.center().y(), main.frameGeometry().center().y(), 1);
}

// VisibleButtons is the number of buttons expected to be shown.
struct TBadInput {
    const char* What;
    QString Msg;
    QString Title;
    TMessageButtons Buttons;
    int VisibleButtons;
};

TEST_F(DialogTest, BadInputStillOpensFittingTheScreenAndClosesWithTwo) {
    // Expected counts: bits 10 to 15 alone show no button, and every bit shows all ten.
    const TBadInput cases[] = {
        {"several thousand characters in one word", QString("x").repeated(8000), "Title", mbOK, 1},
        {"several thousand characters of words", QString("word ").repeated(2000), "Title", mbYes | mbNo | mbCancel, 3},
        {"thousands of lines", QString("line\r\n").repeated(5000), "Title", kOverwriteButtons, 5},
        {"thousands of long lines", QString(QString("word ").repeated(60) + "\n").repeated(2000), "T", mbOK, 1},
        {"empty message", "", "Title", mbOK, 1},
        {"empty title", "Message", "", mbOK, 1},
        {"no buttons", "Message", "Title", TMessageButtons(), 0},
        {"bits 10 to 15 only", "Message", "Title", TMessageButtons::FromBits(0xFC00), 0},
        {"every bit", "Message", "Title", TMessageButtons::FromBits(0xFFFF), 10},
    };
    for (const TBadInput& c : cases) {
        SCOPED_TRACE(c.What);
        QRect frame, client, panel, available;
        int visible = -1;
        auto outcome = Driver::CloseWindow([&](QWidget& w) {
            frame = w.frameGeometry();
            client = w.rect();
            panel = w.findChild<QWidget*>("pnlButtons")->geometry();
            available = w.screen()->availableGeometry();
            visible = 0;
            for (QPushButton* b : w.findChildren<QPushButton*>()) visible += b->isVisible();
        });
        // Every case is closed through the window, so each one answers mrCancel, with or without
        // buttons.
        EXPECT_EQ(MessageDlgW(c.Msg, mtError, c.Buttons, c.Title), mrCancel);
        ASSERT_TRUE(outcome->Seen);
        EXPECT_FALSE(outcome->Forced);
        // However large the message, the whole frame must fit inside the screen's available area.
        EXPECT_TRUE(available.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                               << frame.height();
        // The 200-pixel minimum width yields to a screen narrower than that.
        EXPECT_GE(client.width(), std::min(200, available.width()));
        EXPECT_GE(client.height(), 123);
        EXPECT_EQ(visible, c.VisibleButtons);
        // Even in a capped window the panel keeps its 11-pixel margin to the bottom.
        EXPECT_EQ(client.bottom() - panel.bottom(), 11) << "the buttons stay in the window";
        EXPECT_GE(panel.left(), 0);
    }
    // A capped window does not stay capped: the next message is sized by its own rules.
    Driver::CloseWindow();
    MessageDlgW("x", mtInformation, mbOK, "Information");
    // 200 x 123 is the smallest size, as for any one-line message with OK alone.
    EXPECT_EQ(Form().size(), QSize(200, 123));
}

}  // namespace
}  // namespace qv::test
