// The README's walk-through done as it is written, on a copy of the demo plant
// with its scales played as scripts/demo.sh plays them: the operator's clicks
// and keys, the windows answered as they come, the database read after.

#include "../labels/PrinterSink.h"
#include "../station/EstacaoFixture.h"
#include "dialogs/U_PesagemQuarteioImpressora.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

class Demonstracao : public PlantFixture {
protected:
    std::string modelo() const override { return "entrada_demo"; }
    std::pair<std::string, std::string> usuarioPlanta() const override { return {"operador", "operador"}; }

    void SetUp() override
    {
        // The demo plant as ./run.sh builds it (nothing to do when it is up to date).
        QProcess db;
        db.start(QStringLiteral("bash"), {QStringLiteral(ENTRADA_SOURCE_DIR "/scripts/db.sh"), QStringLiteral("demo")});
        ASSERT_TRUE(db.waitForFinished(240000));
        ASSERT_EQ(db.exitCode(), 0) << db.readAllStandardError().toStdString();
        PlantFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pasta.isValid());
        qputenv("ENTRADA_STATION_DIR", pasta.path().toLocal8Bit());
        anterior = QDir::currentPath();
        QDir::setCurrent(pasta.path()); // a printer port that is a file lands here, not in the build
        setPauseScale(0);
        // The scales of scripts/demo.sh, at addresses of their own.
        mesa = std::make_unique<Simulador>(QStringList{"--tcp-server", "0", "--start", "2", "--end", "3", "--stab-pos", "2",
                                                       "--weight-pos", "3", "--weight-len", "6", "--decimals", "3",
                                                       "--stable-char", "E", "--unstable-char", "I", "--weight",
                                                       kPesoMesa, "--rate", "100"});
        piso = std::make_unique<Simulador>(QStringList{"--pty", "--model", "TOLEDO", "--weight", kPesoPiso, "--rate", "100"});
        exec("UPDATE zelta_pcp.parametro_balanca_item SET ip_porta = " + std::to_string(mesa->porta())
             + " WHERE comunicacao = 'I'");
        exec("UPDATE zelta_pcp.parametro_balanca_item SET porta = '" + piso->tty()
             + "' WHERE porta = '/tmp/entrada-demo-tty0'");
        exec("UPDATE zelta_pcp.parametro_balanca SET porta = '" + piso->tty() + "' WHERE porta = '/tmp/entrada-demo-tty0'");
        // The station's label printer is the sink (the printer window keeps its "PRN").
        impressora = std::make_unique<PrinterSink>();
        exec("UPDATE zelta_pcp.parametro_balanca SET porta_impressora_1 = '" + impressora->canal().toStdString()
             + "' WHERE estacao = 'ESTACAO01'");
    }

    void TearDown() override
    {
        estacao = nullptr;
        mesa.reset();
        impressora.reset();
        piso.reset();
        if (!anterior.isEmpty())
            QDir::setCurrent(anterior);
        qunsetenv("ENTRADA_STATION_DIR");
        PlantFixture::TearDown();
    }

    static void clica(QWidget *w)
    {
        QApplication::setActiveWindow(w->window());
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    static void digita(QLineEdit *edit, const QString &texto, Qt::Key fim)
    {
        clica(edit);
        edit->selectAll();
        QTest::keyClicks(edit, texto);
        QTest::keyClick(edit, fim);
    }

    /// Boxes of order 5002 recorded by this walk-through (the demo has four of its own).
    int caixas() { return std::stoi(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 5002")) - 4; }

    QStringList textos() const
    {
        QStringList out;
        for (const auto &v : mensagens())
            out << v.texto;
        return out;
    }

    /// Opens the list on line "Desossa Bovinos" and today, order 5002, and
    /// starts its station; `passos` runs while the station is open.
    void abreEstacao(const std::function<void(TF_PesagemDesossaDetalhe &)> &passos)
    {
        TF_PesagemDesossa lista;
        lista.show();
        const int linha = lista.DBLookupComboBox2->findText(QStringLiteral("Desossa Bovinos"));
        ASSERT_GE(linha, 0);
        lista.DBLookupComboBox2->setCurrentIndex(linha);
        emit lista.DBLookupComboBox2->activated(linha);
        ASSERT_TRUE(lista.LocalizaOrdem(5002));
        lista.setFabricaEstacao([](TF_PesagemDesossa &l) -> QDialog * { return new TF_PesagemDesossaDetalhe(l, &l); });
        bool aberta = false;
        outraJanela = [&](QDialog *d) {
            auto *t = qobject_cast<TF_PesagemDesossaDetalhe *>(d);
            if (!t || aberta)
                return int(QDialog::Rejected);
            aberta = true;
            estacao = t;
            passos(*t);
            estacao = nullptr;
            return int(QDialog::Accepted);
        };
        clica(lista.btnIniciar);
        EXPECT_TRUE(aberta);
    }

    // As scripts/demo.sh plays the scales.
    static constexpr const char *kPesoMesa = "23.450";
    static constexpr const char *kPesoPiso = "25.500";

    QTemporaryDir pasta;
    QString anterior;
    std::unique_ptr<Simulador> mesa, piso;
    std::unique_ptr<PrinterSink> impressora;

    /// The box's label reached the printer with its weight.
    void etiquetaImpressa(int jobs, const char *peso)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return impressora->arquivos().size() >= jobs; }, 10000));
        ASSERT_EQ(impressora->arquivos().size(), jobs);
        const QByteArray job = impressora->jobs().back();
        EXPECT_TRUE(job.contains(QByteArray("^FDPeso ") + peso + " kg^FS")) << job.toStdString();
        EXPECT_EQ(job.count("^XA"), 1) << job.toStdString();
    }
    TF_PesagemDesossaDetalhe *estacao = nullptr;
};

/// Picks a scale of the station's selector by its description, as the operator does.
void escolheBalanca(TF_PesagemDesossaDetalhe &t, const QString &descricao)
{
    const int i = t.cmbBalanca->findText(descricao);
    ASSERT_GE(i, 0) << descricao.toStdString();
    t.cmbBalanca->setCurrentIndex(i);
    emit t.cmbBalanca->activated(i);
}

// Both walk-throughs, in the README's order, on one opening of the station.
TEST_F(Demonstracao, TheReadmeWalkThrough_ABoxWeighedThenATracedPieceRead)
{
    QString portaImpressora;
    abreEstacao([&](TF_PesagemDesossaDetalhe &t) {
        ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
        portaImpressora = t.F_PesagemQuarteioImpressora->ComboBox1->currentText();
        EXPECT_EQ(t.formaEntrada(), 2) << "the order has a slaughter date";

        // "choose "Balança", pick the floor scale, type product 1001 and press Tab"
        clica(t.rbFormaEntrada[0]);
        ASSERT_EQ(t.formaEntrada(), 0);
        escolheBalanca(t, QStringLiteral("Balança de piso TOLEDO (serial)"));
        digita(t.Edit3, QStringLiteral("1001"), Qt::Key_Tab);
        EXPECT_TRUE(t.Pesando) << "the product opens the weighing";
        EXPECT_TRUE(QTest::qWaitFor([&] { return caixas() == 1; }, 10000)) << textos().join(" | ").toStdString();
        EXPECT_TRUE(t.Label28->isVisible()) << "Peso Confirmado!";
        EXPECT_EQ(scalar("SELECT peso || ' ' || forma_entrada FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 5002"
                         " ORDER BY numero DESC LIMIT 1"),
                  "22.200 B");
        etiquetaImpressa(1, "22,200");

        // "choose "Leitor e Balança", pick the table scale, type product 1001 and press
        // Tab, then type a traceability label in the label field and press Enter"
        clica(t.rbFormaEntrada[3]);
        ASSERT_EQ(t.formaEntrada(), 3);
        escolheBalanca(t, QStringLiteral("Balança de mesa (rede)"));
        digita(t.Edit3, QStringLiteral("1001"), Qt::Key_Tab);
        ASSERT_TRUE(t.Edit6->isEnabled());
        digita(t.Edit6, QStringLiteral("R000000000010611"), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return caixas() == 2; }, 10000)) << textos().join(" | ").toStdString();
        EXPECT_EQ(scalar("SELECT peso || ' ' || forma_entrada || ' ' || coalesce(etiqueta_rastreabilidade, '-')"
                         " FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 5002 ORDER BY numero DESC LIMIT 1"),
                  "20.150 A R000000000010611");
        etiquetaImpressa(2, "20,150");
    });
    EXPECT_EQ(portaImpressora, QStringLiteral("PRN")) << "the printer window as it comes";
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("PRN")))) << "no label became a file";
    EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
}

} // namespace
