/*
 * Runs the label tests over two connections: conn() prepares and inspects the data, while the
 * module works on a second one opened as a plant user. The module is published through its global
 * pointer, and modal windows are answered by responde, so none of them waits for a person. Each
 * window is recorded first, then message boxes get Yes or Ok and the rest go to outraJanela.
 * TearDown detaches the connection and clears the global before the module is destroyed.
 */
#pragma once
// The module's shared connection on a plant user's session of a fresh
// database, with every modal window recorded and answered.

#include "PgTestFixture.h"
#include "database/Database.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "dialogs/ModalHost.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMutex>
#include <QThread>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

struct JanelaVista {
    QString janela;  ///< objectName of the window
    QString texto;   ///< message text, or the window title
    bool naThreadUi; ///< shown on the UI thread
};

class LabelsFixture : public PgTestFixture {
protected:
    void SetUp() override
    {
        PgTestFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so it has to be tested here
        // before the connection is used.
        if (HasFatalFailure())
            return;
        qputenv("ClientName", "ESTACAO01");
        plant = connectAs("operador_teste", "operador_teste");
        ASSERT_NE(plant, nullptr);
        module = std::make_unique<TDataModule_Library>();
        DataModule_Library = module.get();
        db().AttachHandle(plant);
        plantExec("SELECT pkg_zelta.set_empresa(1)");
        setModalResponder([this](QDialog *d) { return responde(d); });
    }

    void TearDown() override
    {
        setModalResponder({});
        // The pause scale is process-wide, so a value changed by a test is put back to 1.
        setPauseScale(1.0);
        // There is no module if SetUp stopped early, for instance because the plant user could not
        // connect.
        if (module)
            db().DetachHandle();
        DataModule_Library = nullptr;
        module.reset();
        qunsetenv("ClientName");
        PgTestFixture::TearDown();
    }

    Database &db() { return *module->Database1; }

    void plantExec(const std::string &sql)
    {
        PGresult *r = PQexec(plant, sql.c_str());
        const auto st = PQresultStatus(r);
        EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(plant);
        PQclear(r);
    }

    /// Texts of the windows shown, in order.
    std::vector<QString> textos() const
    {
        // Windows may be recorded from another thread, so callers get a copy made under the lock.
        QMutexLocker l(&mutex_);
        std::vector<QString> out;
        for (const auto &v : vistas_)
            out.push_back(v.texto);
        return out;
    }
    std::vector<JanelaVista> vistas() const
    {
        QMutexLocker l(&mutex_);
        return vistas_;
    }

    /// Handles windows other than message boxes; returns the result.
    std::function<int(QDialog *)> outraJanela;

    // The recorded text is the most telling one available: a message box's text, then the lblMsg
    // label, then lblMensagem, and the window title if none of these exists.
    int responde(QDialog *d)
    {
        QString texto = d->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(d))
            texto = box->text();
        else if (auto *lbl = d->findChild<QLabel *>(QStringLiteral("lblMsg")))
            texto = lbl->text();
        else if (auto *lbl2 = d->findChild<QLabel *>(QStringLiteral("lblMensagem")))
            texto = lbl2->text();
        {
            // The lock ends with this block, before outraJanela runs. That function may open
            // further windows and so enter responde again, which would deadlock on this
            // non-recursive mutex.
            QMutexLocker l(&mutex_);
            vistas_.push_back({d->objectName(), texto, QThread::currentThread() == qApp->thread()});
        }
        if (auto *box = qobject_cast<QMessageBox *>(d))
            return (box->standardButtons() & QMessageBox::Yes) ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        return outraJanela ? outraJanela(d) : QDialog::Rejected;
    }

    PGconn *plant = nullptr;
    std::unique_ptr<TDataModule_Library> module;

private:
    mutable QMutex mutex_;
    std::vector<JanelaVista> vistas_;
};
