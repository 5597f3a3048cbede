#include "host/ModuleLifecycle.h"

#include "database/U_Datamodule_Library.h"
#include "dialogs/AppException.h"
#include "dialogs/U_PesquisaGlobal5.h"
#include "host/LanguageDispatcher.h"
#include "host/U_Erro.h"

#include <QDebug>
#include <QLocale>
#include <QThread>
#include <stdexcept>

namespace entrada {

namespace {

TModuleApplication *g_aplicacao = nullptr;
bool g_formatoAplicado = false;

// Reached from the library's load step, which may run before this file's
// own static objects are built: no global with a constructor here.
QLocale &localeAnterior()
{
    static QLocale anterior;
    return anterior;
}

// The arguments must outlive the application object.
int g_argc = 1;
char g_nome[] = "entrada_producao";
char *g_argv[] = {g_nome, nullptr};

} // namespace

TModuleApplication::TModuleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TModuleApplication::notify(QObject *receiver, QEvent *event)
{
    return EntregaProtegida(receiver, [&] { return QApplication::notify(receiver, event); });
}

bool EntregaProtegida(QObject *receiver, const std::function<bool()> &deliver)
{
    try {
        return deliver();
    } catch (...) {
        handleApplicationException(receiver, std::current_exception());
    }
    return false;
}

void GarantirAplicacao()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app) {
        if (!qobject_cast<QApplication *>(app))
            throw std::runtime_error("O programa hospedeiro criou uma aplicação sem janelas; o módulo precisa de QApplication.");
        if (QThread::currentThread() != app->thread())
            throw std::runtime_error("O módulo deve ser chamado na thread da interface do programa hospedeiro.");
        return;
    }
    // Without a display Qt would abort the host's process; refuse clearly instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        throw std::runtime_error("Nenhuma tela disponível: defina DISPLAY ou QT_QPA_PLATFORM (por exemplo offscreen).");
    g_aplicacao = new TModuleApplication(g_argc, g_argv);
    // The host decides when the module ends, not the last window closing.
    g_aplicacao->setQuitOnLastWindowClosed(false);
}

void InstalaTratadorErros()
{
    setApplicationExceptionHandler([](QObject *sender, const std::exception &e) {
        if (F_Erro)
            F_Erro->Translate(sender, e);
        else
            qCritical().noquote() << "entrada:" << exceptionMessage(e);
    });
}

void CriaObjetosCarga()
{
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    if (!F_Erro)
        F_Erro = new TF_Erro(nullptr);
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library(nullptr);
    if (!siLangDispatcher_Main)
        siLangDispatcher_Main = new TsiLangDispatcher;
}

void RecriaDialogosNoIdioma()
{
    // Both hold nothing between uses, so fresh ones lose nothing.
    if (TF_PesquisaGlobal5 *pesquisa = F_PesquisaGlobal5) {
        F_PesquisaGlobal5 = nullptr;
        delete pesquisa;
    }
    if (TF_Erro *erro = F_Erro) {
        F_Erro = nullptr;
        delete erro;
    }
    CriaObjetosCarga();
}

void LiberaObjetosCarga()
{
    setApplicationExceptionHandler({});
    if (TF_PesquisaGlobal5 *pesquisa = F_PesquisaGlobal5) {
        F_PesquisaGlobal5 = nullptr;
        delete pesquisa;
    }
    if (TF_Erro *erro = F_Erro) {
        F_Erro = nullptr;
        delete erro;
    }
    if (TDataModule_Library *dm = DataModule_Library) {
        DataModule_Library = nullptr;
        delete dm;
    }
    if (TsiLangDispatcher *lang = siLangDispatcher_Main) {
        siLangDispatcher_Main = nullptr;
        delete lang;
    }
    if (g_aplicacao) {
        TModuleApplication *app = g_aplicacao;
        g_aplicacao = nullptr;
        delete app;
    }
}

void AplicaFormatoData()
{
    if (g_formatoAplicado)
        return;
    localeAnterior() = QLocale();
    // The locale whose short date is dd/MM/yyyy and whose decimal point and
    // thousands separator are the "." and "," the scale screens read with.
    // Numbers stay ungrouped unless a screen asks, as in the C locale.
    QLocale formato(QLocale::English, QLocale::UnitedKingdom);
    formato.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(formato);
    g_formatoAplicado = true;
}

void RestauraFormatoData()
{
    if (!g_formatoAplicado)
        return;
    QLocale::setDefault(localeAnterior());
    g_formatoAplicado = false;
}

bool RelogioAceito(const QDateTime &servidor, const QDateTime &local)
{
    constexpr qint64 tresHoras = 3LL * 60 * 60 * 1000;
    const qint64 diferenca = local.msecsTo(servidor);
    return diferenca <= tresHoras && diferenca >= -tresHoras;
}

QString AvisoRelogio()
{
    return QCoreApplication::translate("EntradaProducao", "Data/hora do servidor é muito diferente do computador local.");
}

} // namespace entrada
