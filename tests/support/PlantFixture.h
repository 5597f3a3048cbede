#pragma once
// The module attached to a plant user's session ("operador_teste", company 1,
// station "ESTACAO01") on a fresh database, a builder for the plant rows a test
// needs, and a modal responder that records every window shown. Test programs
// of the screens derive their fixtures from this one.

#include "PgTestFixture.h"
#include "PlantBuilder.h"
#include "database/Database.h"
#include "database/U_Datamodule_Library.h"
#include "dialogs/ModalHost.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

/// One window the code under test showed.
struct MensagemVista {
    QString janela;        ///< objectName of the window
    QString titulo;        ///< window caption
    QString texto;         ///< message text; the caption for windows that are not messages
    int tamanhoFonte = 0;  ///< point size of the message text (0: not a message)
    bool mensagem = false; ///< a message or question box, answered by the fixture
};

class PlantFixture : public PgTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The module's shared connection, attached to the plant user's session.
    Database &db();
    /// Runs SQL on the plant user's session; a server error fails the test.
    void plantExec(const std::string &sql);
    /// The plant user (and password) the module's session logs in as.
    virtual std::pair<std::string, std::string> usuarioPlanta() const { return {"operador_teste", "operador_teste"}; }

    /// Every window shown, in order.
    std::vector<MensagemVista> vistas;
    /// Object names of the windows shown, in order.
    std::vector<QString> janelas() const;
    /// Only the message and question boxes, in order.
    std::vector<MensagemVista> mensagens() const;

    /// Answer to Yes/No questions.
    bool respostaSim = true;
    /// Answers every window that is not a message box; unset: rejected.
    std::function<int(QDialog *)> outraJanela;

    PGconn *plant = nullptr;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<PlantBuilder> planta;

    /// The fixture's own answer to a window (records it in `vistas`).
    int responde(QDialog *d);

private:
    QByteArray clientNameAnterior_;
};
