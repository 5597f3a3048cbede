#include "host/EntradaProducao.h"

#include "database/U_Datamodule_Library.h"
#include "database/U_ZELTA.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "host/LanguageDispatcher.h"
#include "host/ModuleLifecycle.h"
#include "host/U_Erro.h"
#include "orders/U_PesagemDesossa.h"
#include "station/U_PesagemDesossaDetalhe.h"

#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

using namespace entrada;

namespace {

// When the host already runs a QApplication at load, the load-time objects are
// made right away; otherwise DBSync makes them, right after the application.
// Nothing may escape into the host's dlopen: a failure here is left for DBSync.
__attribute__((constructor)) void CargaModulo()
{
    try {
        AplicaFormatoData();
        QCoreApplication *app = QCoreApplication::instance();
        if (qobject_cast<QApplication *>(app) && QThread::currentThread() == app->thread())
            CriaObjetosCarga();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "entrada: %s\n", e.what());
    } catch (...) {
    }
}

QStringList linhasParametros(const QString &texto)
{
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// Why the last export call failed; empty when it did not.
std::string &ultimoErro()
{
    static std::string texto;
    return texto;
}

void registraFalha(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        ultimoErro() = exceptionMessage(e).toStdString();
    } catch (...) {
        ultimoErro() = "erro desconhecido";
    }
    if (ultimoErro().empty())
        ultimoErro() = "erro sem mensagem";
}

// Runs an export's body; nothing it raises reaches the host. The error dialog
// shows it when it can (no QApplication, no dialog: it is only logged).
template <typename F>
void exportacao(F &&corpo)
{
    ultimoErro().clear();
    try {
        corpo();
    } catch (...) {
        const std::exception_ptr erro = std::current_exception();
        registraFalha(erro);
        try {
            handleApplicationException(nullptr, erro);
        } catch (...) {
        }
    }
}

void liberaTela()
{
    if (TF_PesagemDesossa *tela = F_PesagemDesossa) {
        F_PesagemDesossa = nullptr;
        delete tela;
    }
}

void sincroniza(PGconn *handle)
{
    GarantirAplicacao();
    AplicaFormatoData();
    CriaObjetosCarga();
    InstalaTratadorErros();
    if (!handle)
        throw std::runtime_error("DBSync sem conexão: o programa hospedeiro deve passar a conexão aberta.");

    Database *db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
    db->AttachHandle(handle);

    // Raises with the handle attached and the old list in place.
    const QStringList params = linhasParametros(LeParametrosSessao());

    // The list may only be replaced while no handle is attached.
    db->DetachHandle();
    db->SetParams(params);
    db->AttachHandle(handle);
    VigiaInconsistenciasContabeis(handle);

    const int idioma = TsiLangDispatcher::LanguageFromParams(db->Params());
    const int anterior = siLangDispatcher_Main->ActiveLanguage();
    siLangDispatcher_Main->SetActiveLanguage(idioma);
    if (siLangDispatcher_Main->ActiveLanguage() != anterior)
        RecriaDialogosNoIdioma();
}

} // namespace

extern "C" void DBSync(void *, PGconn *handle, void *)
{
    exportacao([handle] {
        try {
            sincroniza(handle);
        } catch (...) {
            // Never half attached: the next DBSync starts from a clean state.
            if (DataModule_Library && DataModule_Library->Database1->Handle())
                DataModule_Library->Database1->DetachHandle();
            throw;
        }
    });
}

extern "C" void Ex_F_PesagemDesossa(void *, unsigned char modal)
{
    // Every screen works in the host's session: nothing opens before DBSync.
    ultimoErro().clear();
    if (!DataModule_Library || !DataModule_Library->Database1->Handle()
        || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        ultimoErro() = "Ex_F_PesagemDesossa chamada antes de DBSync";
        std::fprintf(stderr, "entrada: %s\n", ultimoErro().c_str());
        return;
    }
    exportacao([modal] {
        // One order list at a time: the stations read their context from it.
        liberaTela();
        F_PesagemDesossa = new TF_PesagemDesossa(nullptr);
        F_PesagemDesossa->setFabricaEstacao(
            [](TF_PesagemDesossa &lista) -> QDialog * { return new TF_PesagemDesossaDetalhe(lista, &lista); });
        if (!modal) {
            F_PesagemDesossa->show();
            return;
        }
        struct Libera {
            ~Libera() { liberaTela(); }
        } libera;
        const QDateTime servidor = DataHoraServidor();
        const QDateTime local = QDateTime::currentDateTime();
        if (!RelogioAceito(servidor, local)) {
            QMessageBox aviso(QMessageBox::Warning, QCoreApplication::translate("EntradaProducao", "Entrada Produção"),
                              AvisoRelogio(), QMessageBox::Ok);
            aviso.setObjectName(QStringLiteral("AvisoRelogio"));
            showModal(&aviso);
            return;
        }
        TF_PesagemDesossa *tela = F_PesagemDesossa;
        showModal(tela);
    });
}

extern "C" void LibExit()
{
    exportacao([] {
        liberaTela();
        if (DataModule_Library)
            LiberaVigiaInconsistencias(DataModule_Library->Database1->Handle());
        LiberaObjetosCarga();
        RestauraFormatoData();
    });
}

extern "C" const char *LastError()
{
    return ultimoErro().c_str();
}
