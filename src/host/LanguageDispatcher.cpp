#include "host/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

TsiLangDispatcher *siLangDispatcher_Main = nullptr;

TsiLangDispatcher::TsiLangDispatcher()
{
    // The compiled translations travel in this unit's archive; naming them
    // here keeps the linker from dropping them from a program.
    Q_INIT_RESOURCE(entrada_translations);
}

TsiLangDispatcher::~TsiLangDispatcher()
{
    removeTranslators();
}

void TsiLangDispatcher::removeTranslators()
{
    for (QTranslator **t : {&module_, &qtBase_}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete *t;
            *t = nullptr;
        }
    }
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    if (language != Espanhol && language != Ingles)
        language = Portugues;
    removeTranslators();
    active_ = language;
    // Screens name their calendars' months and days from it.
    static const char *const locais[] = {"pt_BR", "es_ES", "en_US"};
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty("entrada_idioma", QString::fromLatin1(locais[language - 1]));

    // Qt's own texts (Yes/No, the print dialog) in the same language; the
    // Portuguese screens need them too, Qt's source texts being English.
    static const char *const qtBase[] = {"qtbase_pt_BR", "qtbase_es", "qtbase_en"};
    auto *base = new QTranslator;
    if (base->load(QString::fromLatin1(qtBase[language - 1]), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(base);
        qtBase_ = base;
    } else {
        qWarning("entrada: Qt translation %s not installed (package qt6-translations-l10n)", qtBase[language - 1]);
        delete base;
    }
    if (language == Portugues)
        return;

    const QString suffix = language == Espanhol ? QStringLiteral("es") : QStringLiteral("en");
    auto *module = new QTranslator;
    // The module's own texts are compiled in; a failure here is a build fault.
    if (module->load(QStringLiteral(":/i18n/entrada_") + suffix + QStringLiteral(".qm"))) {
        QCoreApplication::installTranslator(module);
        module_ = module;
    } else {
        qWarning("entrada: translation %s missing from the module", qPrintable(suffix));
        delete module;
    }
}

int TsiLangDispatcher::LanguageFromParams(const QStringList &params)
{
    static const QString key = QStringLiteral("LANGUAGE=");
    for (const QString &line : params) {
        if (line.startsWith(key, Qt::CaseInsensitive)) {
            bool ok = false;
            const int n = line.mid(key.size()).trimmed().toInt(&ok);
            return ok ? n : 1;
        }
    }
    return 1;
}
