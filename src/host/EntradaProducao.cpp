#include "host/EntradaProducao.h"

#include "database/U_Datamodule_Library.h"
#include "database/U_ZELTA.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "host/LanguageDispatcher.h"
#include "host/ModuleLifecycle.h"
#include "orders/U_PesagemDesossa.h"
#include "station/U_PesagemDesossaDetalhe.h"

#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <exception>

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

void liberaTela()
{
    if (TF_PesagemDesossa *tela = F_PesagemDesossa) {
        F_PesagemDesossa = nullptr;
        delete tela;
    }
}

} // namespace

extern "C" void DBSync(void *, PGconn *handle, void *)
{
    GarantirAplicacao();
    AplicaFormatoData();
    CriaObjetosCarga();
    InstalaTratadorErros();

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

    const int idioma = TsiLangDispatcher::LanguageFromParams(db->Params());
    const int anterior = siLangDispatcher_Main->ActiveLanguage();
    siLangDispatcher_Main->SetActiveLanguage(idioma);
    if (siLangDispatcher_Main->ActiveLanguage() != anterior)
        RecriaDialogosNoIdioma();
}

extern "C" void Ex_F_PesagemDesossa(void *, unsigned char modal)
{
    // Every screen works in the host's session: nothing opens before DBSync.
    if (!DataModule_Library || !DataModule_Library->Database1->Handle()
        || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        std::fprintf(stderr, "entrada: Ex_F_PesagemDesossa chamada antes de DBSync\n");
        return;
    }
    try {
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
    } catch (...) {
        handleApplicationException(nullptr, std::current_exception());
    }
}

extern "C" void LibExit()
{
    liberaTela();
    LiberaObjetosCarga();
    RestauraFormatoData();
}
