#pragma once
// The module's shared connection attached to a plant user's session on a
// fresh database, and a modal responder that records every message shown.

#include "PgTestFixture.h"
#include "database/Database.h"
#include "database/U_Datamodule_Library.h"
#include "dialogs/ModalHost.h"

#include <QDialog>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

struct MensagemVista {
    QString janela; ///< objectName of the window
    QString texto;
};

class ActionsFixture : public PgTestFixture {
protected:
    void SetUp() override
    {
        PgTestFixture::SetUp();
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
        setPauseScale(1.0);
        if (module)
            db().DetachHandle();
        DataModule_Library = nullptr;
        module.reset();
        qunsetenv("ClientName");
        PgTestFixture::TearDown();
    }

    Database &db() { return *module->Database1; }

    /// Runs SQL on the plant user's session (the module's own connection).
    void plantExec(const std::string &sql)
    {
        PGresult *r = PQexec(plant, sql.c_str());
        const auto st = PQresultStatus(r);
        EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(plant);
        PQclear(r);
    }

    /// Every window the code under test showed, in order.
    std::vector<MensagemVista> vistas;
    /// Answer to Yes/No questions.
    bool respostaSim = true;
    /// Handles windows other than message boxes; returns the result.
    std::function<int(QDialog *)> outraJanela;

    int responde(QDialog *d)
    {
        if (auto *box = qobject_cast<QMessageBox *>(d)) {
            vistas.push_back({box->objectName(), box->text()});
            if (box->standardButtons() & QMessageBox::Yes)
                return respostaSim ? QMessageBox::Yes : QMessageBox::No;
            return QMessageBox::Ok;
        }
        vistas.push_back({d->objectName(), d->windowTitle()});
        return outraJanela ? outraJanela(d) : QDialog::Rejected;
    }

    std::vector<QString> janelas() const
    {
        std::vector<QString> out;
        for (const auto &v : vistas)
            out.push_back(v.janela);
        return out;
    }

    PGconn *plant = nullptr;
    std::unique_ptr<TDataModule_Library> module;
};
