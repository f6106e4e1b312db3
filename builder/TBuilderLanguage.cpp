/*
 * Keeps the builder's current display language and the translators installed for it. Apply removes
 * every translator it installed before and records the language. It then loads the one file for
 * that language and recaptions the message dialog's buttons. English is the builder's own file
 * from the program folder, and Japanese is Qt's own file from Qt's translations folder. Chosen
 * prefers the choice in the settings and otherwise the locale read from the usual environment
 * variables.
 */
#include "builder/TBuilderLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

#include <cstdlib>
#include <memory>
#include <vector>

#include "builder/TKeptText.h"
#include "builder/core/TBuilderSettings.h"
#include "platform/qt/QtText.h"
#ifdef QV_HAVE_MESSAGE_DIALOG
#include "common/ui/qvMessageDlgFormW.h"
#endif

namespace qv {
namespace {

// Japanese until the first Apply.
TDisplayLanguage GCurrent = TDisplayLanguage::Japanese;
// A QPointer turns null if its translator is deleted elsewhere, for example with the application
// object that parents it, so RemoveInstalled skips it.
std::vector<QPointer<QTranslator>> GInstalled;

bool Install(const QString& file, const QString& folder) {
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    // On a failed load the unique_ptr deletes the translator, nothing is installed, and Apply
    // reports false.
    if (!translator->load(file, folder)) return false;
    QCoreApplication::installTranslator(translator.get());
    // Ownership passes from the unique_ptr to this list, and the application object remains the
    // parent.
    GInstalled.emplace_back(translator.release());
    return true;
}

void RemoveInstalled() {
    for (const QPointer<QTranslator>& translator : GInstalled)
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    GInstalled.clear();
}

}  // namespace

TDisplayLanguage TBuilderLanguage::Chosen(const TBuilderSettings& settings) {
    // getenv gives nullptr for an unset variable; all three are handed over for FromLocale to
    // weigh.
    const TDisplayLanguage locale =
        TDisplayLanguage::FromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return TDisplayLanguage::FromSetting(settings.DisplayLanguage, locale);
}

bool TBuilderLanguage::Apply(TDisplayLanguage language, const std::string& programDir) {
    RemoveInstalled();
    GCurrent = language;
    bool loaded = true;
    if (language == TDisplayLanguage::English)
        loaded = Install(QString::fromLatin1(kEnglishFile), PathToQ(programDir));
    else
        loaded = Install(QLocale(QLocale::Japanese, QLocale::Japan).name().prepend(QStringLiteral("qtbase_")),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Runs even when loading failed, so the buttons always match the language just recorded.
    TranslateMessageDialog();
    return loaded;
}

TDisplayLanguage TBuilderLanguage::Current() { return GCurrent; }

void TBuilderLanguage::TranslateMessageDialog() {
#ifdef QV_HAVE_MESSAGE_DIALOG
    // The host's captions: the dialog's own are the Japanese sources.
    if (!frmqvMessageDlgFormW) return;
    // The buttons are captioned by position from kMessageDlgButtons, under the "TMessageDlgLayout"
    // context that PureLayerTexts lists for lupdate.
    const auto& buttons = frmqvMessageDlgFormW->Buttons();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setText(TKeptText::PureLayerText("TMessageDlgLayout", kMessageDlgButtons[i].Caption));
#endif
}

}  // namespace qv
