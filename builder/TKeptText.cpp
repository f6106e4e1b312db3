/*
 * Shows a translated text on a control and records, on that same control, where the text goes and
 * which context and source it came from, so that it can be translated again later. translate()
 * writes a dynamic property whose name encodes the role and column and whose value is the two-item
 * list of context and source, then shows the translation through Show. RetranslateAll walks an
 * object tree, picks each property with the prefix, splits its name back into role and column, and
 * shows the new translation in the same place. Because the record lives on the control, a
 * TKeptText can be a temporary.
 */
#include "builder/TKeptText.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVariant>

namespace qv {
namespace {

// A kept text is the dynamic property "qvKept:<role>:<column>" holding its context and source.
constexpr char kPropertyPrefix[] = "qvKept:";

// Example: role Header (3) and column 1 give "qvKept:3:1". There is one property per role and
// column, so translating the same place again replaces the earlier record.
QByteArray PropertyName(TKeptText::TRole role, int column) {
    return kPropertyPrefix + QByteArray::number(int(role)) + ':' + QByteArray::number(column);
}

// The casts are tried in order. Labels, buttons and group boxes are widgets too, so a window title
// is set only on a widget that none of the earlier types matches.
void ShowCaption(QObject* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(text);
    else if (auto* window = qobject_cast<QWidget*>(control))
        window->setWindowTitle(text);
}

// Stops at the nearest tab widget above the page, whether or not the page is one of its tabs.
void ShowTab(QWidget* page, const QString& text) {
    for (QObject* up = page->parent(); up; up = up->parent())
        if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
            if (const int index = tabs->indexOf(page); index >= 0) tabs->setTabText(index, text);
            return;
        }
}

}  // namespace

TKeptText::TKeptText(QObject* control, TRole role, int column) : FControl(control), FRole(role), FColumn(column) {}

QString TKeptText::translate(const char* context, const char* source) const {
    FControl->setProperty(PropertyName(FRole, FColumn),
                          QStringList{QString::fromLatin1(context), QString::fromUtf8(source)});
    const QString text = QCoreApplication::translate(context, source);
    Show(FControl, FRole, FColumn, text);
    return text;
}

void TKeptText::Show(QObject* control, TRole role, int column, const QString& text) {
    auto* widget = qobject_cast<QWidget*>(control);
    switch (role) {
    case Caption:
        ShowCaption(control, text);
        break;
    case ToolTip:
        if (widget) widget->setToolTip(text);
        break;
    case Tab:
        if (widget) ShowTab(widget, text);
        break;
    case Header:
        if (auto* list = qobject_cast<QTreeWidget*>(control)) list->headerItem()->setText(column, text);
        break;
    }
}

void TKeptText::RetranslateAll(QObject* root) {
    QList<QObject*> objects = root->findChildren<QObject*>();
    objects.prepend(root);
    for (QObject* object : objects)
        for (const QByteArray& name : object->dynamicPropertyNames()) {
            if (!name.startsWith(kPropertyPrefix)) continue;
            // sizeof counts the terminating zero, hence the - 1. The rest, e.g. "3:1", splits into
            // role and column. A name or value of any other shape is skipped.
            const QList<QByteArray> parts = name.mid(int(sizeof kPropertyPrefix) - 1).split(':');
            const QStringList kept = object->property(name).toStringList();
            if (parts.size() != 2 || kept.size() != 2) continue;
            Show(object, TRole(parts[0].toInt()), parts[1].toInt(),
                 QCoreApplication::translate(kept[0].toUtf8().constData(), kept[1].toUtf8().constData()));
        }
}

// Unlike translate(), nothing is kept on a control, so RetranslateAll does not refresh such a
// text.
QString TKeptText::PureLayerText(const char* context, const std::string& source) {
    return QCoreApplication::translate(context, source.c_str());
}

}  // namespace qv
