#pragma once
// The module's language dispatcher: Portuguese source texts, Spanish and
// English translations compiled into the module, chosen by number.

#include <QString>

class QTranslator;

class TsiLangDispatcher {
public:
    enum Language { Portugues = 1, Espanhol = 2, Ingles = 3 };

    TsiLangDispatcher();
    ~TsiLangDispatcher();
    TsiLangDispatcher(const TsiLangDispatcher &) = delete;
    TsiLangDispatcher &operator=(const TsiLangDispatcher &) = delete;

    /// 1 Portuguese, 2 Spanish, 3 English; any other number means Portuguese.
    /// Installs the translators into the running application, so every
    /// tr() from then on answers in that language, and leaves the language's
    /// locale name in the application property "entrada_idioma" (calendars).
    void SetActiveLanguage(int language);
    int ActiveLanguage() const { return active_; }

    /// "LANGUAGE" read from a connection parameter list (KEY=value lines):
    /// its integer value, 1 when missing or not a number.
    static int LanguageFromParams(const QStringList &params);

private:
    void removeTranslators();

    int active_ = Portugues;
    QTranslator *module_ = nullptr;
    QTranslator *qtBase_ = nullptr;
};

/// The module's dispatcher; lives between DBSync and LibExit.
extern TsiLangDispatcher *siLangDispatcher_Main;
