#pragma once
// A text of the builder shown in the display language, kept with its source on the control that
// shows it. The sources are the Japanese texts with a fixed context per class; translate() has
// Qt's name so that lupdate finds every text at its call. A change of language translates the
// kept texts of the open windows again in place (RetranslateAll).
#include <QString>

#include <string>

class QObject;

namespace qv {

class TKeptText {
public:
    // Where the text shows: the caption (label, button, group box, action, menu title, or a
    // window's title), the tool tip, the page's tab in its tab widget, or a column of a tree
    // widget's header.
    enum TRole { Caption, ToolTip, Tab, Header };

    explicit TKeptText(QObject* control, TRole role = Caption, int column = 0);

    // Shows the translation of source and keeps the source; returns the translation.
    QString translate(const char* context, const char* source) const;

    // Translates again every text kept by root and the objects below it.
    static void RetranslateAll(QObject* root);
    // A text of a pure layer (UTF-8), translated where the builder shows it; lupdate learns these
    // sources from the builder's table of them.
    static QString PureLayerText(const char* context, const std::string& source);

private:
    static void Show(QObject* control, TRole role, int column, const QString& text);

    QObject* FControl;
    TRole FRole;
    int FColumn;
};

}  // namespace qv
