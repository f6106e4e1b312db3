/*
 * Builds and runs the Qt message dialog. The constructor makes the picture label, the message
 * label and a panel of ten hidden buttons, then loads the pictures. SetMessage and SetButtons each
 * rerun ArrangeControls, which passes the button bits and the cached text measure to the shared
 * TMessageDlgLayout and applies the arrangement it returns. Showing the window fits it to the
 * screen, centres it over the main window and gives the default button the focus. Rendered
 * pictures are kept in FPictures per kind and window colour, and the text measure is kept in
 * FMeasure until the message or the font changes.
 */
#include "common/ui/TfrmqvMessageDlgFormW.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <QWindow>
#include <QtMath>

#include <algorithm>

#include "icon/IconDrawing.h"
#include "icon/TQVIcon.h"
#include "platform/bitmap/TDIBitmap.h"
#include "platform/qt/TQImageSurface.h"
#include "platform/res/ResId.h"
#include "platform/res/TModuleResources.h"

namespace qv {
namespace {

// The form as laid out; widgets take device-independent pixels.
const TMessageDlgLayout kLayout(96);

// Keeps a 64-bit size within 0..QWIDGETSIZE_MAX so it fits an int and any widget size; a negative
// value gives 0.
int ClampToInt(long long value) {
    return int(std::clamp<long long>(value, 0, QWIDGETSIZE_MAX));
}

// The lines of a message as its line breaks (CR LF, lone CR, lone LF) split it; a final break
// starts no further line and the empty message has none.
QStringList MessageLines(const QString& msg) {
    QString text = msg;
    // CR LF is folded first so that it counts as one break and not two: "a\r\n\r\nb\n" becomes
    // "a\n\nb\n", and after the chop it splits into "a", "" and "b". A lone "\n" chops to "" and
    // gives one empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty()) return {};
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// The window a message is centred over: the program's main window (a QMainWindow, else a plain
// window), else any other visible window that is not a message dialog itself.
QWidget* FindMainWindow() {
    QWidget* best = nullptr;
    int bestRank = 0;
    // The rank is 3 for a QMainWindow, 2 for another plain window and 1 for a dialog, and the
    // comparison is strict, so the first window of the highest rank wins. Tool windows, popups and
    // other message dialogs are never chosen.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || qobject_cast<TfrmqvMessageDlgFormW*>(w)) continue;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog) continue;
        const int rank = qobject_cast<QMainWindow*>(w) ? 3 : type == Qt::Window ? 2 : 1;
        if (rank > bestRank) {
            best = w;
            bestRank = rank;
        }
    }
    return best;
}

}  // namespace

TfrmqvMessageDlgFormW::TfrmqvMessageDlgFormW(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmqvMessageDlgFormW"));
    // The font is set before CreateControls because the children inherit it, and the first label
    // height is read from its metrics.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    setFont(font);
    setBackgroundRole(QPalette::Window);
    CreateControls();
    // This is the size before any message; ArrangeControls replaces it.
    setFixedSize(kLayout.ClientWidth(), kLayout.ClientHeight());
    // LoadIcons can throw, and then the constructor fails and no dialog exists.
    LoadIcons();
    FDefaultIndex = 0;
}

TfrmqvMessageDlgFormW::~TfrmqvMessageDlgFormW() = default;

void TfrmqvMessageDlgFormW::CreateControls() {
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(kLayout.IconLeft(), kLayout.IconTop(), kLayout.IconSize(), kLayout.IconSize());
    imgIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgIcon->setScaledContents(false);

    lblMessageText = new QLabel(this);
    lblMessageText->setObjectName(QStringLiteral("lblMessageText"));
    lblMessageText->setTextFormat(Qt::PlainText);
    lblMessageText->setWordWrap(true);
    lblMessageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label starts one line high; SetMessage resizes it to the wrapped text.
    lblMessageText->setGeometry(kLayout.LabelLeft(), kLayout.LabelTop(), kLayout.LabelWidth(),
                                lblMessageText->fontMetrics().height());

    // Opaque and above the label, so a message taller than its window never runs under the buttons.
    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    pnlButtons->setAutoFillBackground(true);
    // The panel starts 0 wide. PlaceButtonPanel gives it its real place and width once buttons are
    // shown.
    pnlButtons->setGeometry(9, kLayout.PanelTop(kLayout.ClientHeight()), 0, kLayout.ButtonHeight());

    // The panel must exist first, because CreateButton makes each button its child.
    for (int i = 0; i < kButtonCount; ++i) FButtonList[i] = CreateButton(i);
    // The named pointers follow the order of kMessageDlgButtons, from index 0 (Yes) to index 9
    // (Yes to all).
    btnYes = FButtonList[0];
    btnNo = FButtonList[1];
    btnOk = FButtonList[2];
    btnCancel = FButtonList[3];
    btnAbort = FButtonList[4];
    btnRetry = FButtonList[5];
    btnIgnore = FButtonList[6];
    btnAll = FButtonList[7];
    btnNoToAll = FButtonList[8];
    btnYesToAll = FButtonList[9];

    std::array<QPushButton*, kButtonCount> byTabOrder{};
    // Slot t holds the button whose TabOrder is t. Chaining the slots in turn orders the focus by
    // TabOrder, whatever the index order is.
    for (int i = 0; i < kButtonCount; ++i) byTabOrder[kMessageDlgButtons[i].TabOrder] = FButtonList[i];
    for (int i = 1; i < kButtonCount; ++i) QWidget::setTabOrder(byTabOrder[i - 1], byTabOrder[i]);
}

QPushButton* TfrmqvMessageDlgFormW::CreateButton(int index) {
    const TMessageDlgButton& def = kMessageDlgButtons[index];
    auto* button = new QPushButton(QString::fromUtf8(def.Caption), pnlButtons);
    button->setObjectName(QString::fromLatin1(def.Name));
    // The button is created at 0,0 with its layout size; ArrangeControls moves it and shows it.
    button->setGeometry(0, 0, kLayout.ButtonWidth(index), kLayout.ButtonHeight());
    button->setVisible(false);
    const int result = def.Result;
    // The result is captured by value, so a click ends exec() with that button's Result, and
    // MessageDlgW returns it.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

void TfrmqvMessageDlgFormW::LoadIcons() {
    // All kIconKinds containers are made, but only the first kMessagePictureKinds are loaded; the
    // rest stay empty and SetIconKind shows nothing for them.
    for (auto& icon : FIcons) icon = std::make_unique<TQVIcon>();
    for (int kind = 0; kind < kMessagePictureKinds; ++kind) {
        auto stream = TModuleResources::Self().Open(ResId::Number(kMessagePictureResourceType),
                                                    ResId::Name(kMessagePictureResources[kind]));
        FIcons[kind]->LoadFromStream(*stream);
    }
}

void TfrmqvMessageDlgFormW::SetIconKind(TMessageKind kind) {
    // Kind 4 has an empty container and later kinds none: they show no picture.
    const TQVIcon* icon = kind < kIconKinds ? FIcons[kind].get() : nullptr;
    // The picture is image kPictureImage, so a container needs more than kPictureImage images to
    // have one.
    if (!icon || icon->Count() <= kPictureImage) {
        imgIcon->clear();
        return;
    }
    const QColor window = palette().color(backgroundRole());
    // A new window colour, for example after a palette change, clears every cached picture,
    // because each one was blended over the old colour.
    if (window != FPicturesColor) {
        FPictures = {};
        FPicturesColor = window;
    }
    QPixmap& picture = FPictures[kind];
    // A picture is drawn only once per kind for each window colour.
    if (picture.isNull()) picture = RenderPicture(*icon, window);
    imgIcon->setPixmap(picture);
}

QPixmap TfrmqvMessageDlgFormW::RenderPicture(const TQVIcon& icon, const QColor& window) {
    const TIconDirEntry entry = icon.GetEntry(kPictureImage);
    // A width or height of 0 in an icon directory entry stands for 256.
    QImage picture(entry.Width ? entry.Width : 256, entry.Height ? entry.Height : 256, QImage::Format_ARGB32);
    // The image is blended over the window colour, so the pixmap comes out opaque and matches the
    // background. Without an image it stays a plain rectangle.
    picture.fill(window);
    const std::unique_ptr<TDIBitmap> image = icon.GetImageBitmap(kPictureImage);
    const std::unique_ptr<TDIBitmap> mask = icon.GetMaskBitmap(kPictureImage);
    if (image) {
        TQImageSurface surface(picture);
        DrawBitmapBlended(*image, mask.get(), 0, 0, surface);
    }
    return QPixmap::fromImage(picture);
}

void TfrmqvMessageDlgFormW::SetTitle(const QString& title) {
    setWindowTitle(title);
}

void TfrmqvMessageDlgFormW::SetMessage(const QString& msg) {
    FMessage = msg;
    // Clearing Valid makes the next MeasureMessage measure the new text.
    FMeasure.Valid = false;
    lblMessageText->setText(MessageLines(msg).join(QLatin1Char('\n')));
    // The label height follows the word wrap at the fixed label width, so long lines grow the
    // label downward.
    lblMessageText->resize(kLayout.LabelWidth(), lblMessageText->heightForWidth(kLayout.LabelWidth()));
    ArrangeControls();
}

void TfrmqvMessageDlgFormW::SetButtons(TMessageButtons buttons) {
    FButtons = buttons;
    ArrangeControls();
}

void TfrmqvMessageDlgFormW::CopyCaptionsFrom(const TfrmqvMessageDlgFormW& other) {
    // Only the texts are copied. Both instances keep their buttons in the same index order.
    for (int i = 0; i < kButtonCount; ++i) FButtonList[i]->setText(other.FButtonList[i]->text());
}

const TfrmqvMessageDlgFormW::TTextMeasure& TfrmqvMessageDlgFormW::MeasureMessage() {
    const QFont& font = lblMessageText->font();
    // The font is part of the key because the label's font can change while the message stays the
    // same.
    if (FMeasure.Valid && FMeasure.Font == font) return FMeasure;
    FMeasure = TTextMeasure{true, font, {}};
    // One unwrapped layout of all lines gives each line's width (as the font measures it alone)
    // and its height as drawn, fallback fonts included, so CJK lines count with their real height.
    const QStringList lines = MessageLines(FMessage);
    // The lines are joined with QChar::LineSeparator so that each becomes its own QTextLine in one
    // layout.
    QTextLayout layout(lines.join(QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal width = 0, height = 0;
    for (const QString& text : lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(QWIDGETSIZE_MAX);  // lays the line out; it never wraps
        // cursorToX at the end of the line's own text gives that line's advance, without the
        // separator that follows it.
        const qreal advance = line.cursorToX(line.textStart() + int(text.size()));
        FMeasure.Text.WidestLine = std::max(FMeasure.Text.WidestLine, qRound(advance));
        // The summed advances stand in for the whole message's width when sideBySide holds. For
        // "ab\ncd" that is adv("ab") + adv("cd").
        width += advance;
        height += line.height();
    }
    layout.endLayout();
    // The height is capped before rounding up so the ceiling never leaves the int range.
    FMeasure.Text.LinesHeight = ClampToInt(qCeil(std::min<qreal>(height, QWIDGETSIZE_MAX)));
    // The whole message as one string: its lines side by side, as long as the line breaks take
    // no room and no tab stop moves with the line's place in the string; else measured as such.
    const QFontMetrics metrics(font);
    const bool sideBySide = !FMessage.contains(QLatin1Char('\t')) && metrics.horizontalAdvance(QStringLiteral("\r\n")) == 0;
    FMeasure.Text.WholeWidth = sideBySide ? ClampToInt(qRound64(width)) : metrics.horizontalAdvance(FMessage);
    return FMeasure;
}

void TfrmqvMessageDlgFormW::ArrangeControls() {
    // A ButtonLeft below 0 marks a button that is not in the set.
    const TMessageDlgArrangement a = kLayout.Arrange(FButtons.Bits(), MeasureMessage().Text, FDefaultIndex);
    for (int i = 0; i < kButtonCount; ++i) {
        QPushButton* button = FButtonList[i];
        const bool shown = a.ButtonLeft[i] >= 0;
        button->setVisible(shown);
        if (!shown) continue;
        button->move(a.ButtonLeft[i], 0);
        // Hidden buttons are skipped here and may keep an earlier default flag; this is why
        // setVisible also checks isVisibleTo.
        button->setDefault(i == a.DefaultButton);
    }
    // The count is kept so PlaceOnScreen can place the panel again after it shrinks the window.
    FVisibleButtons = a.VisibleButtons;
    setFixedSize(a.ClientWidth, a.ClientHeight);
    PlaceButtonPanel(a.ClientWidth, a.ClientHeight, a.VisibleButtons);
}

void TfrmqvMessageDlgFormW::PlaceButtonPanel(int clientWidth, int clientHeight, int visibleCount) {
    int right = 0;
    for (QPushButton* button : FButtonList)
        if (button->isVisibleTo(this)) right = std::max(right, button->geometry().right() + 1);
    pnlButtons->setGeometry(kLayout.PanelLeft(clientWidth, visibleCount), kLayout.PanelTop(clientHeight), right,
                            kLayout.ButtonHeight());
    // The panel is raised again after each placement so it stays above the label.
    pnlButtons->raise();
}

void TfrmqvMessageDlgFormW::PlaceOnScreen() {
    QWidget* mainWindow = FindMainWindow();
    QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the window is left where it is.
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // Some window systems tell the frame only while a window is shown: the last one seen stands
    // in, or else the main window's.
    RememberFrame();
    QMargins margins = FFrameMargins;
    if (margins.isNull() && mainWindow && mainWindow->windowHandle())
        margins = mainWindow->windowHandle()->frameMargins();
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    // The client area shrinks to fit the screen, with at least 1 pixel. With 700 pixels available,
    // a 30-pixel frame and a 900-pixel dialog, the height becomes 670.
    const int clientWidth = std::min(width(), std::max(1, available.width() - frame.width()));
    const int clientHeight = std::min(height(), std::max(1, available.height() - frame.height()));
    if (clientWidth != width() || clientHeight != height()) {
        setFixedSize(clientWidth, clientHeight);
        // The panel is placed again because its top follows the client height.
        PlaceButtonPanel(clientWidth, clientHeight, FVisibleButtons);
    }

    const QRect over = mainWindow ? mainWindow->frameGeometry() : available;
    const QSize outer(clientWidth + frame.width(), clientHeight + frame.height());
    const QPoint centred = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // The right and bottom edges are inclusive, hence the +1. With an available area of 0..1919,
    // an outer width of 500 and a centred x of 1700, x becomes min(1700, 1420) = 1420.
    const int x = std::max(available.left(), std::min(centred.x(), available.right() + 1 - outer.width()));
    const int y = std::max(available.top(), std::min(centred.y(), available.bottom() + 1 - outer.height()));
    move(x, y);
}

void TfrmqvMessageDlgFormW::RememberFrame() {
    // create() makes the native window so its frame margins can be read before the first show.
    if (!windowHandle()) create();
    const QMargins margins = windowHandle()->frameMargins();
    // Zero margins are never stored, so the last real frame seen is kept.
    if (!margins.isNull()) FFrameMargins = margins;
}

void TfrmqvMessageDlgFormW::setVisible(bool visible) {
    // The frame is read while the window is still shown, before it hides.
    if (!visible && isVisible()) RememberFrame();
    if (visible && !isVisible()) {
        // The window is placed before it is shown, so it never appears in the wrong spot first.
        PlaceOnScreen();
        // The default button has the focus first (a hidden button may have passed it on).
        for (QPushButton* button : FButtonList)
            if (button->isDefault() && button->isVisibleTo(this) && focusWidget() != button)
                button->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
}

void TfrmqvMessageDlgFormW::reject() {
    // Escape never reaches here because keyPressEvent swallows it, so only the close box and the
    // system menu give mrCancel.
    done(mrCancel);
}

void TfrmqvMessageDlgFormW::keyPressEvent(QKeyEvent* event) {
    // The key is accepted so that neither QDialog's own Escape handling nor a parent widget
    // receives it.
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace qv
