/*
 * Runs the application's data module on a plant user's session and answers the dialogs it opens.
 * SetUp builds on the database of PgTestFixture, logs the user in, attaches that connection to the
 * module and installs responde as the modal responder. Each window passed to responde is recorded
 * in `vistas` and then answered from respostaSim or outraJanela. The module pointer, the responder
 * and the ClientName variable are process-wide, so TearDown resets them before the base class
 * closes the connections.
 */
#include "PlantFixture.h"

#include "database/Database.h"
#include "database/U_Datamodule_Library.h"
#include "dialogs/C_Mensagem.h"
#include "dialogs/C_MensagemPadrao.h"
#include "dialogs/ModalHost.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

void PlantFixture::SetUp()
{
    PgTestFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be checked
    // here before conn() is used.
    if (HasFatalFailure())
        return;
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; TearDown uses isNull to tell them apart.
    clientNameAnterior_ = qgetenv("ClientName");
    qputenv("ClientName", "ESTACAO01");
    planta = std::make_unique<PlantBuilder>(conn());
    const auto [usuario, senha] = usuarioPlanta();
    plant = connectAs(usuario, senha);
    ASSERT_NE(plant, nullptr);
    module = std::make_unique<TDataModule_Library>();
    DataModule_Library = module.get();
    db().AttachHandle(plant);
    plantExec("SELECT pkg_zelta.set_empresa(1)");
    setModalResponder([this](QDialog *d) { return responde(d); });
}

void PlantFixture::TearDown()
{
    // The responder captures this fixture, so it must not outlive it.
    setModalResponder({});
    setPauseScale(1.0);
    // The module is missing when SetUp stopped early. Detaching comes before the base TearDown
    // because connectAs registered this same connection to be closed there.
    if (module)
        db().DetachHandle();
    DataModule_Library = nullptr;
    module.reset();
    if (clientNameAnterior_.isNull())
        qunsetenv("ClientName");
    else
        qputenv("ClientName", clientNameAnterior_);
    PgTestFixture::TearDown();
}

Database &PlantFixture::db() { return *module->Database1; }

void PlantFixture::plantExec(const std::string &sql)
{
    PGresult *r = PQexec(plant, sql.c_str());
    const auto st = PQresultStatus(r);
    EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(plant);
    PQclear(r);
}

std::vector<QString> PlantFixture::janelas() const
{
    std::vector<QString> out;
    for (const auto &v : vistas)
        out.push_back(v.janela);
    return out;
}

std::vector<MensagemVista> PlantFixture::mensagens() const
{
    std::vector<MensagemVista> out;
    for (const auto &v : vistas)
        if (v.mensagem)
            out.push_back(v);
    return out;
}

int PlantFixture::responde(QDialog *d)
{
    // Starts out as a message whose text is the caption; the branches fill in the real text, and
    // the last one clears the flag.
    MensagemVista v{d->objectName(), d->windowTitle(), d->windowTitle(), 0, true};
    if (auto *box = qobject_cast<QMessageBox *>(d)) {
        v.texto = box->text();
        // Qt's internal name for the label that holds the message text.
        const auto *rotulo = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        v.tamanhoFonte = (rotulo ? rotulo->font() : box->font()).pointSize();
        vistas.push_back(v);
        if (box->standardButtons() & QMessageBox::Yes)
            return respostaSim ? QMessageBox::Yes : QMessageBox::No;
        return QMessageBox::Ok;
    }
    if (auto *m = qobject_cast<TCF_Mensagem *>(d)) {
        const bool linhas = m->pnlMsgLinhas->isVisible();
        v.texto = linhas ? m->lblPnlMsg->text() : m->Panel1->caption();
        v.tamanhoFonte = (linhas ? m->lblPnlMsg->font() : m->Panel1->font()).pointSize();
        vistas.push_back(v);
        // Only the single-panel form with its second button showing counts as a question; the
        // multi-line form is answered with mrOk whatever respostaSim says.
        if (!linhas && m->SpeedButton2->isVisible())
            return respostaSim ? mrOk : mrCancel;
        return mrOk;
    }
    if (auto *m = qobject_cast<TCF_MensagemPadrao *>(d)) {
        v.texto = m->lblMsg->text();
        v.tamanhoFonte = m->lblMsg->font().pointSize();
        vistas.push_back(v);
        if (m->btnSim->isVisible())
            return respostaSim ? mrYes : mrNo;
        return mrOk;
    }
    // The error dialog shows its message in a memo.
    if (auto *memo = d->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))) {
        v.texto = memo->toPlainText();
        v.tamanhoFonte = memo->font().pointSize();
        vistas.push_back(v);
        return mrOk;
    }
    v.mensagem = false;
    vistas.push_back(v);
    // Recorded before the callback runs, so windows opened from inside it are listed after this
    // one.
    return outraJanela ? outraJanela(d) : int(QDialog::Rejected);
}
